#include "input_stream.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::size_t chunk = 4096;

bool is_white_space(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
	       c == '\r';
}

bool echoes_enter(int fd)
{
	struct termios mode;
	return tcgetattr(fd, &mode) == 0 &&
	       (mode.c_lflag & (ECHO | ECHONL)) != 0;
}

// Bytes the terminal holds for reading now; 0 if it cannot tell.
std::size_t bytes_waiting(int fd)
{
	int waiting = 0;
	if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting < 0)
		return 0;
	return static_cast<std::size_t>(waiting);
}

// One read(2), retried on interruption and waited out on a non-blocking
// descriptor. Returns bytes read, 0 at end of input or on error.
std::size_t read_some(int fd, char *into, std::size_t size)
{
	for (;;) {
		ssize_t n = read(fd, into, size);
		if (n >= 0)
			return static_cast<std::size_t>(n);
		if (errno == EAGAIN) {
			struct pollfd ready = {fd, POLLIN, 0};
			poll(&ready, 1, -1);
		} else if (errno != EINTR) {
			return 0;
		}
	}
}

}  // namespace

InputStream::InputStream(int fd) : fd_(fd), terminal_(isatty(fd) == 1) {}

bool InputStream::fill()
{
	if (ended_)
		return false;
	if (start_ == buffer_.size()) {
		buffer_.clear();
		start_ = 0;
	}
	bool got = terminal_ ? fill_from_terminal() : fill_from_stream();
	ended_ = !got;
	return got;
}

// Linux hands text typed during a single-key read to the next line read in
// one piece, so the terminal is read a byte at a time up to the line break.
// A line that Ctrl-D ended has no break: it ends where the bytes run out.
bool InputStream::fill_from_terminal()
{
	std::size_t before = buffer_.size();
	char c;
	while (read_some(fd_, &c, 1) == 1) {
		buffer_.push_back(c);
		bool typed_before = typed_before_prompt_ > 0;
		if (typed_before)
			--typed_before_prompt_;
		if (c == '\n') {
			if (!typed_before)
				enter_echoed_ = enter_echoed_ || echoes_enter(fd_);
			break;
		}
		if (bytes_waiting(fd_) == 0)
			break;
	}
	return buffer_.size() > before;
}

bool InputStream::fill_from_stream()
{
	std::size_t before = buffer_.size();
	buffer_.resize(before + chunk);
	std::size_t n = read_some(fd_, buffer_.data() + before, chunk);
	buffer_.resize(before + n);
	return n > 0;
}

bool InputStream::skip_white_space()
{
	for (;;) {
		while (start_ < buffer_.size() &&
		       is_white_space(buffer_[start_]))
			++start_;
		if (start_ < buffer_.size())
			return true;
		if (!fill())
			return false;
	}
}

// A terminal's buffer always holds whole lines, so only a stream is read
// further in search of a line's end.
std::string_view InputStream::rest_of_line()
{
	std::size_t scanned = 0;  // from start_, so that fill() may move it
	std::size_t end;
	while ((end = buffer_.find('\n', start_ + scanned)) ==
	       std::string::npos) {
		scanned = buffered();
		if (terminal_ || !fill())
			break;
	}
	if (end == std::string::npos)
		end = buffer_.size();
	return std::string_view(buffer_).substr(start_, end - start_);
}

void InputStream::consume(std::size_t count)
{
	start_ += count < buffered() ? count : buffered();
}

void InputStream::discard_line()
{
	for (;;) {
		std::size_t end = buffer_.find('\n', start_);
		if (end != std::string::npos) {
			start_ = end + 1;
			return;
		}
		start_ = buffer_.size();  // lets fill() reuse the buffer
		if (terminal_ || !fill())
			return;
	}
}

void InputStream::mark_prompt()
{
	enter_echoed_ = false;
	typed_before_prompt_ = terminal_ ? bytes_waiting(fd_) : 0;
}

InputStream &standard_input()
{
	static InputStream input(STDIN_FILENO);
	return input;
}
