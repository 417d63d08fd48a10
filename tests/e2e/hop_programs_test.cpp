/*
 * Drives the two hop programs in a terminal and compares whole screens, chiefly to see that a
 * refused boil time is asked for again while the entries before it stand. Entries go in one at a
 * time, several on a line or several lines in a burst, because the echo then lands in different
 * places among the prompts and the expected rows differ.
 */
#include "programs.h"
#include "screens.h"

namespace {

const ProgramTexts &ibu = texts::ibucalc;
const ProgramTexts &weight = texts::hopweight;

const std::string ibu_result = "       Your IBU is * ";

// Rows of prompts shown after a burst of typed entries: the later prompts
// follow on one row without waiting, and wrap where the row ends.
Rows wrapped(const std::string &typed, const std::string &joined)
{
	Rows rows;
	rows.push_back(typed);
	// Cuts the joined prompts at the terminal's width: if that were 80, 100 characters would give
	// rows of 80 and 20. An exact multiple adds no empty row.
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
	// A failed ASSERT returns only from the helper it stands in, so without this wrapper the test
	// would go on after a failed entry.
	ASSERT_NO_FATAL_FAILURE(
		type_entries(session, {"5", "1", "5", refused}));
	ASSERT_TRUE(session.wait_for_text(texts::refused_boil_time));
	expect_screen(session,
		      opening_rows(ibu) +
			      entry_rows(ibu, {"5", "1", "5", refused}) +
			      Rows{texts::refused_boil_time, ibu.prompts[3]});
	// Near 60, 32-bit floats lie about 0.0000038 apart, so 60.000001 rounds to 60 itself and must
	// be taken, while 60.00001, one of the refused entries, rounds to a neighbour.
	session.type("60.000001\r");
	ASSERT_TRUE(session.wait_for_text(texts::question));
	EXPECT_EQ(rows_starting(session.screen(), ibu_result),
		  Rows{ibu_result + "20.15 * if you boil 1.00 oz"});
	session.type("n");
	expect_exit(session, 0);
}

TEST(HopPrograms, BoilTimeWithoutAUtilizationIsAskedAgain)
{
	for (const char *refused : {"20", "90", "60.00001"}) {
		SCOPED_TRACE(refused);
		refuse_boil_time_then_take(refused);
	}
}

TEST(HopPrograms, RefusedBoilTimeTypedAheadKeepsItsOwnRow)
{
	TerminalSession session(program(weight));
	ASSERT_TRUE(session.wait_for_text(weight.prompts[0]));
	// Only the last 20 is refused; the first answers another prompt and is taken.
	session.type("20 5 5 20\r");
	const Rows typed_ahead =
		opening_rows(weight) +
		wrapped(weight.prompts[0] + "20 5 5 20",
			weight.prompts[1] + weight.prompts[2]) +
		Rows{weight.prompts[3], texts::refused_boil_time};
	expect_screen(session, typed_ahead + Rows{weight.prompts[3]});
	session.type("x\r");
	expect_screen(session, typed_ahead + Rows{weight.prompts[3] + "x",
						  texts::not_a_number,
						  weight.prompts[3]});
	// Ctrl-D on an empty line ends the input, which counts as a normal ending: the date is shown
	// and the status is 0.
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
