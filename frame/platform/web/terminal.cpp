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

namespace {

// An escape sequence arrives in one burst; a pause this long after an
// Escape byte means the user pressed Escape alone.
constexpr int escape_timeout_ms = 50;

}  // namespace

namespace terminal {

struct SingleKeyMode::State {
	int read_byte(int timeout_ms);

	int echoed_ahead = web_single_keys(1);
	bool echoed = false;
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

int SingleKeyMode::first_byte() { return state_->read_byte(-1); }

int SingleKeyMode::next_byte() { return state_->read_byte(escape_timeout_ms); }

bool SingleKeyMode::echoed() const { return state_->echoed; }

bool present() { return web_terminal_present() == 1; }

void clear() { web_clear(); }

void write(std::string_view text)
{
	if (present())
		web_echo(text.data(), static_cast<int>(text.size()));
}

}  // namespace terminal
