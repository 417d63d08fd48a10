/*
 * Runs fgcalc in a terminal through whole passes answered "n" and compares the entire screen, from
 * the opening to the closing block. Each Pass holds the entries as typed and the figures expected
 * back, so the same strings are sent and looked for in the echo.
 */
#include "programs.h"
#include "screens.h"

namespace {

const ProgramTexts &fg = texts::fgcalc;

struct Pass {
	std::string starting, desired_abv;
	std::string abv_shown, final;
};

// The screen a whole pass leaves when it is answered "n".
Rows screen_after(const Pass &pass)
{
	return opening_rows(fg) + prompt_rows(fg.prompts[0], pass.starting) +
	       prompt_rows(fg.prompts[1], pass.desired_abv) +
	       Rows{
		       "",
		       "   The final gravity reading to have " +
			       pass.abv_shown + "% alcohol by volume",
		       "",
		       "   in your beer is * " + pass.final + " * ",
		       "",
		       question_row("n"),
		       "",
	       } +
	       closing_rows(fg);
}

void run_answered_no(const Pass &pass)
{
	TerminalSession session(program(fg));
	// A fatal failure inside run_pass returns only from run_pass; the wrapper ends this function
	// too.
	ASSERT_NO_FATAL_FAILURE(
		run_pass(session, {pass.starting, pass.desired_abv}, "n"));
	expect_screen(session, screen_after(pass));
	expect_exit(session, 0);
}

TEST(Fgcalc, WholePassesAnsweredNo)
{
	// The percentage is divided by about 131.25 and taken from the starting gravity: 5 gives
	// 0.038, and 1.050 becomes 1.012. Zero leaves the gravity as it was, and -5 raises 1.010 to
	// 1.048.
	const Pass passes[] = {
		{"1.050", "5", "5.00", "1.012"},
		{"1.048", "4.5", "4.50", "1.014"},
		{"1.065", "7.5", "7.50", "1.008"},
		{"1.040", "4", "4.00", "1.010"},
		{"1.050", "0", "0.00", "1.050"},
		{"1.010", "-5", "-5.00", "1.048"},
	};
	for (const Pass &pass : passes) {
		SCOPED_TRACE(pass.starting + " " + pass.desired_abv);
		run_answered_no(pass);
	}
}

}  // namespace
