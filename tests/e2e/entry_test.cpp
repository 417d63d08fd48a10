#include "programs.h"
#include "screens.h"

namespace {

Rows with_opening(const Rows &rest)
{
	return opening_rows("abvcalc") + rest;
}

const Rows closing = closing_rows(" Quillbarrow's Beer Alcohol calculator");

struct Refusal {
	const char *name;
	const char *typed;  // at the first prompt, then Enter
	Rows rows;          // from the first prompt on, before the retry
};

TEST(Entry, BadEntriesGetANoticeAndThePromptAgain)
{
	const Refusal refusals[] = {
		{"a word", "abc",
		 {"   Enter the starting specific gravity: abc",
		  "   Please enter a number.",
		  "   Enter the starting specific gravity: "}},
		{"beyond single precision", "1e39",
		 {"   Enter the starting specific gravity: 1e39",
		  "   That number is out of range.",
		  "   Enter the starting specific gravity: "}},
		{"negative and beyond", "-5e40 1.010",
		 {"   Enter the starting specific gravity: -5e40 1.010",
		  "   That number is out of range.",
		  "   Enter the starting specific gravity: "}},
		{"spelled infinity", "inf",
		 {"   Enter the starting specific gravity: inf",
		  "   Please enter a number.",
		  "   Enter the starting specific gravity: "}},
		// Typed ahead: the cursor is still on the second prompt's row.
		{"typed ahead", "1.050 x",
		 {"   Enter the starting specific gravity: 1.050 x",
		  "      Enter the final specific gravity: ",
		  "   Please enter a number.",
		  "      Enter the final specific gravity: "}},
		// The comma ends the number; what follows it is refused.
		{"decimal comma", "1,048",
		 {"   Enter the starting specific gravity: 1,048",
		  "      Enter the final specific gravity: ",
		  "   Please enter a number.",
		  "      Enter the final specific gravity: "}},
	};
	for (const Refusal &refusal : refusals) {
		TerminalSession session(program("abvcalc"));
		ASSERT_TRUE(session.wait_for_text("gravity: "));
		session.type(std::string(refusal.typed) + "\r");
		expect_screen(session, with_opening(refusal.rows));
		session.type("1.010\r");
		if (refusal.rows.size() == 3) {
			ASSERT_TRUE(session.wait_for_text("final specific gravity: "));
			session.type("1.010\r");
		}
		ASSERT_TRUE(session.wait_for_text("(y or n)? ")) << refusal.name;
		session.type("n");
		expect_exit(session, 0);
	}
}

TEST(Entry, RetriedEntryGivesTheResult)
{
	TerminalSession session(program("abvcalc"));
	ASSERT_TRUE(session.wait_for_text("gravity: "));
	session.type("1,048\r");
	ASSERT_TRUE(session.wait_for_text("Please enter a number."));
	session.type("1.010\r");
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	Rows screen = session.screen();
	EXPECT_EQ(screen[11], "   Your beer has * -1.31 * percent alcohol by volume ");
	EXPECT_EQ(screen[13], "   Your beer has * -1.05 * percent alcohol by weight");
	session.type("n");
	expect_exit(session, 0);
}

TEST(Entry, EmptyLinesOnlyMoveTheCursor)
{
	TerminalSession session(program("abvcalc"));
	ASSERT_TRUE(session.wait_for_text("gravity: "));
	session.type("\r\r1.050\r");
	ASSERT_TRUE(session.wait_for_text("final specific gravity: "));
	session.type("1.010\r");
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	session.type("n");
	expect_screen(session, with_opening(Rows{
		"   Enter the starting specific gravity: ",
		"",
		"1.050",
		"      Enter the final specific gravity: 1.010",
		"",
		"   Your beer has * 5.25 * percent alcohol by volume ",
		"",
		"   Your beer has * 4.20 * percent alcohol by weight",
		"",
		"   Would you like to do another (y or n)? n",
		"",
	} + closing));
	expect_exit(session, 0);
}

TEST(Entry, EndOfInputClosesWithoutCalculating)
{
	TerminalSession session(program("abvcalc"));
	ASSERT_TRUE(session.wait_for_text("gravity: "));
	session.type("1.050\r");
	ASSERT_TRUE(session.wait_for_text("final specific gravity: "));
	session.type("\x04");
	expect_screen(session, with_opening(Rows{
		"   Enter the starting specific gravity: 1.050",
		"      Enter the final specific gravity: ",
	} + closing));
	expect_exit(session, 0);
}

TEST(Entry, TinyEntriesAreNumbersToo)
{
	TerminalSession session(program("abvcalc"));
	ASSERT_TRUE(session.wait_for_text("gravity: "));
	session.type("1e-44 0\r");
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	EXPECT_EQ(session.screen()[8],
		  "   Your beer has * 0.00 * percent alcohol by volume ");
	session.type("n");
	expect_exit(session, 0);
}

TEST(Entry, CtrlDEndsALineWithoutEnter)
{
	TerminalSession session(program("abvcalc"));
	ASSERT_TRUE(session.wait_for_text("gravity: "));
	session.type("1.050\x04");
	expect_screen(session, with_opening({
		"   Enter the starting specific gravity: 1.050      Enter the final specific grav",
		"ity: ",
	}));
	session.type("\x04");
	ASSERT_TRUE(session.wait_for_text("March 1995"));
	expect_exit(session, 0);
}

} // namespace
