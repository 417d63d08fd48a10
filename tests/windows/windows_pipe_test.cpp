// The Windows edition through pipes where it differs from Linux: with no
// SIGPIPE, a reader that quits is a write error like any other, and the
// causes of read and write errors are the system's own words.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "pipe_run.h"
#include "programs.h"

namespace {

// The program's name, then the cause in the system's words without their
// full stop.
const std::regex write_error("abvcalc: write error: [^\n]*[^.\n]\n");
const std::regex read_error("abvcalc: read error: [^\n]*[^.\n]\n");

TEST(WindowsPipes, ClosedStandardOutputIsAWriteError)
{
	PipeRun run =
		run_piped(program("abvcalc"), "1.050 1.010 n", Output::closed);
	expect_exit(run, 1);
	EXPECT_TRUE(std::regex_match(run.errors, write_error)) << run.errors;
}

TEST(WindowsPipes, ReaderThatQuitsIsAWriteError)
{
	std::string input;
	for (int pass = 0; pass < 1000; ++pass)
		input += "1.050 1.010 y ";
	PipeRun run =
		run_piped(program("abvcalc"), input, Output::reader_quits);
	expect_exit(run, 1);
	EXPECT_TRUE(std::regex_match(run.errors, write_error)) << run.errors;
}

}  // namespace
