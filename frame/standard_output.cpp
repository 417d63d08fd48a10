#include "standard_output.h"

#include <array>
#include <atomic>
#include <cstring>

#include "platform/descriptor.h"
#include "platform/process.h"

namespace {

// The most held back from a pipe or a file before it is written out: a
// batch of passes goes out in few large writes.
constexpr std::size_t capacity = 65536;

// A signal that ends the process writes out what is held first, so its
// handler reads size and error while the dialogue may be adding to the
// buffer: an append counts once its bytes are all in place.
static_assert(std::atomic<std::size_t>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

struct Output {
	Output();

	std::array<char, capacity> held;
	std::atomic<std::size_t> size = 0;
	bool terminal = is_terminal(standard_output_fd);
	std::atomic<int> error = 0;
};

std::atomic<Output *> ending_output = nullptr;

// What a signal finds held is dialogue finished before it came, as the
// passes before it are: it goes out before the process ends.
void write_held_at_end()
{
	Output *out = ending_output.load(std::memory_order_acquire);
	if (out && out->error.load(std::memory_order_relaxed) == 0)
		write_all(standard_output_fd,
			  {out->held.data(),
			   out->size.load(std::memory_order_acquire)});
}

Output::Output()
{
	ending_output.store(this, std::memory_order_release);
	set_ending_writer(write_held_at_end);
}

Output &output()
{
	static Output out;
	return out;
}

// After a failure nothing more is written. A signal meanwhile lets the
// write finish, as only it knows how much went out, and then ends the
// process with what is left held.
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
	HeldOutputInUse moving;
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
			HeldOutputInUse writing;
			write_out(out, text);
			return;
		}
	}
	std::memcpy(out.held.data() + out.size, text.data(), text.size());
	out.size.store(out.size + text.size(), std::memory_order_release);
	if (out.terminal)
		write_lines(out, text);
}

bool flush()
{
	Output &out = output();
	{
		HeldOutputInUse writing;
		write_out(out, {out.held.data(), out.size});
		out.size = 0;
	}
	return out.error == 0;
}

int first_error() { return output().error; }

}  // namespace standard_output
