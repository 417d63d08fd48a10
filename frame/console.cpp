#include "console.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string>

#include "answer_key.h"
#include "input_stream.h"
#include "number_entry.h"
#include "platform/descriptor.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "standard_output.h"
#include "template.h"

namespace {

void write_out(std::string_view text) { standard_output::write(text); }

// Says why the program cannot go on and ends it with status 1. On a
// terminal the cursor may stand after a prompt or an echoed key, so the
// message starts a row of its own.
[[noreturn]] void end_with_failure(std::string_view why)
{
	std::string message = is_terminal(standard_error_fd) ? "\n" : "";
	message += program_name();
	message += ": ";
	message += why;
	message += "\n";
	end_with_message(message, 1);
}

[[noreturn]] void end_with_write_error()
{
	end_with_failure("write error: " +
			 error_text(standard_output::first_error()));
}

// Once a write has failed, nothing more reaches the brewer, so going on
// would only eat input, for ever if it has no end.
void stop_if_output_failed()
{
	if (standard_output::first_error() != 0)
		end_with_write_error();
}

// The dialogue stays in order on screen whatever standard output is: it is
// written out before the terminal is touched and before any wait.
void flush_dialogue()
{
	standard_output::flush();
	stop_if_output_failed();
}

// Input that cannot be read is no end of input: taking it for one would
// close the dialogue as if all were well.
[[noreturn]] void input_failed(InputFailure failure, int error)
{
	if (failure == InputFailure::utf16)
		end_with_failure("standard input is UTF-16; save it as UTF-8 "
				 "or ASCII");
	end_with_failure("read error: " + error_text(error));
}

// Standard input for entries and answers. A stream may hold many entries
// ahead, so the dialogue is written out only when a read may wait: a
// co-process at the other end of a pipe sees each prompt it must answer.
InputStream &entry_input()
{
	InputStream &input = standard_input();
	input.before_wait(flush_dialogue);
	input.on_failure(input_failed);
	return input;
}

// Shows the prompt that write_text has put out, in this order. Written:
// standard output holds it, as on a terminal it holds what follows the
// last line break. Marked: what the terminal holds at this moment was
// typed, and echoed, before the prompt showed. Flushed: on a terminal it
// goes out now, before the wait; through a pipe or a file it goes out
// only when the read may wait, so that entries typed ahead do not cost a
// write each.
void show_prompt(InputStream &input)
{
	input.mark_prompt();
	if (input.is_terminal()) {
		flush_dialogue();
		terminal::write(input.unshown());
	}
}

// Without a terminal the next character of standard input that is not
// white space answers; end of input answers 0.
int answer_from_input()
{
	InputStream &input = entry_input();
	if (!input.skip_white_space())
		return 0;
	int key = input.peek(0);
	input.take(1);
	return key;
}

}  // namespace

// With no terminal there is nothing to clear, and the dialogue may stay
// held for a larger write.
void clear_screen()
{
	if (!terminal::present())
		return;
	flush_dialogue();
	terminal::clear();
}

void write_text(std::string_view text) { write_out(text); }

void write_line(std::string_view text)
{
	write_out(text);
	write_out("\n");
}

// The templates are the programs' own lines, far shorter than this.
void write_formatted(std::string_view layout,
		     std::initializer_list<float> fields)
{
	std::array<char, 1024> text;
	ExpandedTemplate expanded = expand_template(
		layout, std::span(fields.begin(), fields.size()), text);
	write_out({text.data(), expanded.length});
}

EntryOutcome read_number(float &field)
{
	stop_if_output_failed();
	InputStream &input = entry_input();
	show_prompt(input);
	if (!input.skip_white_space())
		return EntryOutcome::end_of_input;
	ScannedNumber number = take_number(input);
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

void discard_entry_line() { entry_input().discard_line(); }

bool cursor_at_row_start() { return entry_input().enter_echoed(); }

int read_answer_key()
{
	stop_if_output_failed();
	if (!terminal::present())
		return answer_from_input();
	// Written out before single-key mode, which takes the keyboard's
	// signals away, so that output that cannot go out can still be
	// interrupted.
	flush_dialogue();
	// The rest of the last entry's row would greet the next pass with a
	// notice: the passes share nothing.
	InputStream &input = entry_input();
	if (input.is_terminal())
		input.discard_line();
	// The mode is given back before a failed read ends the program.
	answer_key::Answer answer;
	{
		terminal::SingleKeyMode keys;
		answer = answer_key::take(keys);
	}
	if (answer.failure != 0)
		input_failed(InputFailure::read_error, answer.failure);
	terminal::write(answer.key.echo);
	if (input.is_terminal())
		input.put_back(answer.kept);
	return answer.key.code;
}

bool answered_yes(int key) { return answer_key::is_yes(key); }

void end_program(int status)
{
	if (!standard_output::flush())
		end_with_write_error();
	std::exit(status);
}

void end_with_message(std::string_view message, int status)
{
	standard_output::flush();
	write_all(standard_error_fd, message);
	terminal::hold_window_for_key();
	std::_Exit(status);
}
