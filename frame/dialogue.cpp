/*
 * Alternates passes and the question until the answer is no yes or an entry meets the end of
 * input; both lead to the closing block.
 */
#include "dialogue.h"

#include "console.h"
#include "entry.h"

namespace {

void run_pass(const Calculator &calculator)
{
	write_line("\n");
	for (std::string_view line : calculator.opening_lines)
		write_line(line);
	calculator.body();
}

bool another_pass(const Calculator &calculator)
{
	write_text(calculator.question);
	// Without a terminal, end of input gives 0 here, which declines without throwing.
	int key = read_answer_key();
	write_line("\n");
	return answered_yes(key);
}

void write_closing_block(const Calculator &calculator)
{
	write_line(calculator.closing_title);
	write_line(" Free calculators for extract brewers");
	write_line(" March 1995");
}

}  // namespace

void run_dialogue(const Calculator &calculator)
{
	clear_screen();
	try {
		for (;;) {
			run_pass(calculator);
			if (!another_pass(calculator))
				break;
			clear_screen();
		}
	} catch (const InputEnded &) {
		// The input ended at a prompt, so this leaves its row.
		write_text("\n");
	}
	write_closing_block(calculator);
	end_program(0);
}
