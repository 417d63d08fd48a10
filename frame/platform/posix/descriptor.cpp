/*
 * Reads and writes descriptors so that callers see a byte count or an error code: both loops retry
 * after EINTR and wait in poll after EAGAIN.
 */
#include "descriptor.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

void wait_until_ready(int fd, short events)
{
	struct pollfd ready = {fd, events, 0};
	// The result goes unused: if a signal cuts the wait short, the caller's loop simply tries
	// again.
	poll(&ready, 1, -1);
}

// A read that begins after the terminal hung up finds nothing, as at the
// end of input; the terminal itself then answers no more.
bool hung_up(int fd)
{
	struct termios mode;
	// A file or pipe fails with ENOTTY instead, so its end of input stays a plain end.
	return tcgetattr(fd, &mode) != 0 && errno == EIO;
}

}  // namespace

bool is_terminal(int fd) { return isatty(fd) == 1; }

bool echoes_input(int fd)
{
	struct termios mode;
	return tcgetattr(fd, &mode) == 0 &&
	       (mode.c_lflag & (ECHO | ECHONL)) != 0;
}

std::size_t bytes_waiting(int fd)
{
	int waiting = 0;
	if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting < 0)
		return 0;
	return static_cast<std::size_t>(waiting);
}

std::size_t read_some(int fd, char *into, std::size_t size, int &error)
{
	error = 0;
	for (;;) {
		ssize_t n = read(fd, into, size);
		if (n == 0 && hung_up(fd))
			error = EIO;
		if (n >= 0)
			return static_cast<std::size_t>(n);
		if (errno == EAGAIN)
			wait_until_ready(fd, POLLIN);
		else if (errno != EINTR) {
			error = errno;
			return 0;
		}
	}
}

int write_all(int fd, std::string_view text)
{
	while (!text.empty()) {
		// A short write is no failure: if 3 of 10 bytes go out, the next round offers the other 7.
		ssize_t n = write(fd, text.data(), text.size());
		if (n > 0)
			text.remove_prefix(static_cast<std::size_t>(n));
		else if (n < 0 && errno == EAGAIN)
			wait_until_ready(fd, POLLOUT);
		else if (n == 0 || errno != EINTR)
			return n == 0 ? EIO : errno;
	}
	return 0;
}
