/*
 * Feeds the calculators numbers that make their arithmetic fail and checks that the run stops with
 * exit status 3 and a fault message on standard error, without asking for another pass. The same
 * cases run in a terminal and through pipes; those with a null word must instead reach a normal
 * end with nothing on standard error.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "pipe_run.h"
#include "programs.h"

namespace {

struct Case {
	const char *program;
	const char *entries;
	const char *word;  // nullptr: no fault
};

// A nonzero number over 0 and 0 over 0 give different words, as with 20 and 0 for hopweight's
// first entry. The fgcalc values lie 4.4e38 apart, past the float maximum of about 3.4e38; the
// tiny 1e-44 is no fault.
const Case cases[] = {
	{"ibucalc", "0 1 5 60", "Divide by 0"},
	{"ibucalc", "0 0 5 60", "Domain"},
	{"hopweight", "20 5 0 60", "Divide by 0"},
	{"hopweight", "0 5 0 60", "Domain"},
	{"abvcalc", "3e38 0", "Overflow"},
	{"fgcalc", "3.4e38 -1e38", "Overflow"},
	{"hopweight", "0 5 5 60", nullptr},
	{"abvcalc", "1e-44 0", nullptr},
};

std::string fault_lines(const char *word)
{
	return std::string("Floating point error: ") + word +
	       ".\nAbnormal program termination\n";
}

TEST(ArithmeticFault, EndsTheProgramInTheTerminal)
{
	for (const Case &c : cases) {
		TerminalSession session(program(c.program));
		ASSERT_TRUE(session.wait_for_text(": "));
		session.type(std::string(c.entries) + "\r");
		if (!c.word) {
			ASSERT_TRUE(session.wait_for_text("(y or n)? "))
				<< c.program << " " << c.entries;
			session.type("n");
			expect_exit(session, 0);
			EXPECT_EQ(session.error_output(), "");
			continue;
		}
		int status = session.wait_exit();
		ASSERT_TRUE(WIFEXITED(status)) << c.program << " " << c.entries;
		EXPECT_EQ(WEXITSTATUS(status), 3);
		EXPECT_EQ(session.error_output(), fault_lines(c.word))
			<< c.program << " " << c.entries;
		for (const std::string &row : session.screen()) {
			EXPECT_EQ(row.find("Your"), std::string::npos) << row;
			EXPECT_EQ(row.find("final gravity reading"),
				  std::string::npos)
				<< row;
			EXPECT_EQ(row.find("another"), std::string::npos) << row;
		}
	}
}

TEST(ArithmeticFault, EndsTheProgramThroughAPipe)
{
	for (const Case &c : cases) {
		PipeRun run = run_piped(program(c.program),
					std::string(c.entries) + " n");
		ASSERT_TRUE(WIFEXITED(run.status)) << c.program << " " << c.entries;
		if (!c.word) {
			EXPECT_EQ(WEXITSTATUS(run.status), 0);
			EXPECT_EQ(run.errors, "");
			EXPECT_NE(run.output.find("March 1995"), std::string::npos);
			continue;
		}
		EXPECT_EQ(WEXITSTATUS(run.status), 3);
		EXPECT_EQ(run.errors, fault_lines(c.word));
		EXPECT_EQ(run.output.find("another"), std::string::npos);
		EXPECT_EQ(run.output.find("March 1995"), std::string::npos);
	}
}

TEST(ArithmeticFault, EarlierResultsReachThePipe)
{
	// Output to a pipe is commonly held in a buffer, so the first pass's results would be lost if
	// the fault ended the program without writing them out.
	PipeRun run = run_piped(program("abvcalc"), "1.050 1.010 y 3e38 0 n");
	ASSERT_TRUE(WIFEXITED(run.status));
	EXPECT_EQ(WEXITSTATUS(run.status), 3);
	EXPECT_NE(run.output.find("* 5.25 * percent alcohol by volume"),
		  std::string::npos);
	EXPECT_NE(run.output.find("* 4.20 * percent alcohol by weight"),
		  std::string::npos);
	EXPECT_EQ(run.errors, fault_lines("Overflow"));
}

} // namespace
