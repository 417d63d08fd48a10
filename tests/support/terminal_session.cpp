#include "terminal_session.h"

#include "launch.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

TerminalSession::TerminalSession(const std::string &program)
{
	struct winsize size = {rows, columns, 0, 0};
	if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
		throw std::runtime_error("openpty failed");
	tcgetattr(slave_, &initial_mode_);
	int errors[2];
	if (pipe2(errors, O_CLOEXEC) != 0)
		throw std::runtime_error("pipe failed");
	child_ = fork();
	if (child_ == 0) {
		close(master_);
		login_tty(slave_);
		dup2(errors[1], STDERR_FILENO);
		exec_program(program);
	}
	close(errors[1]);
	error_pipe_ = errors[0];
	fcntl(master_, F_SETFD, FD_CLOEXEC);
	fcntl(slave_, F_SETFD, FD_CLOEXEC);

	vt_ = vterm_new(rows, columns);
	vterm_set_utf8(vt_, 1);
	VTermScreen *screen = vterm_obtain_screen(vt_);
	vterm_screen_reset(screen, 1);
}

TerminalSession::~TerminalSession()
{
	if (status_ == -1 && child_ > 0) {
		kill(child_, SIGKILL);
		waitpid(child_, nullptr, 0);
	}
	vterm_free(vt_);
	close(master_);
	close(slave_);
	close(error_pipe_);
}

void TerminalSession::type(std::string_view keys)
{
	while (!keys.empty()) {
		ssize_t n = write(master_, keys.data(), keys.size());
		if (n <= 0)
			throw std::runtime_error("typing failed");
		keys.remove_prefix(static_cast<std::size_t>(n));
	}
}

void TerminalSession::pump(int timeout_ms)
{
	struct pollfd sources[2] = {{master_, POLLIN, 0},
				    {error_pipe_, POLLIN, 0}};
	if (poll(sources, 2, timeout_ms) <= 0)
		return;
	char chunk[4096];
	if (sources[0].revents & POLLIN) {
		ssize_t n = read(master_, chunk, sizeof chunk);
		if (n > 0)
			vterm_input_write(vt_, chunk,
					  static_cast<std::size_t>(n));
	}
	if (sources[1].revents & (POLLIN | POLLHUP)) {
		ssize_t n = read(error_pipe_, chunk, sizeof chunk);
		if (n > 0)
			errors_.append(chunk, static_cast<std::size_t>(n));
	}
}

Rows TerminalSession::screen() const
{
	VTermScreen *screen = vterm_obtain_screen(vt_);
	Rows result;
	for (int row = 0; row < rows; ++row) {
		char text[columns * 4 + 1];
		VTermRect rect = {row, row + 1, 0, columns};
		std::size_t n = vterm_screen_get_text(screen, text,
						      sizeof text - 1, rect);
		result.emplace_back(text, n);
	}
	return result;
}

bool TerminalSession::wait_until(const std::function<bool(const Rows &)> &ready,
				 std::chrono::milliseconds timeout)
{
	auto deadline = std::chrono::steady_clock::now() + timeout;
	while (!ready(screen())) {
		if (std::chrono::steady_clock::now() >= deadline)
			return false;
		pump(20);
	}
	return true;
}

bool TerminalSession::wait_for_text(std::string_view text)
{
	return wait_until([text](const Rows &screen) {
		for (const std::string &row : screen)
			if (row.find(text) != std::string::npos)
				return true;
		return false;
	});
}

int TerminalSession::wait_exit(std::chrono::milliseconds timeout)
{
	auto deadline = std::chrono::steady_clock::now() + timeout;
	while (status_ == -1) {
		int status;
		if (waitpid(child_, &status, WNOHANG) == child_)
			status_ = status;
		else if (std::chrono::steady_clock::now() >= deadline)
			return -1;
		pump(status_ == -1 ? 20 : 0);
	}
	// Render what the program wrote just before it ended.
	struct pollfd pending[2] = {{master_, POLLIN, 0},
				    {error_pipe_, POLLIN, 0}};
	while (poll(pending, 2, 50) > 0 &&
	       ((pending[0].revents | pending[1].revents) & POLLIN))
		pump(0);
	return status_;
}

struct termios TerminalSession::current_mode() const
{
	struct termios mode {};
	tcgetattr(slave_, &mode);
	return mode;
}

std::string TerminalSession::unread_input()
{
	struct termios mode = current_mode(), draining = mode;
	draining.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
	draining.c_cc[VMIN] = 0;
	draining.c_cc[VTIME] = 0;
	tcsetattr(slave_, TCSANOW, &draining);
	std::string left;
	char chunk[256];
	ssize_t n;
	while ((n = read(slave_, chunk, sizeof chunk)) > 0)
		left.append(chunk, static_cast<std::size_t>(n));
	tcsetattr(slave_, TCSANOW, &mode);
	return left;
}

Rows whole_screen(Rows top)
{
	top.resize(TerminalSession::rows);
	return top;
}

std::string show(const Rows &screen)
{
	std::string text;
	for (std::size_t i = 0; i < screen.size(); ++i) {
		char number[24];
		std::snprintf(number, sizeof number, "%2zu|", i + 1);
		text += number + screen[i] + "\n";
	}
	return text;
}

bool same_mode(const struct termios &a, const struct termios &b)
{
	return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
	       a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] &&
	       a.c_cc[VTIME] == b.c_cc[VTIME];
}
