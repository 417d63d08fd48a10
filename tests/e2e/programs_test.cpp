// Whole passes of every calculator in the terminal, answered "n": each
// program's example pass from the table of texts, and passes whose
// figures round, go below zero or come to nothing.
#include "programs.h"
#include "screens.h"

namespace {

struct Pass {
	const ProgramTexts *program;
	std::vector<std::string> entries;
	std::vector<std::string> figures;
};

// The screen a whole pass leaves when it is answered "n".
Rows screen_after(const Pass &pass)
{
	const ProgramTexts &texts = *pass.program;
	return opening_rows(texts) + entry_rows(texts, pass.entries) +
	       result_rows(texts, pass.figures) +
	       Rows{"", question_row("n"), ""} + closing_rows(texts);
}

void run_answered_no(const Pass &pass)
{
	TerminalSession session(program(*pass.program));
	ASSERT_NO_FATAL_FAILURE(run_pass(session, pass.entries, "n"));
	expect_screen(session, screen_after(pass));
	expect_exit(session, 0);
}

std::string described(const Pass &pass)
{
	std::string text = pass.program->name;
	for (const std::string &entry : pass.entries)
		text += " " + entry;
	return text;
}

TEST(Programs, ExamplePassAnsweredNo)
{
	for (const ProgramTexts *texts : texts::all) {
		Pass pass{texts, texts->example_entries,
			  texts->example_figures};
		SCOPED_TRACE(described(pass));
		run_answered_no(pass);
	}
}

TEST(Programs, WholePassesAnsweredNo)
{
	const Pass passes[] = {
		// by_weight is held as 2.0999979 before it is scaled: 2.62,
		// not the 2.63 of decimal arithmetic.
		{&texts::abvcalc, {"1.030", "1.010"}, {"2.62", "2.10"}},
		{&texts::abvcalc, {"1.060", "1.015"}, {"5.91", "4.72"}},
		{&texts::abvcalc, {"1.040", "1.050"}, {"-1.31", "-1.05"}},
		{&texts::abvcalc, {"1.050", "1.050"}, {"0.00", "0.00"}},
		{&texts::fgcalc, {"1.048", "4.5"}, {"4.50", "1.014"}},
		{&texts::fgcalc, {"1.065", "7.5"}, {"7.50", "1.008"}},
		{&texts::fgcalc, {"1.040", "4"}, {"4.00", "1.010"}},
		{&texts::fgcalc, {"1.050", "0"}, {"0.00", "1.050"}},
		{&texts::fgcalc, {"1.010", "-5"}, {"-5.00", "1.048"}},
		{&texts::ibucalc,
		 {"5", "2", "6.5", "45"},
		 {"46.57", "2.00", "6.50", "45.00"}},
		{&texts::ibucalc,
		 {"2", "1", "5", "30"},
		 {"26.12", "1.00", "5.00", "30.00"}},
		{&texts::ibucalc,
		 {"5", "1", "5", "15"},
		 {"5.22", "1.00", "5.00", "15.00"}},
		{&texts::ibucalc,
		 {"5", "1", "5", "60.000001"},
		 {"20.15", "1.00", "5.00", "60.00"}},
		{&texts::hopweight,
		 {"30", "5", "6.5", "45"},
		 {"1.29", "6.50", "45.00", "30.0"}},
		{&texts::hopweight,
		 {"40", "5", "4.5", "30"},
		 {"4.25", "4.50", "30.00", "40.0"}},
		{&texts::hopweight,
		 {"25", "5", "5.5", "15"},
		 {"4.35", "5.50", "15.00", "25.0"}},
		{&texts::hopweight,
		 {"0", "5", "5", "60"},
		 {"0.00", "5.00", "60.00", "0.0"}},
	};
	for (const Pass &pass : passes) {
		SCOPED_TRACE(described(pass));
		run_answered_no(pass);
	}
}

}  // namespace
