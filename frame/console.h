// The console operations through which every program talks to the brewer.
// The dialogue goes to standard output; the screen clearing and the echo
// of the answer key go to the terminal itself. A write to standard output
// that fails (at the next flush or entry), a read of standard input or of
// the terminal that fails, and UTF-16 input each end the process at once
// with status 1 and the reason on standard error.
#pragma once

#include <initializer_list>
#include <string_view>

// Clears the terminal and homes the cursor; nothing without a terminal.
void clear_screen();

// Writes text unchanged.
void write_text(std::string_view text);

// Writes text and one line break.
void write_line(std::string_view text);

// Writes a result template with its "%.Nf" conversions filled in order.
void write_formatted(std::string_view layout,
		     std::initializer_list<float> fields);

enum class EntryOutcome {
	stored,
	not_a_number,  // nothing taken; the offending text is still unread
	out_of_range,  // the number was taken but nothing stored
	end_of_input,
};

// Reads the next number from standard input into field, leaving the rest
// of the line unread. The field changes only when the outcome is stored.
EntryOutcome read_number(float &field);

// Drops what is left of the current input line, its line break included.
void discard_entry_line();

// True when the user pressed Enter after the last entry's prompt showed,
// so that the cursor stands at the start of a fresh row.
bool cursor_at_row_start();

// Ends the process with status once the dialogue is written out. If
// standard output could not take it (closed, or a full disk), says so on
// standard error and ends with status 1 instead: no silent success.
[[noreturn]] void end_program(int status);

// Writes out the dialogue held so far, then message on standard error, and
// ends the process with status at once: no closing block follows.
[[noreturn]] void end_with_message(std::string_view message, int status);

// Waits for one key at the terminal, echoes it if it shows a character,
// and returns its code; the rest of the last entry's row and whatever is
// typed along with the key are dropped. Without a terminal, the next
// character of standard input that is not white space answers; end of
// input answers 0.
int read_answer_key();

// True when key, as read_answer_key gave it, asks for another pass.
bool answered_yes(int key);
