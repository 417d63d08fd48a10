#include "input_stream.h"

#include <cstring>
#include <string_view>

#include "platform/descriptor.h"

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16_marks[] = {"\xFF\xFE", "\xFE\xFF"};

// True while the bytes so far may yet grow into a byte-order mark.
bool may_become_mark(std::string_view head)
{
	auto grows_into = [head](std::string_view mark) {
		return head.size() < mark.size() && mark.starts_with(head);
	};
	return grows_into(utf8_mark) || grows_into(utf16_marks[0]) ||
	       grows_into(utf16_marks[1]);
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
	bool got = read_more();
	if (got && !start_seen_)
		got = skip_byte_order_mark();
	if (got && lf_may_follow_)
		drop_lf_of_cr_lf();
	if (!got)
		ended_ = true;
	return got;
}

bool InputStream::read_more()
{
	int error = 0;
	bool got =
		terminal_ ? fill_from_terminal(error) : fill_from_stream(error);
	if (error != 0)
		return fail(InputFailure::read_error, error);
	return got;
}

// A file saved by some editors begins with a UTF-8 byte-order mark, which
// is no text; only there is it one. A UTF-16 file would refuse every
// entry, so it is said at once. The first bytes are read until they show
// which it is.
bool InputStream::skip_byte_order_mark()
{
	start_seen_ = true;
	bool more = true;
	while (more && may_become_mark({buffer_.data(), end_}))
		more = read_more();
	std::string_view head(buffer_.data(), end_);
	if (head.starts_with(utf8_mark))
		start_ = utf8_mark.size();
	for (std::string_view mark : utf16_marks)
		if (head.starts_with(mark))
			return fail(InputFailure::utf16, 0);
	if (!more)
		ended_ = true;
	return buffered() > 0 || more;
}

bool InputStream::fail(InputFailure failure, int error)
{
	if (on_failure_)
		on_failure_(failure, error);
	return false;
}

// Linux hands text typed during a single-key read to the next line read in
// one piece, so the terminal is read a byte at a time up to the line break.
// A line that Ctrl-D ended has no break: it ends where the bytes run out.
bool InputStream::fill_from_terminal(int &error)
{
	std::size_t before = end_;
	line_open_ = false;
	char c;
	while (end_ < buffer_.size() && read_some(fd_, &c, 1, error) == 1) {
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

bool InputStream::fill_from_stream(int &error)
{
	std::size_t n = read_some(fd_, buffer_.data() + end_,
				  buffer_.size() - end_, error);
	end_ += n;
	return n > 0;
}

bool InputStream::skip_white_space()
{
	for (;;) {
		while (start_ < end_ && is_entry_white_space(buffer_[start_]))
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

// A stream's rows end with LF, CR LF or, as old Mac files have them, CR
// alone; a terminal's line ends where the terminal ends it, with LF.
void InputStream::discard_line()
{
	std::string_view row_ends = terminal_ ? "\n" : "\r\n";
	for (;;) {
		std::size_t end = std::string_view(buffer_.data(), end_)
					  .find_first_of(row_ends, start_);
		if (end != std::string_view::npos) {
			start_ = end + 1;
			if (buffer_[end] == '\r')
				drop_lf_of_cr_lf();
			return;
		}
		start_ = end_;
		if (line_held() || !fill())
			return;
	}
}

// A CR and the LF after it end one row, even when the LF comes only with
// the next read.
void InputStream::drop_lf_of_cr_lf()
{
	lf_may_follow_ = start_ == end_;
	if (!lf_may_follow_ && buffer_[start_] == '\n')
		++start_;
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
