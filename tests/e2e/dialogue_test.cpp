#include "programs.h"
#include "screens.h"

#include <algorithm>
#include <sstream>

namespace {

const ProgramTexts &abv = texts::abvcalc;

const Rows fresh_pass = opening_rows(abv) + Rows{abv.prompts[0]};

// A fatal failure in here returns to the test's loop, which goes on with the other key.
void answer_yes_then_no(const char *yes)
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	session.type(yes);
	expect_screen(session, fresh_pass);
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	session.type("n");
	expect_exit(session, 0);
}

// The tests' table of texts has a row for each calculator that the build
// makes, and for no other.
TEST(Dialogue, TheTableOfTextsHoldsTheProgramsOfTheList)
{
	std::vector<std::string> tabled;
	for (const ProgramTexts *texts : texts::all)
		tabled.push_back(texts->name);
	std::vector<std::string> listed;
	std::istringstream names(CALCULATORS);
	for (std::string name; names >> name;)
		listed.push_back(name);
	std::sort(tabled.begin(), tabled.end());
	std::sort(listed.begin(), listed.end());
	EXPECT_EQ(tabled, listed);
}

TEST(Dialogue, BothCasesOfYStartAFreshPassOnACleanScreen)
{
	for (const char *yes : {"y", "Y"}) {
		SCOPED_TRACE(yes);
		answer_yes_then_no(yes);
	}
}

TEST(Dialogue, TenPassesEndWithOneClosingBlock)
{
	TerminalSession session(program(abv));
	for (int pass = 0; pass < 10; ++pass) {
		ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
		session.type("y");
		expect_screen(session, fresh_pass);
	}
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	session.type("n");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
	Rows screen = session.screen();
	EXPECT_EQ(std::count(screen.begin(), screen.end(), texts::date), 1);
	// Ten earlier questions were answered y, and each clearing took the old one away, so a single
	// question row is left.
	EXPECT_EQ(rows_starting(screen, texts::question),
		  Rows{question_row("n")});
}

struct Ending {
	const char *name;
	const char *keys;
	const char *shown;  // after the question, as the key leaves it
};

// The question's row and the closing block under it, the terminal as the
// user had it, and nothing left unread.
void expect_ended_by(const Ending &ending)
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	session.type(ending.keys);
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
	Rows screen = session.screen();
	int question = row_starting(screen, texts::question);
	ASSERT_GE(question, 0) << show(screen);
	EXPECT_EQ(screen[static_cast<std::size_t>(question)],
		  question_row(ending.shown));
	// The whole rest of the screen is compared, so a stray echo under the question fails too.
	EXPECT_EQ(rows_below(screen, question), Rows{""} + closing_rows(abv));
	EXPECT_TRUE(same_mode(session.current_mode(), session.initial_mode()));
	// The whole key was taken: nothing is left for the shell.
	EXPECT_EQ(session.unread_input(), "");
}

TEST(Dialogue, AnyOtherKeyEndsTheRunAndRestoresTheTerminal)
{
	const Ending endings[] = {
		{"n", "n", "n"},
		{"N", "N", "N"},
		{"Enter", "\r", ""},
		{"Ctrl-C", "\x03", ""},
		{"Ctrl-S", "\x13", ""},
		{"Ctrl-V", "\x16", ""},
		{"Ctrl-Z", "\x1a", ""},
		{"Escape", "\x1b", ""},
		{"cursor up", "\x1b[A", ""},
		{"F5", "\x1b[15~", ""},
		{"F1", "\x1bOP", ""},
		{"F1, Linux console", "\x1b[[A", ""},
		{"F2, Linux console", "\x1b[[B", ""},
		{"F3, Linux console", "\x1b[[C", ""},
		{"F4, Linux console", "\x1b[[D", ""},
		{"F5, Linux console", "\x1b[[E", ""},
		{"Alt-e acute", "\x1b\xc3\xa9", ""},
		{"e acute", "\xc3\xa9", "\xc3\xa9"},
		// Broken characters neither answer yes nor reach the screen.
		{"overlong y", "\xe0\x81\xb9", ""},
		{"surrogate", "\xed\xa0\x80", ""},
		{"beyond U+10FFFF", "\xf4\x90\x80\x80", ""},
		{"8-bit CSI", "\xc2\x9b", ""},
	};
	for (const Ending &ending : endings) {
		SCOPED_TRACE(ending.name);
		ASSERT_NO_FATAL_FAILURE(expect_ended_by(ending));
	}
}

// Typed or pasted in one go with the answer, the rest is no input for the
// shell or for the next pass.
TEST(Dialogue, WhatIsTypedWithTheAnswerIsDropped)
{
	for (const char *keys : {"no\r", "n1.060 1.015\r", "\x1b[Ano\r"}) {
		SCOPED_TRACE(keys);
		TerminalSession session(program(abv));
		ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
		session.type(keys);
		ASSERT_TRUE(session.wait_for_text(texts::date));
		expect_exit(session, 0);
		EXPECT_EQ(session.unread_input(), "");
	}
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	session.type("yes\r");
	expect_screen(session, fresh_pass);
	EXPECT_TRUE(session.wait_asleep_with_input_read());
	EXPECT_EQ(session.screen(), whole_screen(fresh_pass));
}

// Text left on the last entry's row belongs to the pass it was typed in.
TEST(Dialogue, NextPassStartsWithNothingLeftFromTheLast)
{
	for (const char *rest : {" 9%", " 1.0é10", " \x1b[D"}) {
		SCOPED_TRACE(rest);
		TerminalSession session(program(abv));
		ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
		// Two numbers on one line fill both prompts, so the rest is still waiting to be read when
		// the results are printed.
		session.type(std::string("1.050 1.010") + rest + "\r");
		ASSERT_TRUE(session.wait_for_text(texts::question));
		ASSERT_TRUE(session.wait_for_single_keys());
		session.type("y");
		expect_screen(session, fresh_pass);
		EXPECT_TRUE(session.wait_asleep_with_input_read());
		EXPECT_EQ(session.screen(), whole_screen(fresh_pass));
	}
}

// A key typed before the question shows still answers it.
TEST(Dialogue, AnswerTypedAheadOfTheQuestion)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	session.type("1.050\r1.010\ry");
	// The second clearing starts the second pass.
	ASSERT_TRUE(session.wait_until([&](const Rows &) {
		const std::string &sent = session.terminal_output();
		std::size_t first = sent.find("\x1b[2J");
		return first != std::string::npos &&
		       sent.find("\x1b[2J", first + 1) != std::string::npos;
	}));
	expect_screen(session, fresh_pass);
	ASSERT_NO_FATAL_FAILURE(type_entries(session, {"1.060", "1.015"}));
	// 5.91 comes from 1.060 and 1.015; the first pass gives 5.25, so its results cannot pass for
	// these.
	ASSERT_TRUE(session.wait_for_text("* 5.91 *"));
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
}

TEST(Dialogue, NumbersLeftOnTheLineDoNotAnswerTheQuestion)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	session.type("1.050 1.010 1.2 y\r");
	ASSERT_TRUE(session.wait_for_text(texts::question));
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
	// Had the y on the entry line counted as the answer, the screen would have been cleared and
	// the n typed at a number prompt, leaving no question row that ends in n.
	EXPECT_EQ(rows_starting(session.screen(), texts::question),
		  Rows{question_row("n")});
}

}  // namespace
