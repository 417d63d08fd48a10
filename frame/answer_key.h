// The one-key answer at the terminal: where a key ends, whether it shows
// already, and what typed along with it is dropped. The same rules and
// the same times on every platform, so that a key decodes alike
// everywhere.
#pragma once

#include "key_decoder.h"
#include "platform/terminal.h"

namespace answer_key {

// An escape sequence arrives in one burst; a pause this long after an
// Escape byte means the user pressed Escape alone. The bytes of one
// UTF-8 character are waited for as long.
constexpr int escape_timeout_ms = 50;

// What a slow link delivers of a sequence after that pause comes within
// this much of the byte before it; the wait for it ends here in any case.
constexpr int quiet_ms = 100;
constexpr int drain_limit_ms = 500;

struct Answer {
	Key key;      // its echo empty when the terminal has shown it already
	int failure;  // the error code of a read that failed; 0 if none
};

// Takes one whole key from bytes; a key the terminal echoed as it was
// typed ahead comes without its echo. Unless reading failed, the rest of
// what was typed with it is dropped too (the "o" of "no" and its Enter):
// after a key that began with Escape or was cut short, first all that
// comes until bytes have been quiet for quiet_ms, or drain_limit_ms have
// passed.
Answer take(terminal::KeyBytes &bytes);

}  // namespace answer_key
