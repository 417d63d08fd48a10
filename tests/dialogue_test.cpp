/*
 * Runs abvcalc in a terminal session and checks what a key at its closing question does: y or Y
 * clears the screen for another pass, while other keys end the run with the closing block and exit
 * status 0. pass_to_question does the shared groundwork and leaves the program waiting for one
 * key; the tests then type an answer and compare rows, exit status, terminal mode and unread
 * input. Rows are looked up by fixed index, so a change of layout means changing the numbers here.
 */
#include "programs.h"
#include "screens.h"

#include <algorithm>

namespace {

const Rows fresh_pass = opening_rows("abvcalc") + Rows{
	"   Enter the starting specific gravity: ",
};

bool row_is(const Rows &screen, std::size_t row, std::string_view text)
{
	return screen[row] == text;
}

// Completes one pass of abvcalc and waits for its question.
void pass_to_question(TerminalSession &session)
{
	// Only an empty prompt matches. In a second pass row 6 could still hold the old prompt with
	// 1.050 after it, so this waits for the cleared screen.
	session.wait_until([](const Rows &s) {
		return row_is(s, 6, "   Enter the starting specific gravity: ");
	});
	session.type("1.050\r");
	session.wait_for_text("final specific gravity: ");
	session.type("1.010\r");
	ASSERT_TRUE(session.wait_until([](const Rows &s) {
		return row_is(s, 13, "   Would you like to do another (y or n)? ");
	})) << show(session.screen());
	// The question can be on the screen before the terminal takes single keys; waiting for both
	// lets the tests type at the question and not ahead of it.
	ASSERT_TRUE(session.wait_for_single_keys());
}

TEST(Dialogue, BothCasesOfYStartAFreshPassOnACleanScreen)
{
	for (const char *yes : {"y", "Y"}) {
		TerminalSession session(program("abvcalc"));
		pass_to_question(session);
		session.type(yes);
		expect_screen(session, fresh_pass);
		pass_to_question(session);
		session.type("n");
		expect_exit(session, 0);
	}
}

TEST(Dialogue, TenPassesEndWithOneClosingBlock)
{
	TerminalSession session(program("abvcalc"));
	for (int pass = 0; pass < 10; ++pass) {
		pass_to_question(session);
		session.type("y");
		expect_screen(session, fresh_pass);
	}
	pass_to_question(session);
	session.type("n");
	ASSERT_TRUE(session.wait_for_text("March 1995"));
	expect_exit(session, 0);
	Rows screen = session.screen();
	EXPECT_EQ(std::count(screen.begin(), screen.end(), " March 1995"), 1);
	EXPECT_EQ(screen[13], "   Would you like to do another (y or n)? n");
}

struct Ending {
	const char *name;
	const char *keys;
	const char *question_row;  // as the key leaves it
};

TEST(Dialogue, AnyOtherKeyEndsTheRunAndRestoresTheTerminal)
{
	// The overlong bytes e0 81 b9 carry the bits of 0x79, which is y, so a decoder without a
	// shortest-form check would start another pass.
	const Ending endings[] = {
		{"n", "n", "   Would you like to do another (y or n)? n"},
		{"N", "N", "   Would you like to do another (y or n)? N"},
		{"Enter", "\r", "   Would you like to do another (y or n)? "},
		{"Ctrl-C", "\x03", "   Would you like to do another (y or n)? "},
		{"Ctrl-S", "\x13", "   Would you like to do another (y or n)? "},
		{"Ctrl-V", "\x16", "   Would you like to do another (y or n)? "},
		{"Ctrl-Z", "\x1a", "   Would you like to do another (y or n)? "},
		{"Escape", "\x1b", "   Would you like to do another (y or n)? "},
		{"cursor up", "\x1b[A", "   Would you like to do another (y or n)? "},
		{"F5", "\x1b[15~", "   Would you like to do another (y or n)? "},
		{"F1", "\x1bOP", "   Would you like to do another (y or n)? "},
		{"F1, Linux console", "\x1b[[A", "   Would you like to do another (y or n)? "},
		{"F2, Linux console", "\x1b[[B", "   Would you like to do another (y or n)? "},
		{"F3, Linux console", "\x1b[[C", "   Would you like to do another (y or n)? "},
		{"F4, Linux console", "\x1b[[D", "   Would you like to do another (y or n)? "},
		{"F5, Linux console", "\x1b[[E", "   Would you like to do another (y or n)? "},
		{"Alt-e acute", "\x1b\xc3\xa9", "   Would you like to do another (y or n)? "},
		{"e acute", "\xc3\xa9", "   Would you like to do another (y or n)? \xc3\xa9"},
		// Broken characters neither answer yes nor reach the screen.
		{"overlong y", "\xe0\x81\xb9", "   Would you like to do another (y or n)? "},
		{"surrogate", "\xed\xa0\x80", "   Would you like to do another (y or n)? "},
		{"beyond U+10FFFF", "\xf4\x90\x80\x80", "   Would you like to do another (y or n)? "},
		{"8-bit CSI", "\xc2\x9b", "   Would you like to do another (y or n)? "},
	};
	for (const Ending &ending : endings) {
		TerminalSession session(program("abvcalc"));
		pass_to_question(session);
		session.type(ending.keys);
		ASSERT_TRUE(session.wait_for_text("March 1995")) << ending.name;
		expect_exit(session, 0);
		Rows screen = session.screen();
		EXPECT_EQ(screen[13], ending.question_row) << ending.name;
		// The question on row 13, a blank row and the first two rows of the closing block put its
		// title on row 17; an extra row caused by the key would move it.
		EXPECT_EQ(screen[17], " Quillbarrow's Beer Alcohol calculator")
			<< ending.name;
		EXPECT_TRUE(same_mode(session.current_mode(),
				      session.initial_mode()))
			<< ending.name;
		// The whole key was taken: nothing is left for the shell.
		EXPECT_EQ(session.unread_input(), "") << ending.name;
	}
}

// Typed or pasted in one go with the answer, the rest is no input for the
// shell or for the next pass.
TEST(Dialogue, WhatIsTypedWithTheAnswerIsDropped)
{
	const char *endings[] = {"no\r", "n1.060 1.015\r", "\x1b[Ano\r"};
	for (const char *keys : endings) {
		TerminalSession session(program("abvcalc"));
		pass_to_question(session);
		session.type(keys);
		ASSERT_TRUE(session.wait_for_text("March 1995")) << keys;
		expect_exit(session, 0);
		EXPECT_EQ(session.unread_input(), "") << keys;
	}
	const char *new_passes[] = {"yes\r", "y1.060 1.015\rn"};
	for (const char *keys : new_passes) {
		TerminalSession session(program("abvcalc"));
		pass_to_question(session);
		session.type(keys);
		expect_screen(session, fresh_pass);
		// The fresh screen can match before leftover keys are handled, so the screen is compared
		// once more when the program has read its input and sleeps.
		EXPECT_TRUE(session.wait_asleep_with_input_read()) << keys;
		EXPECT_EQ(session.screen(), whole_screen(fresh_pass)) << keys;
	}
}

// Text left on the last entry's row belongs to the pass it was typed in.
TEST(Dialogue, NextPassStartsWithNothingLeftFromTheLast)
{
	// The literal is split after \xa9 because a hex escape takes in every hex digit that follows,
	// so the 10 would become part of it.
	for (const char *rest : {" 9%", " 1.0\xc3\xa9" "10", " \x1b[D"}) {
		TerminalSession session(program("abvcalc"));
		ASSERT_TRUE(session.wait_for_text("gravity: "));
		session.type(std::string("1.050 1.010") + rest + "\r");
		ASSERT_TRUE(session.wait_for_text("(y or n)? "));
		ASSERT_TRUE(session.wait_for_single_keys());
		session.type("y");
		expect_screen(session, fresh_pass);
		EXPECT_TRUE(session.wait_asleep_with_input_read()) << rest;
		EXPECT_EQ(session.screen(), whole_screen(fresh_pass)) << rest;
	}
}

// A key typed before the question shows still answers it.
TEST(Dialogue, AnswerTypedAheadOfTheQuestion)
{
	TerminalSession session(program("abvcalc"));
	ASSERT_TRUE(session.wait_for_text("gravity: "));
	session.type("1.050\r1.010\ry");
	// The second clearing starts the second pass.
	ASSERT_TRUE(session.wait_until([&](const Rows &) {
		// The first screens of both passes look alike, so the bytes sent are searched for two
		// clearings instead.
		const std::string &sent = session.terminal_output();
		std::size_t first = sent.find("\x1b[2J");
		return first != std::string::npos &&
		       sent.find("\x1b[2J", first + 1) != std::string::npos;
	}));
	expect_screen(session, fresh_pass);
	type_entries(session, {"1.060", "1.015"});
	ASSERT_TRUE(session.wait_for_text("* 5.91 *"));
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	ASSERT_TRUE(session.wait_for_text("March 1995"));
	expect_exit(session, 0);
}

TEST(Dialogue, NumbersLeftOnTheLineDoNotAnswerTheQuestion)
{
	TerminalSession session(program("abvcalc"));
	ASSERT_TRUE(session.wait_for_text("gravity: "));
	// The first two numbers complete the pass. Were the y after 1.2 taken as the answer, a new
	// pass would clear the screen and the n below would go to a number prompt.
	session.type("1.050 1.010 1.2 y\r");
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	ASSERT_TRUE(session.wait_for_text("March 1995"));
	expect_exit(session, 0);
	// Both entries shared one Enter, so the question is one row higher than the 13 of a pass with
	// two.
	EXPECT_EQ(session.screen()[12],
		  "   Would you like to do another (y or n)? n");
}

} // namespace
