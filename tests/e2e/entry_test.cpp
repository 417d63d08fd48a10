/*
 * Drives abvcalc in a terminal and checks how it takes entries: refused ones, empty lines, numbers
 * near zero, end of input and rows ended by Ctrl-D. Each test waits for the program to show a text
 * before it types, because where the echo lands depends on what is already on the screen. It then
 * compares the screen, or just its result rows, and checks that the program exits with status 0.
 */
#include "programs.h"
#include "screens.h"

namespace {

const ProgramTexts &abv = texts::abvcalc;

// Both result rows begin this way, by volume and by weight alike, so rows_starting finds the two
// of them.
const std::string by_volume = "   Your beer has * ";

Rows with_opening(const Rows &rest) { return opening_rows(abv) + rest; }

// The number of rows also tells expect_refused which prompt was asked again: three when the first
// entry was refused, four when the first was taken and the second refused.
struct Refusal {
	const char *name;
	const char *typed;  // at the first prompt, then Enter
	Rows rows;          // from the first prompt on, before the retry
};

// The refused entry and the notice; then a good entry for each prompt
// still asked, and the question.
void expect_refused(const Refusal &refusal)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	session.type(std::string(refusal.typed) + "\r");
	expect_screen(session, with_opening(refusal.rows));
	// This answers whichever prompt was asked again.
	session.type("1.010\r");
	// Three rows are the entry, the notice and the first prompt again, so the second prompt is
	// still to come. With four, as for "1.050 x", the 1.010 just typed was the second entry and
	// the question follows.
	if (refusal.rows.size() == 3) {
		ASSERT_TRUE(session.wait_for_text(abv.prompts[1]));
		session.type("1.010\r");
	}
	ASSERT_TRUE(session.wait_for_text(texts::question));
	session.type("n");
	expect_exit(session, 0);
}

TEST(Entry, BadEntriesGetANoticeAndThePromptAgain)
{
	const std::string &first = abv.prompts[0];
	const std::string &second = abv.prompts[1];
	// Single precision ends near 3.4e38, so 1e39 and -5e40 are refused for their range. The 1.010
	// typed after -5e40 is dropped with it: the first prompt comes back and waits, with no second
	// prompt showing.
	const Refusal refusals[] = {
		{"a word", "abc", {first + "abc", texts::not_a_number, first}},
		{"beyond single precision",
		 "1e39",
		 {first + "1e39", texts::out_of_range, first}},
		{"negative and beyond",
		 "-5e40 1.010",
		 {first + "-5e40 1.010", texts::out_of_range, first}},
		{"spelled infinity",
		 "inf",
		 {first + "inf", texts::not_a_number, first}},
		// Typed ahead: the cursor is still on the second prompt's row.
		{"typed ahead",
		 "1.050 x",
		 {first + "1.050 x", second, texts::not_a_number, second}},
		// The comma ends the number; what follows it is refused.
		{"decimal comma",
		 "1,048",
		 {first + "1,048", second, texts::not_a_number, second}},
	};
	for (const Refusal &refusal : refusals) {
		SCOPED_TRACE(refusal.name);
		expect_refused(refusal);
	}
}

TEST(Entry, RetriedEntryGivesTheResult)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	// The 1 before the comma stays as the first entry, so the retry below is the second. 1 less
	// 1.010 is -0.010, a quarter of the 0.040 that gives 5.25 and 4.20 elsewhere, with the sign
	// turned: -1.3125 and -1.05.
	session.type("1,048\r");
	ASSERT_TRUE(session.wait_for_text(texts::not_a_number));
	session.type("1.010\r");
	ASSERT_TRUE(session.wait_for_text(texts::question));
	EXPECT_EQ(rows_starting(session.screen(), by_volume),
		  (Rows{by_volume + "-1.31 * percent alcohol by volume ",
			by_volume + "-1.05 * percent alcohol by weight"}));
	session.type("n");
	expect_exit(session, 0);
}

TEST(Entry, EmptyLinesOnlyMoveTheCursor)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	// The first Enter leaves the prompt's row and the second leaves a blank one, so 1.050 is
	// echoed on the third row. The prompt is not repeated and no notice shows.
	session.type("\r\r1.050\r");
	ASSERT_TRUE(session.wait_for_text(abv.prompts[1]));
	session.type("1.010\r");
	ASSERT_TRUE(session.wait_for_text(texts::question));
	session.type("n");
	expect_screen(session,
		      with_opening(Rows{
			      abv.prompts[0],
			      "",
			      "1.050",
			      abv.prompts[1] + "1.010",
			      "",
			      by_volume + "5.25 * percent alcohol by volume ",
			      "",
			      by_volume + "4.20 * percent alcohol by weight",
			      "",
			      question_row("n"),
			      "",
		      }) + closing_rows(abv));
	expect_exit(session, 0);
}

TEST(Entry, EndOfInputClosesWithoutCalculating)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	session.type("1.050\r");
	ASSERT_TRUE(session.wait_for_text(abv.prompts[1]));
	// On an empty row Ctrl-D gives the program a read of nothing, which is end of input. The
	// closing block must follow the open prompt, with no result or question between.
	session.type("\x04");
	expect_screen(session,
		      with_opening({abv.prompts[0] + "1.050", abv.prompts[1]}) +
			      closing_rows(abv));
	expect_exit(session, 0);
}

TEST(Entry, TinyEntriesAreNumbersToo)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	// 1e-44 is below the smallest normal single precision number, about 1.2e-38, but can still be
	// held as a subnormal one. It must be taken without the out-of-range notice, and its result
	// rounds to 0.00.
	session.type("1e-44 0\r");
	ASSERT_TRUE(session.wait_for_text(texts::question));
	EXPECT_EQ(rows_starting(session.screen(), by_volume),
		  (Rows{by_volume + "0.00 * percent alcohol by volume ",
			by_volume + "0.00 * percent alcohol by weight"}));
	session.type("n");
	expect_exit(session, 0);
}

TEST(Entry, CtrlDEndsALineWithoutEnter)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	session.type("1.050\x04");
	// Ctrl-D after typed text hands it over without a line break, so the second prompt goes on
	// right behind 1.050 and wraps at the row's end. The two substr calls rely on the joined text
	// being at least one row long and at most two.
	const std::string joined = abv.prompts[0] + "1.050" + abv.prompts[1];
	expect_screen(session,
		      with_opening({joined.substr(0, TerminalSession::columns),
				    joined.substr(TerminalSession::columns)}));
	// Nothing has been typed since the last Ctrl-D, so this one means end of input.
	session.type("\x04");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
}

// Ctrl-D ends the refused row; the next row typed is an entry of its own.
TEST(Entry, RefusedRowEndedByCtrlDKeepsTheNextRow)
{
	TerminalSession session(program(abv));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	session.type("abc\x04");
	ASSERT_TRUE(session.wait_for_text(texts::not_a_number));
	// If the program went on dropping input up to a line break, 1.050 would be lost with abc and
	// the second prompt would not come.
	ASSERT_NO_FATAL_FAILURE(type_entries(session, {"1.050"}));
	ASSERT_TRUE(session.wait_for_text(abv.prompts[1]));
	session.type("\x04");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
}

}  // namespace
