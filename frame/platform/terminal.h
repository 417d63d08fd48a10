// The controlling terminal, reached directly rather than through the
// standard streams: screen control, and one keystroke at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace terminal {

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

// A wait for a byte that ends only when one comes or reading fails.
constexpr int wait_forever = -1;

// The bytes typed at the terminal while single-key mode is in force, as
// the frame takes one key from them.
class KeyBytes {
public:
	// The next byte typed, waiting for it at most timeout_ms, or for
	// ever with wait_forever; -1 when none came in time or reading
	// failed. A wait of 0 takes only a byte already there.
	virtual int read_byte(int timeout_ms) = 0;

	// A clock that only moves forward, in milliseconds, by which the
	// waits are measured.
	virtual std::int64_t now_ms() = 0;

	// How many bytes, waiting when single-key mode was last taken, the
	// terminal had echoed as they were typed: the first ones read after.
	virtual std::size_t echoed_ahead() const = 0;

	// The error code of a read that failed; 0 if none.
	virtual int failure() const = 0;

	// Drops what has been typed and not read yet.
	virtual void drop_pending() = 0;

protected:
	~KeyBytes() = default;
};

// Single-key mode for as long as it lives: no line editing, no echo and
// no signals from the keyboard, so Ctrl-C arrives as byte 3. Keys typed
// ahead are kept. The user's settings are read as they are when the mode
// is taken in the foreground, and again after every stop; they come back
// when it ends and whenever the process stops or a signal ends it, and
// are never set from the background. Only for use when present().
class SingleKeyMode final : public KeyBytes {
public:
	SingleKeyMode();
	~SingleKeyMode();
	SingleKeyMode(const SingleKeyMode &) = delete;
	SingleKeyMode &operator=(const SingleKeyMode &) = delete;

	int read_byte(int timeout_ms) override;
	std::int64_t now_ms() override;
	std::size_t echoed_ahead() const override;
	int failure() const override;
	void drop_pending() override;

private:
	struct State;
	std::unique_ptr<State> state_;
};

}  // namespace terminal
