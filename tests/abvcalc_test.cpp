/*
 * Runs abvcalc in a terminal session, types entries as a user would and compares the screen with
 * the expected rows. One test checks a whole pass down to the closing title, the other only the
 * two result rows for several pairs of gravities.
 */
#include "programs.h"

namespace {

// The last two empty rows come from the line breaks that begin the first prompt.
const Rows opening = {
	"",
	"",
	"      The Quillbarrow's Beer Calculator computes alcohol percent by",
	"      volume and weight using starting and final specific gravities.",
	"",
	"",
};

Rows with_opening(const Rows &rest)
{
	Rows screen = opening;
	screen.insert(screen.end(), rest.begin(), rest.end());
	return screen;
}

TEST(Abvcalc, OnePassAnsweredNo)
{
	TerminalSession session(program("abvcalc"));
	ASSERT_TRUE(session.wait_for_text("starting specific gravity: "));
	session.type("1.050\r");
	ASSERT_TRUE(session.wait_for_text("final specific gravity: "));
	session.type("1.010\r");
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	// No Enter follows: the answer is a single key.
	session.type("n");
	expect_screen(session, with_opening({
		"   Enter the starting specific gravity: 1.050",
		"      Enter the final specific gravity: 1.010",
		"",
		"   Your beer has * 5.25 * percent alcohol by volume ",
		"",
		"   Your beer has * 4.20 * percent alcohol by weight",
		"",
		"   Would you like to do another (y or n)? n",
		"",
		" ",
		"",
		" Quillbarrow's Beer Alcohol calculator",
		" Free calculators for extract brewers",
		" March 1995",
	}));
	expect_exit(session, 0);
}

struct Pass {
	const char *entries;
	const char *by_volume;
	const char *by_weight;
};

TEST(Abvcalc, ResultsInSinglePrecision)
{
	// On paper 2.625 and 4.725 lie halfway between two printed values, so 2.62 and 4.72 pin down
	// the rounding. A final gravity above the starting one gives negative percentages.
	const Pass passes[] = {
		{"1.030 1.010", "2.62", "2.10"},
		{"1.060 1.015", "5.91", "4.72"},
		{"1.040 1.050", "-1.31", "-1.05"},
		{"1.050 1.050", "0.00", "0.00"},
	};
	for (const Pass &pass : passes) {
		// A new session for each pair keeps the results on the same rows.
		TerminalSession session(program("abvcalc"));
		ASSERT_TRUE(session.wait_for_text("gravity: "));
		// Both numbers go in on one line, so the second prompt finds its entry already there.
		session.type(std::string(pass.entries) + "\r");
		ASSERT_TRUE(session.wait_for_text("(y or n)? "));
		Rows screen = session.screen();
		// Rows 0 to 5 are the opening, 6 and 7 the prompts. With nothing typed at the second
		// prompt, the body's line break only ends row 7, so the volume is on row 8, not 9 as in
		// the test above.
		EXPECT_EQ(screen[8], std::string("   Your beer has * ") +
					     pass.by_volume +
					     " * percent alcohol by volume ")
			<< pass.entries;
		EXPECT_EQ(screen[10], std::string("   Your beer has * ") +
					      pass.by_weight +
					      " * percent alcohol by weight")
			<< pass.entries;
		session.type("n");
		expect_exit(session, 0);
	}
}

} // namespace
