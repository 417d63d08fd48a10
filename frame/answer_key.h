// The one-key answer at the terminal: where a key ends, whether it shows
// already, and what typed along with it or after it is dropped. The same
// rules and the same times on every platform, so that a key decodes
// alike everywhere.
#pragma once

#include <string>

#include "key_decoder.h"
#include "platform/terminal.h"

namespace answer_key {

// An escape sequence arrives in one burst; a pause this long after an
// Escape byte means the user pressed Escape alone. The bytes of one
// UTF-8 character are waited for as long.
constexpr int escape_timeout_ms = 50;

// A person types the rest of a word a key every 200 ms or faster; a pause
// this long means the answer's rest has all been typed. What follows the
// key is taken for it no longer than typing_limit_ms in all.
constexpr int typing_pause_ms = 300;
constexpr int typing_limit_ms = 1000;

// The answer that runs another pass, "yes" typed in full or in part.
bool is_yes(int code);

struct Answer {
	Key key;      // its echo empty when the terminal has shown it already
	int failure;  // the error code of a read that failed; 0 if none
	// Typed right after a yes: the next pass's entry as far as it has
	// come, with the CR or LF that ends it if that came too.
	std::string kept;
};

// Takes one whole key from bytes; a key the terminal echoed as it was
// typed ahead comes without its echo. Unless reading failed, the rest of
// the answer is taken and dropped as it is typed, until a pause of
// typing_pause_ms, typing_limit_ms or, at the latest, its Enter. After a
// key that ends the program that is everything (the "o" of "no", a late
// tail of a cursor key), and then whatever is pending. After a yes it is
// the rest of the word and its Enter: the first other byte that can be
// typed begins an entry, which is kept as far as it has come.
Answer take(terminal::KeyBytes &bytes);

}  // namespace answer_key
