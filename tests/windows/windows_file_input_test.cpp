// The Windows README's example of numbers from a file in a console window:
// the numbers come from standard input, and the program waits for the
// answer to the question as a key at the console.
#include <gtest/gtest.h>

#include <string>

#include "programs.h"
#include "screens.h"

TEST(WindowsFileInput, ResultShowsAndTheProgramWaitsForAKey)
{
	// Two passes' numbers in the file: only a key could start the second.
	TerminalSession session(program(texts::abvcalc),
				{.input = "1.050 1.010\r\n1.060 1.015\r\n"});
	ASSERT_TRUE(session.wait_until([](const Rows &screen) {
		return waits_at(screen, texts::question);
	})) << "the question";
	EXPECT_TRUE(shows(session.screen(), "* 5.25 *"));
	// Asleep with the question shown, the file's second pass not begun:
	// the program waits for the key. (Wine's console reads keys from the
	// terminal only when the program's standard input is that terminal,
	// so here none can reach it; on Windows the keyboard's do.)
	ASSERT_TRUE(session.wait_asleep_with_input_read());
	EXPECT_FALSE(shows(session.screen(), "* 5.91 *"));
}
