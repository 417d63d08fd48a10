// The controlling terminal, reached directly rather than through the
// standard streams: screen control, and one keystroke at a time.
#pragma once

#include <memory>
#include <string_view>

#include "key_decoder.h"

namespace terminal {

// An escape sequence arrives in one burst; a pause this long after an
// Escape byte means the user pressed Escape alone. The same on every
// platform, so that a key decodes alike everywhere.
constexpr int escape_timeout_ms = 50;

// What a slow link delivers of a sequence after that pause comes within
// this much of the byte before it; the wait for it ends here in any case.
constexpr int quiet_ms = 100;
constexpr int drain_limit_ms = 500;

// True when the process has a terminal to talk to.
bool present();

// Clears the screen and homes the cursor; nothing when there is no
// terminal or it takes no control sequences (TERM=dumb and the like).
void clear();

// Writes text straight to the terminal; nothing when there is none.
void write(std::string_view text);

// Before an ending other than the closing block: where the console
// closes with the program, waits for a key so its last lines can be read.
void hold_window_for_key();

// Single-key mode for as long as it lives: no line editing, no echo and
// no signals from the keyboard, so Ctrl-C arrives as byte 3. Keys typed
// ahead are kept. The user's settings are read as they are when the mode
// is taken in the foreground, and again after every stop; they come back
// when it ends and whenever the process stops or a signal ends it, and
// are never set from the background. Only for use when present().
class SingleKeyMode final : public ByteSource {
public:
	SingleKeyMode();
	~SingleKeyMode();
	SingleKeyMode(const SingleKeyMode &) = delete;
	SingleKeyMode &operator=(const SingleKeyMode &) = delete;

	int first_byte() override;
	int next_byte() override;

	// True when a byte taken was echoed by the terminal itself, typed
	// before the mode was taken.
	bool echoed() const;

	// The error code of a read of the terminal that failed; 0 if none.
	int failure() const;

	// Drops what the terminal holds past the key taken; after a key that
	// began with Escape or was cut short, first what follows it until the
	// terminal has been quiet for a moment.
	void drop_rest();

private:
	struct State;
	std::unique_ptr<State> state_;
};

}  // namespace terminal
