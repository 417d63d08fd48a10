/*
 * Runs each program on entries that fault, in a terminal and through a pipe, and checks that it
 * ends with status 3 and the fault's lines on standard error. One table of cases, built before the
 * tests start, drives both ways, and its entries without a fault must end normally with status 0.
 * A last test checks that a pass answered before the fault still reaches the pipe.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <vector>

#include "pipe_run.h"
#include "programs.h"
#include "screens.h"
#include "texts.h"

namespace {

struct Case {
	const ProgramTexts *texts;
	const char *entries;
	const char *word;  // nullptr: no fault
};

// Each fault of the table of texts, and entries near one that do not
// fault.
const std::vector<Case> cases = [] {
	std::vector<Case> all;
	// Bound by reference because each case keeps bare pointers into the table's own strings;
	// copies made in the loop would leave them dangling.
	for (const ProgramTexts *program : texts::all)
		for (const auto &[entries, word] : program->faults)
			all.push_back({program, entries.c_str(), word.c_str()});
	all.push_back({&texts::hopweight, "0 5 5 60", nullptr});
	all.push_back({&texts::abvcalc, "1e-44 0", nullptr});
	return all;
}();

using texts::fault_lines;

// No result, no question: the fault ends the pass where it happens.
void expect_no_result_after_fault(const ProgramTexts &texts, const Rows &screen)
{
	EXPECT_FALSE(shows_result(texts, screen)) << show(screen);
	EXPECT_FALSE(shows(screen, texts::question)) << show(screen);
}

void expect_ending_in_terminal(const Case &c)
{
	TerminalSession session(program(*c.texts));
	ASSERT_TRUE(session.wait_for_text(": "));
	session.type(std::string(c.entries) + "\r");
	// Without a fault the program stops at its question and needs an answer to end. After one,
	// nothing more is typed: it must end unaided.
	if (!c.word) {
		ASSERT_TRUE(session.wait_for_text(texts::question));
		session.type("n");
		expect_exit(session, 0);
		EXPECT_EQ(session.error_output(), "");
		return;
	}
	int status = session.wait_exit();
	ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
	EXPECT_EQ(WEXITSTATUS(status), 3);
	EXPECT_EQ(session.error_output(), fault_lines(c.word));
	expect_no_result_after_fault(*c.texts, session.screen());
}

void expect_ending_through_pipe(const Case &c)
{
	// The n goes in for every case: it answers the question where there is no fault, and a
	// faulting run must end before asking.
	PipeRun run =
		run_piped(program(*c.texts), std::string(c.entries) + " n");
	ASSERT_TRUE(WIFEXITED(run.status)) << "wait status " << run.status;
	if (!c.word) {
		EXPECT_EQ(WEXITSTATUS(run.status), 0);
		EXPECT_EQ(run.errors, "");
		EXPECT_NE(run.output.find(texts::date), std::string::npos);
		return;
	}
	EXPECT_EQ(WEXITSTATUS(run.status), 3);
	EXPECT_EQ(run.errors, fault_lines(c.word));
	expect_no_result_after_fault(*c.texts, rows_of(run.output));
	EXPECT_EQ(run.output.find(texts::date), std::string::npos);
}

TEST(FaultExit, EndsTheProgramInTheTerminal)
{
	for (const Case &c : cases) {
		SCOPED_TRACE(c.texts->name + " " + c.entries);
		expect_ending_in_terminal(c);
	}
}

TEST(FaultExit, EndsTheProgramThroughAPipe)
{
	for (const Case &c : cases) {
		SCOPED_TRACE(c.texts->name + " " + c.entries);
		expect_ending_through_pipe(c);
	}
}

TEST(FaultExit, EarlierResultsReachThePipe)
{
	// The first pass gives 5.25 and 4.20, y starts a second, and 3e38 with 0 overflows there.
	PipeRun run =
		run_piped(program(texts::abvcalc), "1.050 1.010 y 3e38 0 n");
	ASSERT_TRUE(WIFEXITED(run.status));
	EXPECT_EQ(WEXITSTATUS(run.status), 3);
	EXPECT_NE(run.output.find("* 5.25 * percent alcohol by volume"),
		  std::string::npos);
	EXPECT_NE(run.output.find("* 4.20 * percent alcohol by weight"),
		  std::string::npos);
	// Everything up to the fault, the second pass's prompts included.
	EXPECT_TRUE(run.output.ends_with(texts::abvcalc.prompts[1] + "\n"))
		<< run.output;
	EXPECT_EQ(run.errors, fault_lines("Overflow"));
}

}  // namespace
