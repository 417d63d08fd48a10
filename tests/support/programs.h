// Where the built calculators are, and checks on whole screens of them.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "terminal_session.h"

inline std::string program(const std::string &name)
{
	return std::string(PROGRAM_DIR) + "/" + name;
}

// Waits for the screen to become expected and fails, showing both, if it
// does not.
inline void expect_screen(TerminalSession &session, const Rows &expected)
{
	Rows wanted = whole_screen(expected);
	if (!session.wait_until([&](const Rows &s) { return s == wanted; }))
		ADD_FAILURE() << "expected screen:\n"
			      << show(wanted) << "shown screen:\n"
			      << show(session.screen());
}

// Waits for the program to end and expects a normal exit with status.
inline void expect_exit(TerminalSession &session, int status)
{
	int wait_status = session.wait_exit();
	ASSERT_TRUE(WIFEXITED(wait_status)) << "wait status " << wait_status;
	EXPECT_EQ(WEXITSTATUS(wait_status), status);
}
