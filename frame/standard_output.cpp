#include "standard_output.h"

#include <cerrno>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// The most held back from a pipe or a file before it is written out.
constexpr std::size_t capacity = 4096;

struct Output {
	std::string held;
	bool terminal = isatty(STDOUT_FILENO) == 1;
	int error = 0;
};

Output &output()
{
	static Output out;
	return out;
}

// Writes all of text, waiting whenever a non-blocking descriptor is
// full. After a failure nothing more is written.
void write_all(Output &out, std::string_view text)
{
	while (!text.empty() && out.error == 0) {
		ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
		if (n > 0) {
			text.remove_prefix(static_cast<std::size_t>(n));
		} else if (n < 0 && errno == EAGAIN) {
			struct pollfd ready = {STDOUT_FILENO, POLLOUT, 0};
			poll(&ready, 1, -1);
		} else if (n == 0 || errno != EINTR) {
			out.error = n == 0 ? EIO : errno;
		}
	}
}

}  // namespace

namespace standard_output {

void write(std::string_view text)
{
	Output &out = output();
	if (out.held.size() + text.size() > capacity) {
		flush();
		if (text.size() > capacity) {
			write_all(out, text);
			return;
		}
	}
	out.held.append(text);
	// Line by line on a terminal, as stdio does: what follows the last
	// line break, such as a prompt, goes out only when the wait for its
	// entry begins, so that what is typed at it comes after that moment.
	std::size_t end = out.held.rfind('\n');
	if (out.terminal && end != std::string::npos) {
		write_all(out, std::string_view(out.held).substr(0, end + 1));
		out.held.erase(0, end + 1);
	}
}

bool flush()
{
	Output &out = output();
	write_all(out, out.held);
	out.held.clear();
	return out.error == 0;
}

int first_error() { return output().error; }

}  // namespace standard_output
