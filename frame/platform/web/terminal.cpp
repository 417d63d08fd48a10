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

// The next byte typed, or -1 if none comes within timeout_ms (negative:
// for ever).
EM_ASYNC_JS(int, web_key_byte, (int timeout_ms),
	    { return await Module['platform']['keyByte'](timeout_ms); });

namespace terminal {

struct SingleKeyMode::State {
	std::size_t echoed_ahead = static_cast<std::size_t>(web_single_keys(1));
};

SingleKeyMode::SingleKeyMode() : state_(std::make_unique<State>()) {}

SingleKeyMode::~SingleKeyMode() { web_single_keys(0); }

int SingleKeyMode::read_byte(int timeout_ms)
{
	return web_key_byte(timeout_ms);
}

std::int64_t SingleKeyMode::now_ms()
{
	return static_cast<std::int64_t>(emscripten_get_now());
}

std::size_t SingleKeyMode::echoed_ahead() const { return state_->echoed_ahead; }

int SingleKeyMode::failure() const { return 0; }

// Taken here, the keys left over do not go back to the next line.
void SingleKeyMode::drop_pending()
{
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
