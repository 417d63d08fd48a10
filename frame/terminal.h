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

// Holds the terminal, while it lives, in single-key mode: no line editing,
// no echo and no signals, so Ctrl-C arrives as code 3. Input typed ahead
// is kept. The user's settings come back when it ends and on a signal
// that ends the process. Only for use when present().
class SingleKeyMode {
public:
	SingleKeyMode();
	~SingleKeyMode();
	SingleKeyMode(const SingleKeyMode &) = delete;
	SingleKeyMode &operator=(const SingleKeyMode &) = delete;

private:
	bool active_;
};

// Waits for one keystroke, while a SingleKeyMode is held. A cursor or
// function key is read whole and gives code 0; a lone Escape gives 27.
Key read_key();

}  // namespace terminal
