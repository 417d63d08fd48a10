#include "terminal.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// An escape sequence arrives in one burst; a pause this long after an
// Escape byte means the user pressed Escape alone.
constexpr int escape_timeout_ms = 50;

int open_terminal()
{
	int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
	if (fd < 0 || fd > STDERR_FILENO)
		return fd;
	// A closed standard stream must stay closed rather than become the
	// terminal, so the terminal is kept above the three standard numbers.
	int high = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
	close(fd);
	return high;
}

int terminal_fd()
{
	static int fd = open_terminal();
	return fd;
}

void write_all(int fd, std::string_view text)
{
	while (!text.empty()) {
		ssize_t n = ::write(fd, text.data(), text.size());
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return;
		text.remove_prefix(static_cast<std::size_t>(n));
	}
}

// State shared with the signal handler, set before the handler is armed.
int raw_fd = -1;
struct termios saved_mode;

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int signal_count = sizeof ending_signals / sizeof ending_signals[0];
struct sigaction previous_handlers[signal_count];

void restore_and_reraise(int signo)
{
	tcsetattr(raw_fd, TCSANOW, &saved_mode);
	signal(signo, SIG_DFL);
	raise(signo);  // delivered, with its default effect, on return
}

// Reads one byte; -1 at end of input, on error or after the timeout.
int read_byte(int fd, int timeout_ms)
{
	for (;;) {
		struct pollfd ready = {fd, POLLIN, 0};
		int polled = poll(&ready, 1, timeout_ms);
		if (polled < 0 && errno == EINTR)
			continue;
		if (polled <= 0)
			return -1;
		unsigned char byte;
		ssize_t n = read(fd, &byte, 1);
		if (n < 0 && (errno == EINTR || errno == EAGAIN))
			continue;
		return n == 1 ? byte : -1;
	}
}

// Swallows the rest of a sequence that began with Escape and a byte.
void skip_escape_sequence(int fd, int introducer)
{
	if (introducer == 'O') {  // SS3: one final byte
		read_byte(fd, escape_timeout_ms);
		return;
	}
	if (introducer != '[')  // Alt with a key: nothing more
		return;
	for (;;) {  // CSI: parameters, then a final byte in @ to ~
		int byte = read_byte(fd, escape_timeout_ms);
		if (byte < 0 || (byte >= 0x40 && byte <= 0x7e))
			return;
	}
}

int utf8_continuations(int lead)
{
	if (lead >= 0xc2 && lead <= 0xdf)
		return 1;
	if (lead >= 0xe0 && lead <= 0xef)
		return 2;
	if (lead >= 0xf0 && lead <= 0xf4)
		return 3;
	return -1;
}

// A key whose first byte is not ASCII: one UTF-8 character, read whole.
terminal::Key read_utf8_key(int fd, int lead)
{
	int more = utf8_continuations(lead);
	if (more < 0)
		return {0, {}};
	terminal::Key key{0, std::string(1, static_cast<char>(lead))};
	int code = lead & (0x3f >> more);
	for (int i = 0; i < more; ++i) {
		int byte = read_byte(fd, escape_timeout_ms);
		if (byte < 0 || (byte & 0xc0) != 0x80)
			return {0, {}};
		key.text.push_back(static_cast<char>(byte));
		code = code << 6 | (byte & 0x3f);
	}
	key.code = code;
	return key;
}

}  // namespace

namespace terminal {

bool present() { return terminal_fd() >= 0; }

void write(std::string_view text)
{
	if (present())
		write_all(terminal_fd(), text);
}

SingleKeyMode::SingleKeyMode()
{
	int fd = terminal_fd();
	active_ = tcgetattr(fd, &saved_mode) == 0;
	if (!active_)
		return;
	raw_fd = fd;
	struct sigaction handler = {};
	handler.sa_handler = restore_and_reraise;
	sigemptyset(&handler.sa_mask);
	for (int i = 0; i < signal_count; ++i)
		sigaction(ending_signals[i], &handler, &previous_handlers[i]);

	struct termios raw = saved_mode;
	// Without IXON and IEXTEN, Ctrl-S and Ctrl-V are keys like any other
	// rather than flow control and a quoting prefix.
	raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
	raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
	raw.c_cc[VMIN] = 1;
	raw.c_cc[VTIME] = 0;
	// TCSANOW, not TCSAFLUSH: keys typed ahead must survive.
	tcsetattr(fd, TCSANOW, &raw);
}

SingleKeyMode::~SingleKeyMode()
{
	if (!active_)
		return;
	tcsetattr(raw_fd, TCSANOW, &saved_mode);
	for (int i = 0; i < signal_count; ++i)
		sigaction(ending_signals[i], &previous_handlers[i], nullptr);
}

Key read_key()
{
	int fd = terminal_fd();
	int byte = read_byte(fd, -1);
	if (byte < 0)  // the terminal hung up: no key will come
		return {0, {}};
	if (byte == 0x1b) {
		int next = read_byte(fd, escape_timeout_ms);
		if (next < 0)
			return {27, {}};
		skip_escape_sequence(fd, next);
		return {0, {}};
	}
	if (byte >= 0x80)
		return read_utf8_key(fd, byte);
	if (byte < 0x20 || byte == 0x7f)
		return {byte, {}};
	return {byte, std::string(1, static_cast<char>(byte))};
}

}  // namespace terminal
