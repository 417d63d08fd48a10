// Where the built calculators are, and checks on whole screens of them.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "pipe_run.h"
#include "terminal_session.h"
#include "texts.h"

// The build of this machine's own programs.
inline std::string linux_program(const std::string &name)
{
	return std::string(PROGRAM_DIR) + "/" + name;
}

// The program under test: the Windows edition's where the tests drive it.
inline std::string program(const std::string &name)
{
#ifdef WINDOWS_PROGRAM_DIR
	return std::string(WINDOWS_PROGRAM_DIR) + "/" + name + ".exe";
#else
	return linux_program(name);
#endif
}

inline std::string program(const ProgramTexts &texts)
{
	return program(texts.name);
}

// Waits for the screen to become expected and fails at the caller's line,
// with the rows that differ, once it cannot.
inline void expect_screen(TerminalSession &session, const Rows &expected,
			  const char *file = __builtin_FILE(),
			  int line = __builtin_LINE())
{
	Rows wanted = whole_screen(expected);
	testing::AssertionResult shown = session.wait_until(
		[&](const Rows &s) { return s == wanted; },
		TerminalSession::default_timeout, "the expected screen");
	if (!shown)
		ADD_FAILURE_AT(file, line)
			<< screen_diff(wanted, session.screen())
			<< shown.message();
}

// The last row that ends in a colon and a space: a prompt waiting.
inline int waiting_prompt(const Rows &screen)
{
	for (int row = static_cast<int>(screen.size()) - 1; row >= 0; --row) {
		const std::string &text = screen[static_cast<std::size_t>(row)];
		if (text.size() >= 2 &&
		    text.compare(text.size() - 2, 2, ": ") == 0)
			return row;
	}
	return -1;
}

// Types each entry, with Enter, once a prompt waits for it, and waits for
// the terminal to echo it on the prompt's row.
inline void type_entries(TerminalSession &session,
			 const std::vector<std::string> &entries)
{
	for (const std::string &entry : entries) {
		ASSERT_TRUE(session.wait_until([](const Rows &screen) {
			return waiting_prompt(screen) >= 0;
		})) << "a prompt for "
		    << entry;
		std::size_t row = static_cast<std::size_t>(
			waiting_prompt(session.screen()));
		std::string prompt = session.screen()[row];
		session.type(entry + "\r");
		ASSERT_TRUE(session.wait_until([&](const Rows &screen) {
			return screen[row] == prompt + entry;
		})) << "the echo of "
		    << entry;
	}
}

// Types a pass's entries, abvcalc's example pass unless told others, and
// waits for the question to take a single key.
inline void pass_to_question(TerminalSession &session,
			     const std::vector<std::string> &entries =
				     texts::abvcalc.example_entries)
{
	ASSERT_NO_FATAL_FAILURE(type_entries(session, entries));
	ASSERT_TRUE(session.wait_for_text(texts::question));
	ASSERT_TRUE(session.wait_for_single_keys());
}

// Runs one whole pass: the entries, then the answer.
inline void run_pass(TerminalSession &session,
		     const std::vector<std::string> &entries,
		     const std::string &answer)
{
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session, entries));
	session.type(answer);
}

// Waits for the program to end and expects a normal exit with status.
inline void expect_exit(TerminalSession &session, int status)
{
	int wait_status = session.wait_exit();
	ASSERT_TRUE(WIFEXITED(wait_status)) << "wait status " << wait_status;
	EXPECT_EQ(WEXITSTATUS(wait_status), status);
}

// Expects a run through pipes to have ended normally with status.
inline void expect_exit(const PipeRun &run, int status)
{
	ASSERT_TRUE(WIFEXITED(run.status)) << "wait status " << run.status;
	EXPECT_EQ(WEXITSTATUS(run.status), status);
}
