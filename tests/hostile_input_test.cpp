/*
 * Feeds the programs input and output conditions that an ordinary session doesn't have: garbage
 * bytes, very long lines, a closed or abandoned output, and input that stops early. Each case is a
 * piped run whose status, output and error text are checked afterwards. Repeated output is checked
 * by counting a telling piece of text instead of comparing it all.
 */
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "pipe_run.h"
#include "programs.h"

namespace {

// Counts matches that don't overlap. part must not be empty, since the search would then find the
// same place forever.
std::size_t count(const std::string &text, const std::string &part)
{
	std::size_t n = 0;
	for (std::size_t at = text.find(part); at != std::string::npos;
	     at = text.find(part, at + part.size()))
		++n;
	return n;
}

TEST(HostileInput, GarbageLinesAreRefusedOneNoticeEach)
{
	using namespace std::string_literals;
	// A refused line is dropped whole, so the 1.010 behind the bytes C0 80 is lost and the next
	// line supplies it. The s suffix keeps the NUL bytes in the string. The two at the front also
	// keep FF FE from being the first bytes, which would mark the input as UTF-16.
	struct Case {
		const char *name;
		std::string input;
		std::size_t notices;
	} cases[] = {
		{"a megabyte line with no number",
		 std::string(1 << 20, 'x') + "\n1.050 1.010 n", 1},
		{"NUL bytes and invalid UTF-8",
		 "\0\0\xff\xfe\xc3(\n1.050\n\xc0\x80 1.010\n1.010\0n"s, 2},
	};
	for (const Case &c : cases) {
		PipeRun run = run_piped(program("abvcalc"), c.input);
		expect_exit(run, 0);
		EXPECT_EQ(count(run.output, "Please enter a number."), c.notices)
			<< c.name;
		EXPECT_EQ(count(run.output, "* 5.25 *"), 1u) << c.name;
		EXPECT_EQ(run.errors, "") << c.name;
	}
}

TEST(HostileInput, TenThousandNumbersOnOneLine)
{
	std::string input;
	for (int pass = 0; pass < 5000; ++pass)
		input += "1.050 1.010 y ";
	// The last pass has figures of its own, so its single result shows that the line was read to
	// its end.
	input += "1.060 1.015 n";
	PipeRun run = run_piped(program("abvcalc"), input);
	expect_exit(run, 0);
	EXPECT_EQ(count(run.output, "* 5.25 *"), 5000u);
	EXPECT_EQ(count(run.output, "* 5.91 *"), 1u);
	EXPECT_EQ(count(run.output, " March 1995"), 1u);
}

TEST(HostileInput, ClosedStandardOutputIsAWriteError)
{
	PipeRun run = run_piped(program("abvcalc"), "1.050 1.010 n",
				Output::closed);
	expect_exit(run, 1);
	EXPECT_EQ(run.errors, "abvcalc: write error: Bad file descriptor\n");
}

TEST(HostileInput, ReaderThatQuitsEndsTheProgramQuietly)
{
	std::string input;
	for (int pass = 0; pass < 1000; ++pass)
		input += "1.050 1.010 y ";
	PipeRun run = run_piped(program("abvcalc"), input, Output::reader_quits);
	ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
	EXPECT_EQ(WTERMSIG(run.status), SIGPIPE);
	EXPECT_EQ(run.errors, "");
}

struct Program {
	const char *name;
	std::vector<std::string> entries;  // a full pass
	std::vector<std::string> prompts;  // each entry's prompt
};

const Program programs[] = {
	{"abvcalc", {"1.050", "1.010"},
	 {"   Enter the starting specific gravity: ",
	  "      Enter the final specific gravity: "}},
	{"fgcalc", {"1.050", "5"},
	 {"   Enter the starting specific gravity: ",
	  "                 volume you would like: "}},
	{"ibucalc", {"5", "1", "5", "60"},
	 {"       Enter the total water volume in Gallons: ",
	  "        Enter the weight of hopps used (in oz): ",
	  "                   Enter the Hopp Alpha rating: ",
	  "  Enter the Boil Time in minutes (15,30,45,60): "}},
	{"hopweight", {"20", "5", "5", "60"},
	 {"                       Enter the desired IBU: ",
	  "     Enter the total water volume in Gallons: ",
	  "                 Enter the Hopp Alpha rating: ",
	  "Enter the Boil Time in minutes (15,30,45,60): "}},
};

TEST(HostileInput, EndOfInputAtEveryPrompt)
{
	for (const Program &p : programs) {
		std::string input;
		for (std::size_t given = 0; given < p.entries.size(); ++given) {
			PipeRun run = run_piped(program(p.name), input);
			expect_exit(run, 0);
			std::string ending = p.prompts[given] + "\n \n\n Quill";
			EXPECT_NE(run.output.find(ending), std::string::npos)
				<< p.name << " after " << given << " entries:\n"
				<< run.output;
			// No run gets its last entry, so no result may appear. fgcalc writes "your" in lower
			// case in its result, hence the second text.
			EXPECT_EQ(run.output.find("Your"), std::string::npos);
			EXPECT_EQ(run.output.find("final gravity reading"),
				  std::string::npos);
			input += p.entries[given] + " ";
		}
	}
}

} // namespace
