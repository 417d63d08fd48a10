// The controlling terminal, reached directly rather than through the
// standard streams: screen control, and one keystroke at a time.
#pragma once

#include <string>
#include <string_view>

namespace terminal {

// True when the process has a controlling terminal to talk to.
bool present();

// Writes text straight to the terminal; nothing when there is none.
void write(std::string_view text);

struct Key {
	int code;          // 0 for a key that sends an escape sequence
	std::string text;  // what the key shows when echoed; empty if nothing
};

// Waits for one keystroke without line editing and without signals, so
// Ctrl-C arrives as code 3. A cursor or function key is read whole and
// gives code 0; a lone Escape gives 27. Input typed ahead is kept, and the
// terminal's settings are restored on return and on a terminating signal.
// Only for use when present().
Key read_key();

} // namespace terminal
