#include "standard_output.h"

#include <array>
#include <cstring>

#include "platform/descriptor.h"

namespace {

// The most held back from a pipe or a file before it is written out: a
// batch of passes goes out in few large writes.
constexpr std::size_t capacity = 65536;

struct Output {
	std::array<char, capacity> held;
	std::size_t size = 0;
	bool terminal = is_terminal(standard_output_fd);
	int error = 0;
};

Output &output()
{
	static Output out;
	return out;
}

// After a failure nothing more is written.
void write_out(Output &out, std::string_view text)
{
	if (out.error == 0)
		out.error = write_all(standard_output_fd, text);
}

// Line by line on a terminal, as stdio does: what follows the last line
// break, such as a prompt, goes out only when the wait for its entry
// begins, so that what is typed at it comes after that moment. What was
// held before text has no line break, so only text is searched.
void write_lines(Output &out, std::string_view text)
{
	std::size_t end = text.rfind('\n');
	if (end == std::string_view::npos)
		return;
	std::size_t rest = text.size() - end - 1;
	write_out(out, {out.held.data(), out.size - rest});
	std::memmove(out.held.data(), out.held.data() + out.size - rest, rest);
	out.size = rest;
}

}  // namespace

namespace standard_output {

void write(std::string_view text)
{
	Output &out = output();
	if (out.size + text.size() > capacity) {
		flush();
		if (text.size() > capacity) {
			write_out(out, text);
			return;
		}
	}
	std::memcpy(out.held.data() + out.size, text.data(), text.size());
	out.size += text.size();
	if (out.terminal)
		write_lines(out, text);
}

bool flush()
{
	Output &out = output();
	write_out(out, {out.held.data(), out.size});
	out.size = 0;
	return out.error == 0;
}

int first_error() { return output().error; }

}  // namespace standard_output
