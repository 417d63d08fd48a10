// A calculator run the way a brewer meets it: in a pseudo-terminal, with
// keys typed into it and its screen rendered by a real terminal emulator.
#pragma once

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

struct VTerm;

using Rows = std::vector<std::string>;

// How the program is started, where it differs from a plain run.
struct SessionSetup {
	std::string term = "xterm";  // the TERM the program is given
	// Standard input from this text rather than from the terminal.
	std::optional<std::string> input = {};
	// Standard output into a pipe that the test reads, or leaves full.
	bool output_to_pipe = false;
	// Standard output closed, as >&- leaves it.
	bool output_closed = false;
	// Standard error to the terminal rather than captured apart.
	bool errors_to_terminal = false;
	// A background job: its process group is not the terminal's
	// foreground group.
	bool background = false;
	// O_NONBLOCK on the open terminal that the standard streams share.
	bool nonblocking = false;
	// Ignored when the program starts.
	std::vector<int> ignored_signals = {};
	// Standard input of a second run of the program on the same terminal,
	// started later by start_companion.
	std::optional<std::string> companion_input = {};
};

class TerminalSession {
public:
	static constexpr int rows = 25;
	static constexpr int columns = 80;

	// Starts program as a job of a shell-like parent that holds the
	// pseudo-terminal as its controlling terminal: the program runs in
	// a process group of its own, in the foreground unless the setup
	// says otherwise, with the terminal as its standard streams except
	// standard error, which is captured apart.
	explicit TerminalSession(const std::string &program,
				 const SessionSetup &setup = {});
	~TerminalSession();
	TerminalSession(const TerminalSession &) = delete;
	TerminalSession &operator=(const TerminalSession &) = delete;

	void type(std::string_view keys);

	// The screen as displayed: one string per row, without the erased
	// cells at its end (a written space stays).
	Rows screen() const;

	// Every byte the program sent to the terminal so far.
	const std::string &terminal_output() const { return output_; }

	// The waits fail after their timeout with what they waited for and
	// the screen as it stands, so a test checks each where it waits.

	// Renders output until ready(screen) holds. It gives up before the
	// timeout once nothing more can come: the program has ended, or it
	// sits blocked on a read with all that was typed taken and its
	// output still for a second (no calculator sleeps that long of
	// itself). Not while a companion runs, which may yet write, nor while
	// the output goes to a pipe the test holds.
	[[nodiscard]] testing::AssertionResult
	wait_until(const std::function<bool(const Rows &)> &ready,
		   std::chrono::milliseconds timeout = default_timeout,
		   std::string_view what = "the screen");
	[[nodiscard]] testing::AssertionResult
	wait_for_text(std::string_view text);

	// Waits until the terminal is in single-key mode: no line editing,
	// no echo.
	[[nodiscard]] testing::AssertionResult wait_for_single_keys();

	// Waits for the program to end; its wait status, or -1 on timeout or
	// once it sits waiting for input, as wait_until gives up.
	int wait_exit(std::chrono::milliseconds timeout = default_timeout);

	// Waits for the program to stop; fails if it ended instead.
	[[nodiscard]] testing::AssertionResult
	wait_stopped(std::chrono::milliseconds timeout = default_timeout);

	// The times the program has stopped so far, and a wait until it has
	// stopped more often than that.
	int stops() const { return stops_; }
	bool wait_stopped_after(int stops);

	// Waits until the program has read all that was typed for it and
	// has gone to sleep after that: blocked in whatever came next.
	[[nodiscard]] testing::AssertionResult wait_asleep_with_input_read();

	// As fg does: the job gets the terminal and is continued.
	void to_foreground();

	// As a shell does when its job stops: it takes the terminal back, so
	// that the job is in the background.
	void to_background();

	// Starts the second run of the program as a job of its own in the
	// foreground, as the shell starts a command while another job is
	// stopped; its process id. It is killed with the session if still
	// running.
	pid_t start_companion();

	// The state letter of a process: R running, S asleep, T stopped, ...
	static char process_state(pid_t pid);

	// Hangs the terminal up, as closing a terminal window does: the
	// screen is no longer rendered.
	void hang_up();

	std::string error_output() const { return errors_; }
	pid_t pid() const { return child_; }

	// The reading end of the pipe that standard output goes to, when the
	// setup asks for one; -1 once closed.
	int output_pipe() const { return output_pipe_; }
	void close_output_pipe();

	// Input the program left unread, taken from the terminal after it
	// ended.
	std::string unread_input();

	// The terminal's settings before the program started, and now; and
	// settings given to it as a shell would.
	const struct termios &initial_mode() const { return initial_mode_; }
	struct termios current_mode() const;
	void set_mode(const struct termios &mode);

	static constexpr std::chrono::milliseconds default_timeout{10000};

private:
	void pump(int timeout_ms);
	testing::AssertionResult timed_out(std::string_view waiting_for) const;
	bool asleep_with_input_read() const;
	bool waits_for_nothing_typed() const;
	// As wait_until, but only the timeout ends it: for what the program
	// or the shell does while the program may well be asleep.
	bool wait_out(const std::function<bool()> &ready,
		      std::chrono::milliseconds timeout = default_timeout);
	void read_statuses();
	void tell_shell(int signo);

	int master_ = -1;
	int slave_ = -1;
	int error_pipe_ = -1;
	int status_pipe_ = -1;
	int output_pipe_ = -1;
	pid_t shell_ = -1;
	pid_t child_ = -1;
	pid_t companion_ = -1;
	int status_ = -1;
	bool stopped_ = false;
	int stops_ = 0;
	int done_ = 0;  // requests the shell has carried out
	std::string status_bytes_;
	struct termios initial_mode_ {};
	VTerm *vt_ = nullptr;
	std::string output_;
	std::string errors_;
};

// A whole screen from its first rows; the rows below are empty.
Rows whole_screen(Rows top);

// Rows laid out one per line, numbered, for failure messages.
std::string show(const Rows &screen);

// The rows where shown differs from expected, each numbered with both
// texts quoted, so that blanks at their ends show.
std::string screen_diff(const Rows &expected, const Rows &shown);

// True when the two settings match in every mode flag and control value
// that a single-key read changes.
bool same_mode(const struct termios &a, const struct termios &b);
