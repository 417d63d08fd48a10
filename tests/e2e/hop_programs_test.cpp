#include "programs.h"
#include "screens.h"

#include <algorithm>

namespace {

const Rows ibucalc_opening = opening_rows("ibucalc");
const Rows hopweight_opening = opening_rows("hopweight");

struct IbuPass {
	std::string gallons, ounces, alpha, boil_minutes;
	std::string bitterness, ounces_shown, alpha_shown, minutes_shown;
};

// The question answered "n", and the closing block.
Rows answered_no(const std::string &title)
{
	return Rows{"", "   Would you like to do another (y or n)? n", ""} +
	       closing_rows(title);
}

Rows screen_after(const IbuPass &pass)
{
	return ibucalc_opening + Rows{
		"       Enter the total water volume in Gallons: " + pass.gallons,
		"        Enter the weight of hopps used (in oz): " + pass.ounces,
		"                   Enter the Hopp Alpha rating: " + pass.alpha,
		"",
		"  Enter the Boil Time in minutes (15,30,45,60): " + pass.boil_minutes,
		"",
		"       Your IBU is * " + pass.bitterness + " * if you boil " +
			pass.ounces_shown + " oz",
		"       of alpha " + pass.alpha_shown + " hopps for " +
			pass.minutes_shown + " minutes.",
	} + answered_no(" Quillbarrow's Beer IBU calculator");
}

TEST(Ibucalc, WholePassesAnsweredNo)
{
	const IbuPass passes[] = {
		{"5", "1", "5", "60", "20.15", "1.00", "5.00", "60.00"},
		{"5", "2", "6.5", "45", "46.57", "2.00", "6.50", "45.00"},
		{"2", "1", "5", "30", "26.12", "1.00", "5.00", "30.00"},
		{"5", "1", "5", "15", "5.22", "1.00", "5.00", "15.00"},
		{"5", "1", "5", "60.000001", "20.15", "1.00", "5.00", "60.00"},
	};
	for (const IbuPass &pass : passes) {
		TerminalSession session(program("ibucalc"));
		run_pass(session,
			 {pass.gallons, pass.ounces, pass.alpha, pass.boil_minutes},
			 "n");
		expect_screen(session, screen_after(pass));
		expect_exit(session, 0);
	}
}

struct WeightPass {
	std::string bitterness, gallons, alpha, boil_minutes;
	std::string ounces, alpha_shown, minutes_shown, bitterness_shown;
};

Rows screen_after(const WeightPass &pass)
{
	return hopweight_opening + Rows{
		"                       Enter the desired IBU: " + pass.bitterness,
		"     Enter the total water volume in Gallons: " + pass.gallons,
		"                 Enter the Hopp Alpha rating: " + pass.alpha,
		"",
		"Enter the Boil Time in minutes (15,30,45,60): " + pass.boil_minutes,
		"",
		"  Your must use * " + pass.ounces + " * ounces of hopps alpha rating " +
			pass.alpha_shown,
		"  and boil for " + pass.minutes_shown +
			" minutes to get an IBU rating of " + pass.bitterness_shown + ".",
	} + answered_no(" Quillbarrow's Beer Hopp weight calculator");
}

TEST(Hopweight, WholePassesAnsweredNo)
{
	const WeightPass passes[] = {
		{"20", "5", "5", "60", "0.99", "5.00", "60.00", "20.0"},
		{"30", "5", "6.5", "45", "1.29", "6.50", "45.00", "30.0"},
		{"40", "5", "4.5", "30", "4.25", "4.50", "30.00", "40.0"},
		{"25", "5", "5.5", "15", "4.35", "5.50", "15.00", "25.0"},
		{"0", "5", "5", "60", "0.00", "5.00", "60.00", "0.0"},
	};
	for (const WeightPass &pass : passes) {
		TerminalSession session(program("hopweight"));
		run_pass(session,
			 {pass.bitterness, pass.gallons, pass.alpha, pass.boil_minutes},
			 "n");
		expect_screen(session, screen_after(pass));
		expect_exit(session, 0);
	}
}

TEST(Ibucalc, AllFourEntriesOnTheFirstRow)
{
	// The later prompts follow on the same row without waiting, and
	// wrap where the row ends.
	TerminalSession session(program("ibucalc"));
	ASSERT_TRUE(session.wait_for_text(": "));
	session.type("5 1 5 60\r");
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	expect_screen(session, ibucalc_opening + Rows{
		"       Enter the total water volume in Gallons: 5 1 5 60",
		"        Enter the weight of hopps used (in oz):                    Enter the Hop",
		"p Alpha rating: ",
		"  Enter the Boil Time in minutes (15,30,45,60): ",
		"       Your IBU is * 20.15 * if you boil 1.00 oz",
		"       of alpha 5.00 hopps for 60.00 minutes.",
		"",
		"   Would you like to do another (y or n)? ",
	});
	session.type("n");
	expect_exit(session, 0);
}

TEST(HopPrograms, BoilTimeWithoutAUtilizationIsAskedAgain)
{
	for (const char *refused : {"20", "90", "60.00001"}) {
		TerminalSession session(program("ibucalc"));
		type_entries(session, {"5", "1", "5", refused});
		ASSERT_TRUE(session.wait_for_text("must be 15"));
		expect_screen(session, ibucalc_opening + Rows{
			"       Enter the total water volume in Gallons: 5",
			"        Enter the weight of hopps used (in oz): 1",
			"                   Enter the Hopp Alpha rating: 5",
			"",
			std::string("  Enter the Boil Time in minutes (15,30,45,60): ") +
				refused,
			"   The boil time must be 15, 30, 45 or 60 minutes.",
			"  Enter the Boil Time in minutes (15,30,45,60): ",
		});
		session.type("60.000001\r");
		ASSERT_TRUE(session.wait_for_text("(y or n)? "));
		EXPECT_EQ(session.screen()[15],
			  "       Your IBU is * 20.15 * if you boil 1.00 oz");
		session.type("n");
		expect_exit(session, 0);
	}
}

TEST(HopPrograms, RefusedBoilTimeTypedAheadKeepsItsOwnRow)
{
	TerminalSession session(program("hopweight"));
	ASSERT_TRUE(session.wait_for_text(": "));
	session.type("20 5 5 20\r");
	expect_screen(session, hopweight_opening + Rows{
		"                       Enter the desired IBU: 20 5 5 20",
		"     Enter the total water volume in Gallons:                  Enter the Hopp Al",
		"pha rating: ",
		"Enter the Boil Time in minutes (15,30,45,60): ",
		"   The boil time must be 15, 30, 45 or 60 minutes.",
		"Enter the Boil Time in minutes (15,30,45,60): ",
	});
	session.type("x\r");
	expect_screen(session, hopweight_opening + Rows{
		"                       Enter the desired IBU: 20 5 5 20",
		"     Enter the total water volume in Gallons:                  Enter the Hopp Al",
		"pha rating: ",
		"Enter the Boil Time in minutes (15,30,45,60): ",
		"   The boil time must be 15, 30, 45 or 60 minutes.",
		"Enter the Boil Time in minutes (15,30,45,60): x",
		"   Please enter a number.",
		"Enter the Boil Time in minutes (15,30,45,60): ",
	});
	session.type("\x04");
	ASSERT_TRUE(session.wait_for_text("March 1995"));
	expect_exit(session, 0);
}

TEST(HopPrograms, NoticeKeepsItsOwnRowAfterLinesTypedAhead)
{
	// Four lines typed in one burst are echoed before the later prompts
	// show, so the notice for the last needs a line break of its own.
	TerminalSession session(program("ibucalc"));
	ASSERT_TRUE(session.wait_for_text(": "));
	session.type("5\r1\r5\r20\r");
	expect_screen(session, ibucalc_opening + Rows{
		"       Enter the total water volume in Gallons: 5",
		"1",
		"5",
		"20",
		"        Enter the weight of hopps used (in oz):                    Enter the Hop",
		"p Alpha rating: ",
		"  Enter the Boil Time in minutes (15,30,45,60): ",
		"   The boil time must be 15, 30, 45 or 60 minutes.",
		"  Enter the Boil Time in minutes (15,30,45,60): ",
	});
	session.type("\x04");
	ASSERT_TRUE(session.wait_for_text("March 1995"));
	expect_exit(session, 0);
}

} // namespace
