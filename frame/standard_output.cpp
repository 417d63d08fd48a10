#include "standard_output.h"

#include <string>

#include "descriptor.h"

namespace {

// The most held back from a pipe or a file before it is written out.
constexpr std::size_t capacity = 4096;

struct Output {
	std::string held;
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

}  // namespace

namespace standard_output {

void write(std::string_view text)
{
	Output &out = output();
	if (out.held.size() + text.size() > capacity) {
		flush();
		if (text.size() > capacity) {
			write_out(out, text);
			return;
		}
	}
	out.held.append(text);
	// Line by line on a terminal, as stdio does: what follows the last
	// line break, such as a prompt, goes out only when the wait for its
	// entry begins, so that what is typed at it comes after that moment.
	std::size_t end = out.held.rfind('\n');
	if (out.terminal && end != std::string::npos) {
		write_out(out, std::string_view(out.held).substr(0, end + 1));
		out.held.erase(0, end + 1);
	}
}

bool flush()
{
	Output &out = output();
	write_out(out, out.held);
	out.held.clear();
	return out.error == 0;
}

int first_error() { return output().error; }

}  // namespace standard_output
