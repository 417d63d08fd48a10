#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstring>

std::string_view program_name() { return program_invocation_short_name; }

std::string error_text(int error) { return std::strerror(error); }

namespace {

constexpr int ending_signals[] = {SIGHUP, SIGINT, SIGTERM};

void (*held_writer)() = nullptr;
volatile std::sig_atomic_t writes_in_progress = 0;

// Writes what is held, unless it is being written already, and ends the
// process by signo. Any such signal from now on ends it at once, even
// while the write waits for a reader that has stopped reading. SIGPIPE
// stays blocked, so that a reader that has gone turns the write into an
// error rather than a signal that would end the process in signo's
// stead.
void on_ending_signal(int signo)
{
	struct sigaction action = {};
	action.sa_handler = SIG_DFL;
	sigemptyset(&action.sa_mask);
	sigset_t ending;
	sigemptyset(&ending);
	for (int s : ending_signals) {
		sigaction(s, &action, nullptr);
		sigaddset(&ending, s);
	}
	sigprocmask(SIG_UNBLOCK, &ending, nullptr);
	if (writes_in_progress == 0)
		held_writer();
	raise(signo);
}

}  // namespace

void write_held_before_ending(void (*write_held)())
{
	held_writer = write_held;
	struct sigaction action = {};
	action.sa_handler = on_ending_signal;
	action.sa_flags = SA_RESTART;
	sigemptyset(&action.sa_mask);
	sigaddset(&action.sa_mask, SIGPIPE);
	for (int signo : ending_signals)
		sigaddset(&action.sa_mask, signo);
	for (int signo : ending_signals) {
		struct sigaction previous;
		if (sigaction(signo, nullptr, &previous) == 0 &&
		    previous.sa_handler == SIG_DFL)
			sigaction(signo, &action, nullptr);
	}
}

HeldBeingWritten::HeldBeingWritten()
{
	writes_in_progress = writes_in_progress + 1;
}

HeldBeingWritten::~HeldBeingWritten()
{
	writes_in_progress = writes_in_progress - 1;
}
