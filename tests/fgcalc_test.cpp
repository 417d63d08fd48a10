/*
 * Runs fgcalc in a terminal and compares what its screen shows. One test types each entry at its
 * own prompt and compares the whole screen; the other types both entries on the first row and
 * looks only at the two result rows. Both wait for a prompt before they type, so that the echo
 * lands behind it, and end by answering n and expecting status 0.
 */
#include "programs.h"

namespace {

TEST(Fgcalc, OnePassAnsweredNo)
{
	TerminalSession session(program("fgcalc"));
	ASSERT_TRUE(session.wait_for_text("starting specific gravity: "));
	session.type("1.050\r");
	ASSERT_TRUE(session.wait_for_text("volume you would like: "));
	session.type("5\r");
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	session.type("n");
	expect_screen(session, {
		"",
		"",
		"   The Quillbarrow's Beer Calculator II computes final gravity needed",
		"   to produce a specified alcohol content (by volume).",
		"",
		"",
		"   Enter the starting specific gravity: 1.050",
		"      Enter alcohol percent content by ",
		"                 volume you would like: 5",
		"",
		"   The final gravity reading to have 5.00% alcohol by volume",
		"",
		"   in your beer is * 1.012 * ",
		"",
		"   Would you like to do another (y or n)? n",
		"",
		" ",
		"",
		" Quillbarrow's Beer Alcohol Calculator II",
		" Free calculators for extract brewers",
		" March 1995",
	});
	expect_exit(session, 0);
}

struct Pass {
	const char *entries;
	const char *abv_row;
	const char *final_row;
};

TEST(Fgcalc, FinalGravityWithThreeDecimals)
{
	const Pass passes[] = {
		{"1.048 4.5",
		 "   The final gravity reading to have 4.50% alcohol by volume",
		 "   in your beer is * 1.014 * "},
		{"1.065 7.5",
		 "   The final gravity reading to have 7.50% alcohol by volume",
		 "   in your beer is * 1.008 * "},
		{"1.040 4",
		 "   The final gravity reading to have 4.00% alcohol by volume",
		 "   in your beer is * 1.010 * "},
		{"1.050 0",
		 "   The final gravity reading to have 0.00% alcohol by volume",
		 "   in your beer is * 1.050 * "},
	};
	for (const Pass &pass : passes) {
		TerminalSession session(program("fgcalc"));
		ASSERT_TRUE(session.wait_for_text("gravity: "));
		session.type(std::string(pass.entries) + "\r");
		ASSERT_TRUE(session.wait_for_text("(y or n)? "));
		Rows screen = session.screen();
		// With both entries on the first row, no return key is echoed after the second prompt, so
		// the results stand one row higher than in the test above: rows 9 and 11 here, 10 and 12
		// there.
		EXPECT_EQ(screen[9], pass.abv_row) << pass.entries;
		EXPECT_EQ(screen[11], pass.final_row) << pass.entries;
		session.type("n");
		expect_exit(session, 0);
	}
}

} // namespace
