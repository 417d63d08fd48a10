#include "terminal_session.h"

#include "launch.h"
#include "proc_field.h"
#include "screens.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <initializer_list>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <utmp.h>
#include <vterm.h>

namespace {

// Where the shell-like parent keeps what it hands on, once the terminal
// is its standard streams and the error pipe is standard error.
constexpr int status_fd = 3;
constexpr int input_fd = 4;
constexpr int output_fd = 5;
constexpr int companion_input_fd = 6;

// Puts each descriptor at its number, wherever they all were; nothing
// for a missing one.
void place(std::initializer_list<std::pair<int, int>> moves)
{
	// All are first copied to 100 or above, so that no dup2 overwrites one still to be moved. With
	// status at 4 and input at 3, a direct move of status to 3 would lose the input.
	std::vector<std::pair<int, int>> lifted;
	for (auto [fd, number] : moves)
		if (fd >= 0)
			lifted.emplace_back(fcntl(fd, F_DUPFD, 100), number);
	for (auto [fd, number] : lifted)
		dup2(fd, number);
}

[[noreturn]] void start_program(const std::string &program,
				const SessionSetup &setup)
{
	// The shell makes the same call for the job, so the group exists whichever of the two runs
	// first.
	setpgid(0, 0);
	if (!setup.background) {
		// As a shell's child does, before it may yet be in front.
		sigset_t ttou, old;
		// tcsetpgrp from a background group raises SIGTTOU, which would stop the process right
		// here. The old mask is restored so that the program does not inherit the block.
		sigemptyset(&ttou);
		sigaddset(&ttou, SIGTTOU);
		sigprocmask(SIG_BLOCK, &ttou, &old);
		tcsetpgrp(STDIN_FILENO, getpid());
		sigprocmask(SIG_SETMASK, &old, nullptr);
	}
	// The flag belongs to the open terminal, not to one descriptor, so standard output and the
	// test's slave_ share it. It is set before a pipe may replace standard input.
	if (setup.nonblocking)
		fcntl(STDIN_FILENO, F_SETFL,
		      fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
	// Must come before the input pipe takes over standard input, which is still the terminal here.
	if (setup.errors_to_terminal)
		dup2(STDIN_FILENO, STDERR_FILENO);
	if (setup.input)
		dup2(input_fd, STDIN_FILENO);
	if (setup.output_to_pipe)
		dup2(output_fd, STDOUT_FILENO);
	if (setup.output_closed)
		close(STDOUT_FILENO);
	close_range(status_fd, ~0U, 0);
	setenv("TERM", setup.term.c_str(), 1);
	// Ignored signals stay ignored through exec, so the program starts with them so.
	for (int signo : setup.ignored_signals)
		signal(signo, SIG_IGN);
	// The signals that dump core do so in tests without leaving one.
	struct rlimit no_core = {0, 0};
	setrlimit(RLIMIT_CORE, &no_core);
	exec_program(program);
	_exit(127);
}

void report(int status)
{
	// A pipe takes so small a write whole, so a handler that interrupts the main loop cannot mix
	// its report into another.
	ssize_t n = write(status_fd, &status, sizeof status);
	if (n != sizeof status)
		_exit(1);
}

// Told apart from a wait status, which is never negative.
constexpr int done = -2;

// Global because a signal handler is given nothing but the signal number.
pid_t the_job = -1;

// What fg does: the job gets the terminal and is continued.
void job_to_foreground(int)
{
	// The terminal is handed over before SIGCONT, so that the job is already in front when it
	// wakes.
	tcsetpgrp(STDIN_FILENO, the_job);
	kill(-the_job, SIGCONT);
	report(done);
}

// What a shell does when its job stops: it takes the terminal back.
void shell_to_foreground(int)
{
	tcsetpgrp(STDIN_FILENO, getpgrp());
	report(done);
}

const std::string *the_program = nullptr;

// A second job, in the foreground, with its input from the pipe kept for
// it.
void start_companion(int)
{
	pid_t companion = fork();
	if (companion == 0) {
		// The fork happens inside a handler, where SIGURG is blocked, and a mask passes through
		// exec; the companion must start with none.
		sigset_t none;
		sigemptyset(&none);
		sigprocmask(SIG_SETMASK, &none, nullptr);
		// The shell ignores this signal and SIGTTOU, and the companion would inherit that.
		signal(SIGHUP, SIG_DFL);
		setpgid(0, 0);
		tcsetpgrp(STDIN_FILENO, getpid());  // SIGTTOU is ignored
		signal(SIGTTOU, SIG_DFL);
		dup2(companion_input_fd, STDIN_FILENO);
		close_range(status_fd, ~0U, 0);
		exec_program(*the_program);
	}
	setpgid(companion, companion);
	report(done);
}

void on_signal(int signo, void (*handler)(int))
{
	struct sigaction action = {};
	action.sa_handler = handler;
	// Lets the shell's waitpid go on after a handler has run.
	action.sa_flags = SA_RESTART;
	sigemptyset(&action.sa_mask);
	sigaction(signo, &action, nullptr);
}

// The parent of the program, in the program's session as a shell is:
// it holds the terminal, so that the program is a job that can stop
// and be continued, and tells the test each change of the job's state.
[[noreturn]] void run_shell(const std::string &program,
			    const SessionSetup &setup, int slave, int errors,
			    int status, int input, int output,
			    int companion_input)
{
	// Makes a new session with slave as its controlling terminal and as all three standard
	// streams; standard error is then replaced by the pipe.
	login_tty(slave);
	dup2(errors, STDERR_FILENO);
	place({{status, status_fd},
	       {input, input_fd},
	       {output, output_fd},
	       {companion_input, companion_input_fd}});
	// Drops the copies place made at 100 and above and whatever else was inherited up there, such
	// as pipe ends that would hide an end of file.
	close_range(companion_input_fd + 1, ~0U, 0);
	pid_t job = fork();
	if (job == 0)
		start_program(program, setup);
	setpgid(job, job);
	the_job = job;
	// A hang-up is for the job to meet; the test still wants its end.
	signal(SIGHUP, SIG_IGN);
	// Set after the fork, or the job would start with it ignored. The shell needs it to call
	// tcsetpgrp from the background without being stopped.
	signal(SIGTTOU, SIG_IGN);
	on_signal(SIGUSR1, job_to_foreground);
	on_signal(SIGUSR2, shell_to_foreground);
	the_program = &program;
	on_signal(SIGURG, start_companion);
	close(input_fd);
	close(output_fd);
	// Sent once the handlers are in place: when the constructor has read the pid, a request signal
	// can no longer kill the shell.
	report(job);
	// The shell stays while any job does, as the terminal's session ends
	// with it; only the first job's changes are told.
	for (;;) {
		int state;
		pid_t who = waitpid(-1, &state, WUNTRACED | WCONTINUED);
		if (who < 0 && errno == EINTR)
			continue;
		// No children are left, so the shell's work is over.
		if (who < 0)
			_exit(0);
		if (who == job)
			report(state);
	}
}

}  // namespace

TerminalSession::TerminalSession(const std::string &program,
				 const SessionSetup &setup)
{
	struct winsize size = {rows, columns, 0, 0};
	if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
		throw std::runtime_error("openpty failed");
	fcntl(master_, F_SETFD, FD_CLOEXEC);
	fcntl(slave_, F_SETFD, FD_CLOEXEC);
	// Taken before the program exists, so it is the mode from before any change the program makes.
	tcgetattr(slave_, &initial_mode_);
	int errors[2], statuses[2];
	int input[2] = {-1, -1}, output[2] = {-1, -1}, companion[2] = {-1, -1};
	if (pipe2(errors, O_CLOEXEC) != 0 || pipe2(statuses, O_CLOEXEC) != 0)
		throw std::runtime_error("pipe failed");
	if (setup.input) {
		// The whole text is written before anyone reads, so it must fit in the pipe's buffer or
		// this write would block.
		if (pipe2(input, O_CLOEXEC) != 0 ||
		    write(input[1], setup.input->data(), setup.input->size()) !=
			    static_cast<ssize_t>(setup.input->size()))
			throw std::runtime_error("input pipe failed");
		// With the writing end closed, the program meets the end of input after the text.
		close(input[1]);
	}
	if (setup.companion_input) {
		const std::string &text = *setup.companion_input;
		if (pipe2(companion, O_CLOEXEC) != 0 ||
		    write(companion[1], text.data(), text.size()) !=
			    static_cast<ssize_t>(text.size()))
			throw std::runtime_error("companion pipe failed");
		close(companion[1]);
	}
	if (setup.output_to_pipe && pipe2(output, O_CLOEXEC) != 0)
		throw std::runtime_error("output pipe failed");
	shell_ = fork();
	if (shell_ == 0)
		run_shell(program, setup, slave_, errors[1], statuses[1],
			  input[0], output[1], companion[0]);
	close(errors[1]);
	close(statuses[1]);
	if (input[0] >= 0)
		close(input[0]);
	if (companion[0] >= 0)
		close(companion[0]);
	if (output[1] >= 0)
		close(output[1]);
	error_pipe_ = errors[0];
	status_pipe_ = statuses[0];
	output_pipe_ = output[0];
	// Waits for the shell's first report, the job's pid, which comes ahead of any status.
	if (read(status_pipe_, &child_, sizeof child_) != sizeof child_)
		throw std::runtime_error("the job did not start");

	vt_ = vterm_new(rows, columns);
	vterm_set_utf8(vt_, 1);
	VTermScreen *screen = vterm_obtain_screen(vt_);
	vterm_screen_reset(screen, 1);
}

TerminalSession::~TerminalSession()
{
	// The shell leaves only when it has no children, so job and companion are killed before it is
	// waited for. A job whose status is known is already reaped, and its pid may belong to another
	// process.
	if (status_ == -1 && child_ > 0)
		kill(child_, SIGKILL);
	if (companion_ > 0)
		kill(companion_, SIGKILL);
	if (shell_ > 0)
		waitpid(shell_, nullptr, 0);
	vterm_free(vt_);
	close(master_);
	close(slave_);
	close(error_pipe_);
	close(status_pipe_);
	if (output_pipe_ >= 0)
		close(output_pipe_);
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

void TerminalSession::read_statuses()
{
	char chunk[64];
	ssize_t n = read(status_pipe_, chunk, sizeof chunk);
	if (n > 0)
		status_bytes_.append(chunk, static_cast<std::size_t>(n));
	int state;
	// A read may end inside an int; the odd bytes stay in status_bytes_ for the next call.
	while (status_bytes_.size() >= sizeof state) {
		status_bytes_.copy(reinterpret_cast<char *>(&state),
				   sizeof state);
		status_bytes_.erase(0, sizeof state);
		// Checked first, as the mark is not a wait status and the macros below must not see it.
		if (state == done)
			++done_;
		else if (WIFSTOPPED(state)) {
			stopped_ = true;
			++stops_;
		} else if (WIFCONTINUED(state)) {
			// stops_ is left as it is, so that wait_stopped_after can tell a new stop from an
			// earlier one.
			stopped_ = false;
		} else {
			status_ = state;
		}
	}
}

void TerminalSession::pump(int timeout_ms)
{
	struct pollfd sources[3] = {{master_, POLLIN, 0},
				    {error_pipe_, POLLIN, 0},
				    {status_pipe_, POLLIN, 0}};
	if (poll(sources, 3, timeout_ms) <= 0)
		return;
	char chunk[4096];
	if (sources[0].revents & POLLIN) {
		ssize_t n = read(master_, chunk, sizeof chunk);
		if (n > 0) {
			vterm_input_write(vt_, chunk,
					  static_cast<std::size_t>(n));
			output_.append(chunk, static_cast<std::size_t>(n));
		}
	}
	// A hang-up without data is let through as well; read then returns 0 and nothing is added.
	if (sources[1].revents & (POLLIN | POLLHUP)) {
		ssize_t n = read(error_pipe_, chunk, sizeof chunk);
		if (n > 0)
			errors_.append(chunk, static_cast<std::size_t>(n));
	}
	if (sources[2].revents & POLLIN)
		read_statuses();
}

Rows TerminalSession::screen() const
{
	VTermScreen *screen = vterm_obtain_screen(vt_);
	Rows result;
	for (int row = 0; row < rows; ++row) {
		// Room for four bytes a column, the longest UTF-8 form of one code point.
		char text[columns * 4 + 1];
		VTermRect rect = {row, row + 1, 0, columns};
		std::size_t n = vterm_screen_get_text(screen, text,
						      sizeof text - 1, rect);
		result.emplace_back(text, n);
	}
	return result;
}

testing::AssertionResult
TerminalSession::timed_out(std::string_view waiting_for) const
{
	return testing::AssertionFailure()
	       << "timed out waiting for " << waiting_for << "; the screen:\n"
	       << show(screen());
}

bool TerminalSession::wait_out(const std::function<bool()> &ready,
			       std::chrono::milliseconds timeout)
{
	auto deadline = std::chrono::steady_clock::now() + timeout;
	while (!ready()) {
		if (std::chrono::steady_clock::now() >= deadline)
			return false;
		pump(20);
	}
	return true;
}

testing::AssertionResult TerminalSession::wait_for_text(std::string_view text)
{
	std::string quoted = "\"";
	quoted.append(text);
	quoted += '"';
	return wait_until(
		[text](const Rows &screen) { return shows(screen, text); },
		default_timeout, quoted);
}

// Asleep with no typed byte left for it: on Linux, once it has been awake
// to read, a calculator blocked in whatever comes next.
bool TerminalSession::asleep_with_input_read() const
{
	int waiting = -1;
	return ioctl(slave_, FIONREAD, &waiting) == 0 && waiting == 0 &&
	       process_state(child_) == 'S';
}

// A calculator blocked reading the terminal with nothing typed for it.
// Under Wine the process started is not the one that reads, so there
// only an end counts.
bool TerminalSession::waits_for_nothing_typed() const
{
#ifdef WINDOWS_PROGRAM_DIR
	return false;
#else
	return asleep_with_input_read();
#endif
}

testing::AssertionResult
TerminalSession::wait_until(const std::function<bool(const Rows &)> &ready,
			    std::chrono::milliseconds timeout,
			    std::string_view what)
{
	using std::chrono::milliseconds;
	// Ten times a calculator's longest pause of its own (the quiet it
	// waits for after an answer), and long enough for the kernel to hand
	// typed keys on to a reader on a loaded machine.
	constexpr milliseconds quiet{1000};
	// What an ended program wrote last is here at once on Linux; Wine's
	// console may write it a little later.
#ifdef WINDOWS_PROGRAM_DIR
	constexpr milliseconds after_end = quiet;
#else
	constexpr milliseconds after_end{200};
#endif
	auto deadline = std::chrono::steady_clock::now() + timeout;
	auto still_since = std::chrono::steady_clock::now();
	std::size_t written = output_.size();
	Rows last = screen();
	while (!ready(last)) {
		auto now = std::chrono::steady_clock::now();
		if (now >= deadline)
			return timed_out(what);
		bool ended = status_ != -1;
		// Output to a pipe the test holds may be blocked there, and the
		// program then waits out its ending's bound, asleep.
		bool settled = companion_ == -1 &&
			       (ended || (output_pipe_ == -1 &&
					  waits_for_nothing_typed()));
		if (!settled || output_.size() != written) {
			still_since = now;
		} else if (now - still_since >= (ended ? after_end : quiet)) {
			testing::AssertionResult failure =
				testing::AssertionFailure();
			if (ended)
				failure << "the program ended, with wait "
					   "status "
					<< status_;
			else
				failure << "the program waits for input that "
					   "does not come, its screen "
					   "unchanged";
			return failure << ", and does not show " << what
				       << "; the screen:\n"
				       << show(last);
		}
		written = output_.size();
		pump(20);
		last = screen();
	}
	return testing::AssertionSuccess();
}

testing::AssertionResult TerminalSession::wait_for_single_keys()
{
	if (wait_until([this](const Rows &) {
		    // Both flags must be off: keys arrive without Enter and are not echoed by the
		    // terminal.
		    return (current_mode().c_lflag & (ICANON | ECHO)) == 0;
	    }))
		return testing::AssertionSuccess();
	return timed_out("single-key mode");
}

int TerminalSession::wait_exit(std::chrono::milliseconds timeout)
{
	if (!wait_until([this](const Rows &) { return status_ != -1; },
			timeout))
		return -1;
	// Render what the program wrote just before it ended.
	struct pollfd pending[2] = {{master_, POLLIN, 0},
				    {error_pipe_, POLLIN, 0}};
	// Goes on until 50 ms pass with nothing new. Only POLLIN counts, as the ended program's error
	// pipe keeps reporting a hang-up and the loop would not end.
	while (poll(pending, 2, 50) > 0 &&
	       ((pending[0].revents | pending[1].revents) & POLLIN))
		pump(0);
	return status_;
}

testing::AssertionResult
TerminalSession::wait_stopped(std::chrono::milliseconds timeout)
{
	if (wait_out([this] { return stopped_ || status_ != -1; }, timeout) &&
	    stopped_)
		return testing::AssertionSuccess();
	return timed_out("a stop, with wait status " + std::to_string(status_));
}

bool TerminalSession::wait_stopped_after(int stops)
{
	return wait_out([&] {
		       return (stops_ > stops && stopped_) || status_ != -1;
	       }) &&
	       stopped_;
}

char TerminalSession::process_state(pid_t pid)
{
	std::string state = proc_field(pid, "status", "State:");
	return state.empty() ? '?' : state[0];
}

// Once the input is gone the program has been awake to read it, so a
// sleep seen after that is a later one.
testing::AssertionResult TerminalSession::wait_asleep_with_input_read()
{
	auto deadline = std::chrono::steady_clock::now() + default_timeout;
	for (;;) {
		if (asleep_with_input_read())
			return testing::AssertionSuccess();
		if (std::chrono::steady_clock::now() >= deadline)
			return timed_out("the input read and a sleep");
		pump(5);
	}
}

void TerminalSession::to_foreground() { tell_shell(SIGUSR1); }

void TerminalSession::to_background() { tell_shell(SIGUSR2); }

void TerminalSession::tell_shell(int signo)
{
	int before = done_;
	kill(shell_, signo);
	if (!wait_out([&] { return done_ > before; }))
		throw std::runtime_error("the shell did not answer");
}

pid_t TerminalSession::start_companion()
{
	tell_shell(SIGURG);
	// The kernel lists the shell's children here; the one that is not the first job is the
	// companion.
	std::ifstream children("/proc/" + std::to_string(shell_) + "/task/" +
			       std::to_string(shell_) + "/children");
	pid_t pid;
	while (children >> pid)
		if (pid != child_)
			companion_ = pid;
	return companion_;
}

void TerminalSession::hang_up()
{
	// Closing the master side hangs up the terminal. With -1 in its place, poll skips it and later
	// rounds still read errors and statuses.
	close(master_);
	master_ = -1;
}

void TerminalSession::close_output_pipe()
{
	close(output_pipe_);
	output_pipe_ = -1;
}

struct termios TerminalSession::current_mode() const
{
	// A terminal's mode is shared by all who have it open, so the test's own descriptor shows what
	// the program set.
	struct termios mode {};
	tcgetattr(slave_, &mode);
	return mode;
}

void TerminalSession::set_mode(const struct termios &mode)
{
	tcsetattr(slave_, TCSANOW, &mode);
}

std::string TerminalSession::unread_input()
{
	struct termios mode = current_mode(), draining = mode;
	// Outside canonical mode even a line without its Enter can be read. With VMIN and VTIME at 0,
	// read returns 0 when nothing is left instead of waiting.
	draining.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
	draining.c_cc[VMIN] = 0;
	draining.c_cc[VTIME] = 0;
	tcsetattr(slave_, TCSANOW, &draining);
	std::string left;
	char chunk[256];
	ssize_t n;
	while ((n = read(slave_, chunk, sizeof chunk)) > 0)
		left.append(chunk, static_cast<std::size_t>(n));
	// Puts back the mode found on entry, so the caller sees no change but the emptied input.
	tcsetattr(slave_, TCSANOW, &mode);
	return left;
}

Rows whole_screen(Rows top)
{
	// Fills up with empty rows, or cuts what is beyond the screen's height.
	top.resize(TerminalSession::rows);
	return top;
}

std::string show(const Rows &screen)
{
	std::string text;
	for (std::size_t i = 0; i < screen.size(); ++i) {
		char number[24];
		// Rows are numbered from 1, while indexes into Rows start at 0.
		std::snprintf(number, sizeof number, "%2zu|", i + 1);
		text += number + screen[i] + "\n";
	}
	return text;
}

std::string screen_diff(const Rows &expected, const Rows &shown)
{
	std::string text;
	std::size_t rows = std::max(expected.size(), shown.size());
	for (std::size_t i = 0; i < rows; ++i) {
		std::string want = i < expected.size() ? expected[i] : "";
		std::string got = i < shown.size() ? shown[i] : "";
		if (want == got)
			continue;
		std::string number = std::to_string(i + 1);
		number.insert(0, 2 - std::min<std::size_t>(2, number.size()),
			      ' ');
		text += "row " + number + " expected \"" + want + "\"\n" +
			"       shown    \"" + got + "\"\n";
	}
	return text;
}

bool same_mode(const struct termios &a, const struct termios &b)
{
	// Covers the input, output and local flags and the two read settings; control flags, speeds
	// and other control characters may differ.
	return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
	       a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] &&
	       a.c_cc[VTIME] == b.c_cc[VTIME];
}
