// The Windows README's example of numbers from a file in a console window:
// the numbers come from standard input, and the program waits for the
// answer to the question as a key at the console.
#include <gtest/gtest.h>

#include <string>

#include "programs.h"

namespace {

bool waits_at_question(const Rows &screen)
{
	std::string question = texts::question;
	question.erase(question.find_last_not_of(' ') + 1);
	for (auto row = screen.rbegin(); row != screen.rend(); ++row) {
		std::size_t end = row->find_last_not_of(' ');
		if (end != std::string::npos)
			return row->substr(0, end + 1).ends_with(question);
	}
	return false;
}

bool shows(const Rows &screen, const std::string &text)
{
	for (const std::string &row : screen)
		if (row.find(text) != std::string::npos)
			return true;
	return false;
}

}  // namespace

TEST(WindowsFileInput, ResultShowsAndTheProgramWaitsForAKey)
{
	// Two passes' numbers in the file: only a key could start the second.
	TerminalSession session(program(texts::abvcalc),
				{.input = "1.050 1.010\r\n1.060 1.015\r\n"});
	ASSERT_TRUE(session.wait_until(waits_at_question)) << "the question";
	EXPECT_TRUE(shows(session.screen(), "* 5.25 *"));
	// Asleep with the question shown, the file's second pass not begun:
	// the program waits for the key. (Wine's console reads keys from the
	// terminal only when the program's standard input is that terminal,
	// so here none can reach it; on Windows the keyboard's do.)
	ASSERT_TRUE(session.wait_asleep_with_input_read());
	EXPECT_FALSE(shows(session.screen(), "* 5.91 *"));
}
