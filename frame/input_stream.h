// Standard input as the entries read it: whole lines from a terminal,
// never a byte past the end of the line, so that keys typed ahead for the
// terminal's single-key reads stay with the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class InputStream {
public:
	explicit InputStream(int fd);

	// Skips white space, line breaks included. False at end of input.
	bool skip_white_space();

	// The rest of the current line, without its line break.
	std::string_view rest_of_line();

	void consume(std::size_t count);

	// Drops the rest of the current line and its line break.
	void discard_line();

	// Notes that a prompt is about to show: what the terminal already
	// holds was typed, and echoed, before it.
	void mark_prompt();

	// True when, since the last prompt showed, the terminal echoed an
	// Enter the user typed, leaving the cursor at the start of a fresh row.
	bool enter_echoed() const { return enter_echoed_; }

private:
	bool fill();
	bool fill_from_terminal();
	bool fill_from_stream();
	std::size_t buffered() const { return buffer_.size() - start_; }

	int fd_;
	bool terminal_;
	bool ended_ = false;
	bool enter_echoed_ = false;
	std::size_t typed_before_prompt_ = 0;  // bytes still in the terminal
	std::string buffer_;
	std::size_t start_ = 0;
};

// The process's standard input.
InputStream &standard_input();
