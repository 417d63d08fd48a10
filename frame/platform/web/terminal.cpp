#include "terminal.h"

#include <emscripten.h>

// The page's terminal, reached past the standard streams: its screen, and
// its keys one at a time.

EM_JS(int, web_terminal_present, (),
      { return Module['platform']['terminal'] ? 1 : 0; });

EM_JS(void, web_clear, (), { Module['platform']['clear'](); });

EM_JS(void, web_echo, (const char *text, int size),
      { Module['platform']['echo'](HEAPU8.slice(text, text + size)); });

// Returns how many bytes already typed, and echoed, the keys begin with.
EM_JS(int, web_single_keys, (int on),
      { return Module['platform']['singleKeys'](on != 0); });

// The next byte typed, or -1 if none comes within timeout_ms (-1: for
// ever).
EM_ASYNC_JS(int, web_key_byte, (int timeout_ms),
	    { return await Module['platform']['keyByte'](timeout_ms); });

namespace terminal {

struct SingleKeyMode::State {
	int read_byte(int timeout_ms);

	int echoed_ahead = web_single_keys(1);
	bool echoed = false;
	bool sequence = false;  // the key began with Escape or was cut short
};

int SingleKeyMode::State::read_byte(int timeout_ms)
{
	int byte = web_key_byte(timeout_ms);
	if (byte >= 0 && echoed_ahead > 0) {
		--echoed_ahead;
		echoed = true;
	}
	return byte;
}

SingleKeyMode::SingleKeyMode() : state_(std::make_unique<State>()) {}

SingleKeyMode::~SingleKeyMode() { web_single_keys(0); }

int SingleKeyMode::first_byte()
{
	int byte = state_->read_byte(-1);
	state_->sequence = byte == 0x1b;
	return byte;
}

int SingleKeyMode::next_byte()
{
	int byte = state_->read_byte(terminal::escape_timeout_ms);
	if (byte < 0)
		state_->sequence = true;
	return byte;
}

bool SingleKeyMode::echoed() const { return state_->echoed; }

int SingleKeyMode::failure() const { return 0; }

// Taken here, the keys left over do not go back to the next line.
void SingleKeyMode::drop_rest()
{
	if (state_->sequence) {
		double limit = emscripten_get_now() + terminal::drain_limit_ms;
		for (double left = terminal::drain_limit_ms; left > 0;
		     left = limit - emscripten_get_now())
			if (web_key_byte(static_cast<int>(
				    left < terminal::quiet_ms
					    ? left
					    : terminal::quiet_ms)) < 0)
				break;
	}
	while (web_key_byte(0) >= 0)
		;
}

bool present() { return web_terminal_present() == 1; }

void clear() { web_clear(); }

// The page stays when the program ends.
void hold_window_for_key() {}

void write(std::string_view text)
{
	if (present())
		web_echo(text.data(), static_cast<int>(text.size()));
}

}  // namespace terminal
