#include "input_stream.h"

#include <cstring>

#include "descriptor.h"

namespace {

bool is_white_space(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
	       c == '\r';
}

}  // namespace

InputStream::InputStream(int fd) : fd_(fd), terminal_(::is_terminal(fd)) {}

// Reads more after what is held, first moving what is held to the front
// when the buffer's end is reached. Never waits at end of input.
bool InputStream::fill()
{
	if (ended_)
		return false;
	if (start_ == end_) {
		start_ = 0;
		end_ = 0;
	} else if (end_ == buffer_.size()) {
		std::memmove(buffer_.data(), buffer_.data() + start_,
			     buffered());
		end_ = buffered();
		start_ = 0;
	}
	if (before_wait_ && may_wait())
		before_wait_();
	bool got = terminal_ ? fill_from_terminal() : fill_from_stream();
	ended_ = !got;
	return got;
}

// Linux hands text typed during a single-key read to the next line read in
// one piece, so the terminal is read a byte at a time up to the line break.
// A line that Ctrl-D ended has no break: it ends where the bytes run out.
bool InputStream::fill_from_terminal()
{
	std::size_t before = end_;
	line_open_ = false;
	char c;
	while (end_ < buffer_.size() && read_some(fd_, &c, 1) == 1) {
		buffer_[end_++] = c;
		bool typed_before = typed_before_prompt_ > 0;
		if (typed_before)
			--typed_before_prompt_;
		if (c == '\n') {
			if (!typed_before)
				enter_echoed_ =
					enter_echoed_ || echoes_input(fd_);
			return true;
		}
		if (bytes_waiting(fd_) == 0)
			return true;
	}
	line_open_ = end_ == buffer_.size();
	return end_ > before;
}

// A terminal waits for the user; a stream only when it holds nothing yet,
// or cannot tell.
bool InputStream::may_wait() const
{
	return terminal_ || bytes_waiting(fd_) == 0;
}

bool InputStream::fill_from_stream()
{
	std::size_t n =
		read_some(fd_, buffer_.data() + end_, buffer_.size() - end_);
	end_ += n;
	return n > 0;
}

bool InputStream::skip_white_space()
{
	for (;;) {
		while (start_ < end_ && is_white_space(buffer_[start_]))
			++start_;
		if (start_ < end_)
			return true;
		if (!fill())
			return false;
	}
}

int InputStream::peek(std::size_t ahead)
{
	while (buffered() <= ahead)
		if (line_held() || !fill())
			return -1;
	return static_cast<unsigned char>(buffer_[start_ + ahead]);
}

void InputStream::take(std::size_t count)
{
	start_ += count < buffered() ? count : buffered();
}

HeldText InputStream::held()
{
	return {{buffer_.data() + start_, buffered()}, ended_ || line_held()};
}

void InputStream::discard_line()
{
	for (;;) {
		const void *end =
			std::memchr(buffer_.data() + start_, '\n', buffered());
		if (end) {
			start_ = static_cast<std::size_t>(
					 static_cast<const char *>(end) -
					 buffer_.data()) +
				 1;
			return;
		}
		start_ = end_;
		if (line_held() || !fill())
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
	static InputStream input(standard_input_fd);
	return input;
}
