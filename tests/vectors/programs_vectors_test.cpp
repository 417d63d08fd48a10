// The four programs against the shared vectors, through pipes: every
// calculation's printed digits in one run of passes per program, each
// fault and each refused boil time in a run of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>

#include "pipe_run.h"
#include "programs.h"
#include "texts.h"
#include "vectors.h"

namespace {

struct Program {
	const char *name;
	const char *marker;  // what precedes each result's digits
};

// The keys are the kinds of the table's rows, which is how both tests pair a row with its program;
// read and format have no entry here.
const std::map<std::string, Program> programs = {
	{"alcohol", {"abvcalc", "has * "}},
	{"final_gravity", {"fgcalc", "is * "}},
	{"bitterness", {"ibucalc", "IBU is * "}},
	{"hop_weight", {"hopweight", "must use * "}},
};

// Indexed by a row's status from 1 to 3. The empty first word only keeps the places in step, as
// status 0 is no fault and status 4 is handled apart.
const char *const fault_words[] = {"", "Domain", "Divide by 0", "Overflow"};

std::string typed(const VectorRow &row)
{
	std::string input;
	for (std::size_t i = 0; i < row.entry_count; ++i)
		input += row.entries[i] + "\n";
	return input;
}

// The digits after each marker, in the order printed.
std::vector<std::string> results(const std::string &output,
				 const std::string &marker)
{
	std::vector<std::string> found;
	// The search resumes behind the marker just found, so each hit is counted once. With the
	// marker "has * ", the output "has * 5.25 *" gives "5.25".
	for (std::size_t at = output.find(marker); at != std::string::npos;
	     at = output.find(marker, at)) {
		at += marker.size();
		found.push_back(output.substr(at, output.find(" *", at) - at));
	}
	return found;
}

// Only rows of status 0 can share a run, because a fault would end the program before the rows
// after it. The y after each row starts the next pass, and the single n at the end closes the run.
TEST(SharedVectors, ProgramsPrintTheDigits)
{
	for (const auto &[kind, program] : programs) {
		SCOPED_TRACE(program.name);
		std::string input;
		std::vector<std::string> expected;
		for (const VectorRow &row : shared_vectors()) {
			if (row.kind != kind || row.status != 0)
				continue;
			input += typed(row) + "y\n";
			// An alcohol row gives two expected results, volume before weight, and the comparison
			// below is of the whole list in order.
			for (const std::string &digits : row.digits)
				if (!digits.empty())
					expected.push_back(digits);
		}
		PipeRun run =
			run_piped(linux_program(program.name), input + "n");
		ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
		EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
		EXPECT_EQ(results(run.output, program.marker), expected);
	}
}

TEST(SharedVectors, ProgramsEndOnEachFaultAndRefuseEachBoilTime)
{
	for (const VectorRow &row : shared_vectors()) {
		auto program = programs.find(row.kind);
		if (program == programs.end() || row.status == 0)
			continue;
		SCOPED_TRACE("vectors.tsv line " + std::to_string(row.line));
		PipeRun run = run_piped(linux_program(program->second.name),
					typed(row));
		ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
		// A refused boil time is no fault: the input ends after the refused entry and the program
		// is expected to leave with 0, where a fault leaves with 3.
		if (row.status == 4) {
			EXPECT_NE(run.output.find(texts::refused_boil_time),
				  std::string::npos);
			EXPECT_EQ(WEXITSTATUS(run.status), 0);
		} else {
			EXPECT_EQ(run.errors,
				  texts::fault_lines(fault_words[row.status]));
			EXPECT_EQ(WEXITSTATUS(run.status), 3);
		}
		// Neither ending may print a result, so the marker must not occur at all.
		EXPECT_TRUE(
			results(run.output, program->second.marker).empty());
	}
}

}  // namespace
