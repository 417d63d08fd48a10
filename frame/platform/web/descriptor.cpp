#include "descriptor.h"

#include <cstdlib>
#include <emscripten.h>

// The page's terminal, or the pipes of a run in node, plays each standard
// stream; Module['platform'] is that player (web/platform.js).

EM_JS(int, web_is_terminal, (int fd),
      { return Module['platform']['isTerminal'](fd) ? 1 : 0; });

EM_JS(int, web_echoes, (int fd),
      { return Module['platform']['echoes'](fd) ? 1 : 0; });

EM_JS(int, web_waiting, (int fd),
      { return Module['platform']['waiting'](fd); });

// A number instead of bytes is the signal that the keyboard sent while the
// read waited.
EM_ASYNC_JS(int, web_read, (int fd, char *into, int size), {
	const got = await Module['platform']['read'](fd, size);
	if (typeof got == 'number')
		return -got;
	HEAPU8.set(got, into);
	return got.length;
});

EM_JS(void, web_write, (int fd, const char *text, int size),
      { Module['platform']['write'](fd, HEAPU8.slice(text, text + size)); });

namespace {

// The largest piece handed across at once, well within an int.
constexpr std::size_t piece = 1 << 20;

int piece_size(std::size_t size)
{
	return static_cast<int>(size < piece ? size : piece);
}

}  // namespace

bool is_terminal(int fd) { return web_is_terminal(fd) == 1; }

bool echoes_input(int fd) { return web_echoes(fd) == 1; }

std::size_t bytes_waiting(int fd)
{
	int waiting = web_waiting(fd);
	return waiting > 0 ? static_cast<std::size_t>(waiting) : 0;
}

// Ctrl-C or Ctrl-\ at a line read ends the process as the signal would,
// with nothing more written.
std::size_t read_some(int fd, char *into, std::size_t size, int &error)
{
	error = 0;  // the page's streams do not fail
	int n = web_read(fd, into, piece_size(size));
	if (n < 0)
		std::_Exit(128 - n);
	return static_cast<std::size_t>(n);
}

int write_all(int fd, std::string_view text)
{
	while (!text.empty()) {
		int n = piece_size(text.size());
		web_write(fd, text.data(), n);
		text.remove_prefix(static_cast<std::size_t>(n));
	}
	return 0;
}
