/*
 * Runs whole passes of abvcalc in a terminal and compares the final screen, results included, with
 * one built from the program's texts and the figures in each Pass.
 */
#include "programs.h"
#include "screens.h"

namespace {

const ProgramTexts &abv = texts::abvcalc;

struct Pass {
	std::string starting, final;
	std::string by_volume, by_weight;
};

// The screen a whole pass leaves when it is answered "n".
Rows screen_after(const Pass &pass)
{
	return opening_rows(abv) + prompt_rows(abv.prompts[0], pass.starting) +
	       prompt_rows(abv.prompts[1], pass.final) +
	       Rows{
		       "",
		       "   Your beer has * " + pass.by_volume + " * percent alcohol by volume ",
		       "",
		       "   Your beer has * " + pass.by_weight + " * percent alcohol by weight",
		       "",
		       question_row("n"),
		       "",
	       } +
	       closing_rows(abv);
}

void run_answered_no(const Pass &pass)
{
	TerminalSession session(program(abv));
	// Without this wrapper a fatal failure inside run_pass would end only run_pass, and the checks
	// below would go on.
	ASSERT_NO_FATAL_FAILURE(
		run_pass(session, {pass.starting, pass.final}, "n"));
	expect_screen(session, screen_after(pass));
	expect_exit(session, 0);
}

TEST(Abvcalc, WholePassesAnsweredNo)
{
	// A final gravity above the starting one is accepted and gives negative figures; equal ones
	// give 0.00 without a minus sign.
	const Pass passes[] = {
		{"1.050", "1.010", "5.25", "4.20"},
		// by_weight is held as 2.0999979 before it is scaled: 2.62,
		// not the 2.63 of decimal arithmetic.
		{"1.030", "1.010", "2.62", "2.10"},
		{"1.060", "1.015", "5.91", "4.72"},
		{"1.040", "1.050", "-1.31", "-1.05"},
		{"1.050", "1.050", "0.00", "0.00"},
	};
	for (const Pass &pass : passes) {
		SCOPED_TRACE(pass.starting + " " + pass.final);
		run_answered_no(pass);
	}
}

}  // namespace
