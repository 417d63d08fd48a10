#include "console.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "input_stream.h"
#include "number_entry.h"
#include "standard_output.h"
#include "template.h"
#include "terminal.h"

namespace {

void write_out(std::string_view text) { standard_output::write(text); }

// The dialogue stays in order on screen whatever standard output is: it is
// written out before the terminal is touched and before any wait.
void flush_dialogue() { standard_output::flush(); }

}  // namespace

void clear_screen()
{
	flush_dialogue();
	if (terminal::can_clear())
		terminal::write("\x1b[H\x1b[2J");
}

void write_text(std::string_view text) { write_out(text); }

void write_line(std::string_view text)
{
	write_out(text);
	write_out("\n");
}

void write_formatted(std::string_view layout,
		     std::initializer_list<float> fields)
{
	write_out(expand_template(layout,
				  std::span(fields.begin(), fields.size()))
			  .text);
}

EntryOutcome read_number(float &field)
{
	InputStream &input = standard_input();
	// Before the prompt shows: what the terminal holds then was typed,
	// and echoed, before it.
	input.mark_prompt();
	flush_dialogue();
	if (!input.skip_white_space())
		return EntryOutcome::end_of_input;
	ScannedNumber number = scan_number(input.rest_of_line());
	input.consume(number.length);
	switch (number.outcome) {
	case NumberScan::stored:
		field = number.value;
		return EntryOutcome::stored;
	case NumberScan::out_of_range:
		return EntryOutcome::out_of_range;
	case NumberScan::not_a_number:
		break;
	}
	return EntryOutcome::not_a_number;
}

void discard_entry_line() { standard_input().discard_line(); }

bool entry_ended_row() { return standard_input().enter_echoed(); }

int read_answer_key()
{
	if (!terminal::present()) {
		flush_dialogue();
		InputStream &input = standard_input();
		if (!input.skip_white_space())
			return 0;
		int key = static_cast<unsigned char>(input.rest_of_line()[0]);
		input.consume(1);
		return key;
	}
	// Written out before single-key mode, which takes the keyboard's
	// signals away, so that output that cannot go out can still be
	// interrupted.
	flush_dialogue();
	Key key = terminal::read_key();
	terminal::write(key.echo);
	return key.code;
}

void end_program(int status)
{
	if (!standard_output::flush()) {
		std::fprintf(stderr, "%s: write error: %s\n",
			     program_invocation_short_name,
			     std::strerror(standard_output::first_error()));
		std::_Exit(1);
	}
	std::exit(status);
}
