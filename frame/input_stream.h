// Standard input as the entries read it, through a buffer of fixed size:
// a stream is read in pieces and only as far as an entry needs, a terminal
// a line at a time and never a byte past the end of the line, so that keys
// typed ahead for the terminal's single-key reads stay with the terminal.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "number_entry.h"

// Why standard input cannot be read on.
enum class InputFailure {
	read_error,  // a read failed; the error is its code
	utf16,       // the input begins with a UTF-16 byte-order mark
};

// The number reader takes its characters straight from the buffer.
class InputStream final : public NumberSource {
public:
	explicit InputStream(int fd);

	bool is_terminal() const { return terminal_; }

	// Has hook called before every read that may wait.
	void before_wait(void (*hook)()) { before_wait_ = hook; }

	// Has hook called when the input cannot be read on; should it
	// return, the input ends there.
	void on_failure(void (*hook)(InputFailure failure, int error))
	{
		on_failure_ = hook;
	}

	// Skips white space, line breaks included. False at end of input.
	bool skip_white_space();

	// The byte ahead places past the next one (ahead <= max_lookahead),
	// or -1 if input ends first. On a terminal the end of the line typed
	// so far ends what peek sees, as no more can be typed on that line.
	int peek(std::size_t ahead) override;

	// Takes count bytes that peek has shown.
	void take(std::size_t count) override;

	// The bytes in the buffer; all there is once input or the
	// terminal's line has ended.
	HeldText held() override;

	// Drops the rest of the current row and its row end, reading what it
	// drops in pieces. A stream's row ends with LF, CR LF or a lone CR;
	// a terminal's with the LF that ends its line.
	void discard_line();

	// Notes that a prompt is about to show: what the terminal already
	// holds was typed, and echoed, before it.
	void mark_prompt();

	// Puts typed in front of what is held, as the start of the terminal's
	// next line: bytes the terminal did not echo, as they were read in
	// single-key mode.
	void put_back(std::string_view typed);

	// What was put back and has not been shown yet; it shows once, after
	// the next prompt, and counts as echoed there.
	std::string_view unshown();

	// True when, since the last prompt showed, the terminal echoed an
	// Enter the user typed, leaving the cursor at the start of a fresh row.
	bool enter_echoed() const { return enter_echoed_; }

private:
	bool fill();
	bool may_wait() const;
	bool read_more();
	bool fill_from_terminal(int &error);
	bool fill_from_stream(int &error);
	bool skip_byte_order_mark();
	void drop_lf_of_cr_lf();
	bool fail(InputFailure failure, int error);
	std::size_t buffered() const { return end_ - start_; }
	bool line_held() const { return terminal_ && !line_open_; }

	int fd_;
	bool terminal_;
	bool ended_ = false;
	bool start_seen_ = false;  // the first bytes have been looked at
	bool line_open_ = false;   // the terminal's line goes on past end_
	bool enter_echoed_ = false;
	bool lf_may_follow_ = false;  // a row ended with the last byte, a CR
	std::size_t typed_before_prompt_ = 0;  // bytes still in the terminal
	std::string_view unshown_;             // in the buffer, at its start
	void (*before_wait_)() = nullptr;
	void (*on_failure_)(InputFailure, int) = nullptr;
	// Larger than the longest line a terminal takes in canonical mode.
	std::array<char, 8192> buffer_;
	std::size_t start_ = 0;
	std::size_t end_ = 0;
};

// The process's standard input.
InputStream &standard_input();
