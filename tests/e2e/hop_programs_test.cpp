/*
 * Runs ibucalc and hopweight in a terminal, comparing whole screens for complete passes, entries
 * typed ahead and refused boil times. Both programs ask four entries in the same layout, so the
 * helpers for prompts and endings take the program's texts. The pass type picks the overload of
 * screen_after and run_answered_no. Entries typed one by one and entries typed in a burst leave
 * different screens, which entries_shown and wrapped build respectively.
 */
#include "programs.h"
#include "screens.h"

namespace {

const ProgramTexts &ibu = texts::ibucalc;
const ProgramTexts &weight = texts::hopweight;

// The question answered "n", and the closing block.
Rows answered_no(const ProgramTexts &program)
{
	return Rows{"", question_row("n"), ""} + closing_rows(program);
}

// The four prompts with their entries; the boil time has a row above it.
Rows entries_shown(const ProgramTexts &program, const std::string &first,
		   const std::string &second, const std::string &alpha,
		   const std::string &boil_minutes)
{
	return Rows{program.prompts[0] + first, program.prompts[1] + second,
		    program.prompts[2] + alpha, "",
		    program.prompts[3] + boil_minutes};
}

// The first four are typed, in the order of the prompts; the others are the figures expected in
// the result, with two decimals.
struct IbuPass {
	std::string gallons, ounces, alpha, boil_minutes;
	std::string bitterness, ounces_shown, alpha_shown, minutes_shown;
};

const std::string ibu_result = "       Your IBU is * ";

Rows screen_after(const IbuPass &pass)
{
	return opening_rows(ibu) +
	       entries_shown(ibu, pass.gallons, pass.ounces, pass.alpha,
			     pass.boil_minutes) +
	       Rows{
		       "",
		       ibu_result + pass.bitterness + " * if you boil " +
			       pass.ounces_shown + " oz",
		       "       of alpha " + pass.alpha_shown + " hopps for " +
			       pass.minutes_shown + " minutes.",
	       } +
	       answered_no(ibu);
}

void run_answered_no(const IbuPass &pass)
{
	TerminalSession session(program(ibu));
	ASSERT_NO_FATAL_FAILURE(run_pass(
		session,
		{pass.gallons, pass.ounces, pass.alpha, pass.boil_minutes},
		"n"));
	expect_screen(session, screen_after(pass));
	expect_exit(session, 0);
}

TEST(Ibucalc, WholePassesAnsweredNo)
{
	// The last row rounds to 60: single precision numbers near 60 lie about 0.0000038 apart, so
	// the extra 0.000001 is lost and the result equals that of the first row.
	const IbuPass passes[] = {
		{"5", "1", "5", "60", "20.15", "1.00", "5.00", "60.00"},
		{"5", "2", "6.5", "45", "46.57", "2.00", "6.50", "45.00"},
		{"2", "1", "5", "30", "26.12", "1.00", "5.00", "30.00"},
		{"5", "1", "5", "15", "5.22", "1.00", "5.00", "15.00"},
		{"5", "1", "5", "60.000001", "20.15", "1.00", "5.00", "60.00"},
	};
	for (const IbuPass &pass : passes) {
		SCOPED_TRACE(pass.gallons + " " + pass.ounces + " " +
			     pass.alpha + " " + pass.boil_minutes);
		run_answered_no(pass);
	}
}

// Here bitterness is an entry and ounces the result, the reverse of IbuPass. The bitterness is
// shown again with one decimal, the other figures with two.
struct WeightPass {
	std::string bitterness, gallons, alpha, boil_minutes;
	std::string ounces, alpha_shown, minutes_shown, bitterness_shown;
};

Rows screen_after(const WeightPass &pass)
{
	return opening_rows(weight) +
	       entries_shown(weight, pass.bitterness, pass.gallons, pass.alpha,
			     pass.boil_minutes) +
	       Rows{
		       "",
		       "  Your must use * " + pass.ounces +
			       " * ounces of hopps alpha rating " +
			       pass.alpha_shown,
		       "  and boil for " + pass.minutes_shown +
			       " minutes to get an IBU rating of " +
			       pass.bitterness_shown + ".",
	       } +
	       answered_no(weight);
}

void run_answered_no(const WeightPass &pass)
{
	TerminalSession session(program(weight));
	ASSERT_NO_FATAL_FAILURE(run_pass(
		session,
		{pass.bitterness, pass.gallons, pass.alpha, pass.boil_minutes},
		"n"));
	expect_screen(session, screen_after(pass));
	expect_exit(session, 0);
}

TEST(Hopweight, WholePassesAnsweredNo)
{
	// These mirror ibucalc: there one ounce in 5 gallons at alpha 5 for 60 minutes gives 20.15, so
	// a bitterness of 20 takes 20 / 20.15, or 0.99 ounces.
	const WeightPass passes[] = {
		{"20", "5", "5", "60", "0.99", "5.00", "60.00", "20.0"},
		{"30", "5", "6.5", "45", "1.29", "6.50", "45.00", "30.0"},
		{"40", "5", "4.5", "30", "4.25", "4.50", "30.00", "40.0"},
		{"25", "5", "5.5", "15", "4.35", "5.50", "15.00", "25.0"},
		{"0", "5", "5", "60", "0.00", "5.00", "60.00", "0.0"},
	};
	for (const WeightPass &pass : passes) {
		SCOPED_TRACE(pass.bitterness + " " + pass.gallons + " " +
			     pass.alpha + " " + pass.boil_minutes);
		run_answered_no(pass);
	}
}

// Rows of prompts shown after a burst of typed entries: the later prompts
// follow on one row without waiting, and wrap where the row ends.
Rows wrapped(const std::string &typed, const std::string &joined)
{
	Rows rows;
	rows.push_back(typed);
	// If a row held 80 characters, 100 joined ones would give a row of 80 and one of 20. The typed
	// row is not cut, so it has to fit on one row.
	for (std::size_t at = 0; at < joined.size();
	     at += TerminalSession::columns)
		rows.push_back(joined.substr(at, TerminalSession::columns));
	return rows;
}

TEST(Ibucalc, AllFourEntriesOnTheFirstRow)
{
	TerminalSession session(program(ibu));
	ASSERT_TRUE(session.wait_for_text(ibu.prompts[0]));
	session.type("5 1 5 60\r");
	ASSERT_TRUE(session.wait_for_text(texts::question));
	// No blank rows stand before the last prompt and the result here, unlike in entries_shown and
	// screen_after. The line break put before each finds the cursor still behind a prompt, so it
	// only ends that row; after an Enter it would leave an empty one.
	expect_screen(
		session,
		opening_rows(ibu) +
			wrapped(ibu.prompts[0] + "5 1 5 60",
				ibu.prompts[1] + ibu.prompts[2]) +
			Rows{
				ibu.prompts[3],
				ibu_result + "20.15 * if you boil 1.00 oz",
				"       of alpha 5.00 hopps for 60.00 "
				"minutes.",
				"",
				question_row(),
			});
	session.type("n");
	expect_exit(session, 0);
}

void refuse_boil_time_then_take(const std::string &refused)
{
	TerminalSession session(program(ibu));
	ASSERT_NO_FATAL_FAILURE(
		type_entries(session, {"5", "1", "5", refused}));
	ASSERT_TRUE(session.wait_for_text(texts::refused_boil_time));
	// Only the fourth prompt is asked again; the three entries before it are kept.
	expect_screen(session,
		      opening_rows(ibu) +
			      entries_shown(ibu, "5", "1", "5", refused) +
			      Rows{texts::refused_boil_time, ibu.prompts[3]});
	session.type("60.000001\r");
	ASSERT_TRUE(session.wait_for_text(texts::question));
	// The result for 5, 1 and 5 shows that the kept entries were used with the new boil time.
	EXPECT_EQ(rows_starting(session.screen(), ibu_result),
		  Rows{ibu_result + "20.15 * if you boil 1.00 oz"});
	session.type("n");
	expect_exit(session, 0);
}

TEST(HopPrograms, BoilTimeWithoutAUtilizationIsAskedAgain)
{
	// The passes above use 60, 45, 30 and 15 minutes; 20 and 90 are refused. 60.00001 is more than
	// two steps of single precision away from 60, so unlike 60.000001 it stays a different number
	// and is refused too.
	for (const char *refused : {"20", "90", "60.00001"}) {
		SCOPED_TRACE(refused);
		refuse_boil_time_then_take(refused);
	}
}

TEST(HopPrograms, RefusedBoilTimeTypedAheadKeepsItsOwnRow)
{
	TerminalSession session(program(weight));
	ASSERT_TRUE(session.wait_for_text(weight.prompts[0]));
	session.type("20 5 5 20\r");
	// Both checks below begin with these rows. The Enter was echoed on the first row, so the
	// cursor is still behind the last prompt when the notice comes, and the notice must start a
	// row of its own.
	const Rows typed_ahead =
		opening_rows(weight) +
		wrapped(weight.prompts[0] + "20 5 5 20",
			weight.prompts[1] + weight.prompts[2]) +
		Rows{weight.prompts[3], texts::refused_boil_time};
	expect_screen(session, typed_ahead + Rows{weight.prompts[3]});
	// This time Enter is typed at the prompt and its echo already ends the row, so the notice must
	// follow with no blank row between.
	session.type("x\r");
	expect_screen(session, typed_ahead + Rows{weight.prompts[3] + "x",
						  texts::not_a_number,
						  weight.prompts[3]});
	session.type("\x04");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
}

TEST(HopPrograms, NoticeKeepsItsOwnRowAfterLinesTypedAhead)
{
	// Four lines typed in one burst are echoed before the later prompts
	// show, so the notice for the last needs a line break of its own.
	TerminalSession session(program(ibu));
	ASSERT_TRUE(session.wait_for_text(ibu.prompts[0]));
	session.type("5\r1\r5\r20\r");
	// The four typed lines take a row each, with only the first behind a prompt. The second and
	// third prompts then share the rows after "20", and the fourth starts its own.
	expect_screen(session,
		      opening_rows(ibu) + Rows{ibu.prompts[0] + "5", "1", "5"} +
			      wrapped("20", ibu.prompts[1] + ibu.prompts[2]) +
			      Rows{ibu.prompts[3], texts::refused_boil_time,
				   ibu.prompts[3]});
	session.type("\x04");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
}

}  // namespace
