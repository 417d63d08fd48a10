// A calculator run the way a brewer meets it: in a pseudo-terminal, with
// keys typed into it and its screen rendered by a real terminal emulator.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

struct VTerm;

using Rows = std::vector<std::string>;

class TerminalSession {
public:
	static constexpr int rows = 25;
	static constexpr int columns = 80;

	// Starts program with the pseudo-terminal as its controlling
	// terminal and standard streams, except standard error, which is
	// captured apart.
	explicit TerminalSession(const std::string &program);
	~TerminalSession();
	TerminalSession(const TerminalSession &) = delete;
	TerminalSession &operator=(const TerminalSession &) = delete;

	void type(std::string_view keys);

	// The screen as displayed: one string per row, without the erased
	// cells at its end (a written space stays).
	Rows screen() const;

	// Renders output until ready(screen) holds; false after the timeout.
	bool wait_until(const std::function<bool(const Rows &)> &ready,
			std::chrono::milliseconds timeout = default_timeout);
	bool wait_for_text(std::string_view text);

	// Waits for the program to end; its wait status, or -1 on timeout.
	int wait_exit(std::chrono::milliseconds timeout = default_timeout);

	std::string error_output() const { return errors_; }
	pid_t pid() const { return child_; }

	// Input the program left unread, taken from the terminal after it
	// ended.
	std::string unread_input();

	// The terminal's settings before the program started, and now.
	const struct termios &initial_mode() const { return initial_mode_; }
	struct termios current_mode() const;

private:
	static constexpr std::chrono::milliseconds default_timeout{10000};
	void pump(int timeout_ms);

	int master_ = -1;
	int slave_ = -1;
	int error_pipe_ = -1;
	pid_t child_ = -1;
	int status_ = -1;
	struct termios initial_mode_ {};
	VTerm *vt_ = nullptr;
	std::string errors_;
};

// A whole screen from its first rows; the rows below are empty.
Rows whole_screen(Rows top);

// Rows laid out one per line, numbered, for failure messages.
std::string show(const Rows &screen);

// True when the two settings match in every mode flag and control value
// that a single-key read changes.
bool same_mode(const struct termios &a, const struct termios &b);
