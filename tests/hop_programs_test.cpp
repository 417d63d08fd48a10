/*
 * Runs ibucalc and hopweight in a terminal and compares their screens, both when each entry waits
 * for its prompt and when all four are typed on the first row. The two ways give different
 * screens, because only a typed return key moves the cursor down between prompts. Expected screens
 * are built by join from a program's opening rows and the rows of the pass. Other tests refuse a
 * boil time, then go on in the same session to show that the program recovers.
 */
#include "programs.h"

#include <algorithm>

namespace {

const Rows ibucalc_opening = {
	"",
	"",
	"      The Quillbarrow's Beer Calculator computes IBUs",
	"      based on 2 Lbs/Gallon extract/boil water density",
	"      (For example 4 Lbs extract in 2 Gallons water)",
	"",
	"",
};

const Rows hopweight_opening = {
	"",
	"",
	"      The Quillbarrow's Beer Calculator computes Hopp Weight",
	"      based on 2 Lbs/Gallon extract/boil water density",
	"      (For example 4 Lbs extract in 2 Gallons water)",
	"",
	"",
};

// Takes top by value, so the shared opening rows stay as they are for the next test.
Rows join(Rows top, const Rows &rest)
{
	top.insert(top.end(), rest.begin(), rest.end());
	return top;
}

// Types each entry once its prompt shows, and answers the question.
void enter(TerminalSession &session, const std::vector<std::string> &entries)
{
	for (const std::string &entry : entries) {
		// A prompt is waiting when some row ends in ": "; once an entry is echoed behind it, its
		// row no longer does. A failure here returns from enter alone, so callers make a fatal
		// check of their own afterwards.
		ASSERT_TRUE(session.wait_until([](const Rows &s) {
			// The size test comes first because size() - 2 would wrap around on a shorter row.
			for (const std::string &row : s)
				if (row.size() > 2 &&
				    row.compare(row.size() - 2, 2, ": ") == 0)
					return true;
			return false;
		}));
		// Kept to tell when the typed entry has reached the screen. Without that wait the next
		// round could still see the old prompt and type too early.
		Rows before = session.screen();
		session.type(entry + "\r");
		// The echo and the next prompt replace the waiting prompt.
		session.wait_until([&](const Rows &s) { return s != before; });
	}
}

TEST(Ibucalc, OnePassAnsweredNo)
{
	TerminalSession session(program("ibucalc"));
	enter(session, {"5", "1", "5", "60"});
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	session.type("n");
	expect_screen(session, join(ibucalc_opening, {
		"       Enter the total water volume in Gallons: 5",
		"        Enter the weight of hopps used (in oz): 1",
		"                   Enter the Hopp Alpha rating: 5",
		"",
		"  Enter the Boil Time in minutes (15,30,45,60): 60",
		"",
		"       Your IBU is * 20.15 * if you boil 1.00 oz",
		"       of alpha 5.00 hopps for 60.00 minutes.",
		"",
		"   Would you like to do another (y or n)? n",
		"",
		" ",
		"",
		" Quillbarrow's Beer IBU calculator",
		" Free calculators for extract brewers",
		" March 1995",
	}));
	expect_exit(session, 0);
}

// The same brew as in the ibucalc test, asked the other way round: one ounce gives 20.15 there, so
// an IBU of 20 needs 20 / 20.15 = 0.99 ounces.
TEST(Hopweight, OnePassAnsweredNo)
{
	TerminalSession session(program("hopweight"));
	enter(session, {"20", "5", "5", "60"});
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	session.type("n");
	expect_screen(session, join(hopweight_opening, {
		"                       Enter the desired IBU: 20",
		"     Enter the total water volume in Gallons: 5",
		"                 Enter the Hopp Alpha rating: 5",
		"",
		"Enter the Boil Time in minutes (15,30,45,60): 60",
		"",
		"  Your must use * 0.99 * ounces of hopps alpha rating 5.00",
		"  and boil for 60.00 minutes to get an IBU rating of 20.0.",
		"",
		"   Would you like to do another (y or n)? n",
		"",
		" ",
		"",
		" Quillbarrow's Beer Hopp weight calculator",
		" Free calculators for extract brewers",
		" March 1995",
	}));
	expect_exit(session, 0);
}

struct Pass {
	const char *program;
	const char *entries;  // all four typed on the first row
	Rows results;
};

TEST(Ibucalc, AllFourEntriesOnTheFirstRow)
{
	// The later prompts follow on the same row without waiting, and
	// wrap where the row ends.
	TerminalSession session(program("ibucalc"));
	ASSERT_TRUE(session.wait_for_text(": "));
	session.type("5 1 5 60\r");
	ASSERT_TRUE(session.wait_for_text("(y or n)? "));
	// The second and third prompts are 48 characters each. Together they make 96 on a row of 80,
	// so the last 16, "p Alpha rating: ", wrap to the next row. The blank row before the boil time
	// prompt is gone too, since its line break now only ends the wrapped row.
	expect_screen(session, join(ibucalc_opening, {
		"       Enter the total water volume in Gallons: 5 1 5 60",
		"        Enter the weight of hopps used (in oz):                    Enter the Hop",
		"p Alpha rating: ",
		"  Enter the Boil Time in minutes (15,30,45,60): ",
		"       Your IBU is * 20.15 * if you boil 1.00 oz",
		"       of alpha 5.00 hopps for 60.00 minutes.",
		"",
		"   Would you like to do another (y or n)? ",
	}));
	session.type("n");
	expect_exit(session, 0);
}

TEST(HopPrograms, ResultsWithEntriesTypedAhead)
{
	const Pass passes[] = {
		{"ibucalc", "5 2 6.5 45",
		 {"       Your IBU is * 46.57 * if you boil 2.00 oz",
		  "       of alpha 6.50 hopps for 45.00 minutes."}},
		{"ibucalc", "2 1 5 30",
		 {"       Your IBU is * 26.12 * if you boil 1.00 oz",
		  "       of alpha 5.00 hopps for 30.00 minutes."}},
		{"ibucalc", "5 1 5 15",
		 {"       Your IBU is * 5.22 * if you boil 1.00 oz",
		  "       of alpha 5.00 hopps for 15.00 minutes."}},
		{"hopweight", "30 5 6.5 45",
		 {"  Your must use * 1.29 * ounces of hopps alpha rating 6.50",
		  "  and boil for 45.00 minutes to get an IBU rating of 30.0."}},
		{"hopweight", "40 5 4.5 30",
		 {"  Your must use * 4.25 * ounces of hopps alpha rating 4.50",
		  "  and boil for 30.00 minutes to get an IBU rating of 40.0."}},
		{"hopweight", "25 5 5.5 15",
		 {"  Your must use * 4.35 * ounces of hopps alpha rating 5.50",
		  "  and boil for 15.00 minutes to get an IBU rating of 25.0."}},
		{"hopweight", "0 5 5 60",
		 {"  Your must use * 0.00 * ounces of hopps alpha rating 5.00",
		  "  and boil for 60.00 minutes to get an IBU rating of 0.0."}},
	};
	for (const Pass &pass : passes) {
		TerminalSession session(program(pass.program));
		ASSERT_TRUE(session.wait_for_text(": "));
		session.type(std::string(pass.entries) + "\r");
		ASSERT_TRUE(session.wait_for_text("(y or n)? ")) << pass.entries;
		Rows screen = session.screen();
		// The results are looked up by their text because their row depends on how the program's
		// prompts wrap. The check for the end must come before first is dereferenced; the question
		// already on screen guarantees a row after it.
		auto first = std::find(screen.begin(), screen.end(),
				       pass.results[0]);
		ASSERT_NE(first, screen.end()) << show(screen);
		EXPECT_EQ(*(first + 1), pass.results[1]) << show(screen);
		session.type("n");
		expect_exit(session, 0);
	}
}

TEST(HopPrograms, BoilTimeWithoutAUtilizationIsAskedAgain)
{
	// 60.00001 is refused because singles near 60 lie about 0.0000038 apart, so it is stored as a
	// value above 60. The 60.000001 typed later is less than half a step away, becomes exactly 60
	// and is accepted.
	for (const char *refused : {"20", "90", "60.00001"}) {
		TerminalSession session(program("ibucalc"));
		enter(session, {"5", "1", "5", refused});
		ASSERT_TRUE(session.wait_for_text("must be 15"));
		expect_screen(session, join(ibucalc_opening, {
			"       Enter the total water volume in Gallons: 5",
			"        Enter the weight of hopps used (in oz): 1",
			"                   Enter the Hopp Alpha rating: 5",
			"",
			std::string("  Enter the Boil Time in minutes (15,30,45,60): ") +
				refused,
			"   The boil time must be 15, 30, 45 or 60 minutes.",
			"  Enter the Boil Time in minutes (15,30,45,60): ",
		}));
		session.type("60.000001\r");
		ASSERT_TRUE(session.wait_for_text("(y or n)? "));
		// Seven opening rows, four for the first entries, then the refused time, the notice, the
		// repeated prompt and a blank row put the result on row 15, counted from 0.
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
	// The return key was echoed on the first row, so the cursor still stands behind the boil time
	// prompt when 20 is refused. The program has to end that row itself, or the notice would run
	// on behind the prompt.
	expect_screen(session, join(hopweight_opening, {
		"                       Enter the desired IBU: 20 5 5 20",
		"     Enter the total water volume in Gallons:                  Enter the Hopp Al",
		"pha rating: ",
		"Enter the Boil Time in minutes (15,30,45,60): ",
		"   The boil time must be 15, 30, 45 or 60 minutes.",
		"Enter the Boil Time in minutes (15,30,45,60): ",
	}));
	// This time the echoed return key has already ended the row, so the notice must follow
	// directly, with no blank row between. The earlier refusal leaves no typed text behind that
	// could answer this prompt.
	session.type("x\r");
	expect_screen(session, join(hopweight_opening, {
		"                       Enter the desired IBU: 20 5 5 20",
		"     Enter the total water volume in Gallons:                  Enter the Hopp Al",
		"pha rating: ",
		"Enter the Boil Time in minutes (15,30,45,60): ",
		"   The boil time must be 15, 30, 45 or 60 minutes.",
		"Enter the Boil Time in minutes (15,30,45,60): x",
		"   Please enter a number.",
		"Enter the Boil Time in minutes (15,30,45,60): ",
	}));
	// End of input at a waiting entry leads to the closing rows and status 0, not to another
	// request.
	session.type("\x04");
	ASSERT_TRUE(session.wait_for_text("March 1995"));
	expect_exit(session, 0);
}

} // namespace
