#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "ending_signals.h"

std::string_view program_name() { return program_invocation_short_name; }

std::string error_text(int error) { return std::strerror(error); }

namespace {

using posix::ending_signals;

void (*held_writer)() = nullptr;

// The first ending signal that came, which the process ends by however
// many follow; 0 while none has.
volatile std::sig_atomic_t ending_signo = 0;
volatile std::sig_atomic_t writes_in_progress = 0;
volatile std::sig_atomic_t bound_armed = 0;

// Blocked while the held block is written: the ending signals, and
// SIGPIPE, so that a reader that has gone makes the write an error.
sigset_t blocked_while_writing()
{
	sigset_t set;
	sigemptyset(&set);
	for (int signo : ending_signals)
		sigaddset(&set, signo);
	sigaddset(&set, SIGPIPE);
	return set;
}

// Ends the process by the first signal: the others are ignored, which
// drops any still pending, so none can take its place.
[[noreturn]] void end_by_first_signal()
{
	struct sigaction action = {};
	sigemptyset(&action.sa_mask);
	for (int signo : ending_signals) {
		action.sa_handler = signo == ending_signo ? SIG_DFL : SIG_IGN;
		sigaction(signo, &action, nullptr);
	}
	raise(ending_signo);
	sigset_t first;
	sigemptyset(&first);
	sigaddset(&first, ending_signo);
	sigprocmask(SIG_UNBLOCK, &first, nullptr);
	_exit(128 + ending_signo);
}

// A reader that is not taking the output does not keep the process
// from ending: once the bound has passed, what it has not taken is lost.
void on_bound(int) { end_by_first_signal(); }

void arm_bound()
{
	if (bound_armed)
		return;
	bound_armed = 1;
	struct sigaction action = {};
	action.sa_handler = on_bound;
	sigemptyset(&action.sa_mask);
	sigaction(SIGALRM, &action, nullptr);
	sigset_t alarm_only;
	sigemptyset(&alarm_only);
	sigaddset(&alarm_only, SIGALRM);
	sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);
	alarm(ending_write_bound_s);
}

// With every ending signal blocked: writes what is held, once, and ends.
[[noreturn]] void write_held_and_end()
{
	arm_bound();
	held_writer();
	end_by_first_signal();
}

// Runs with the ending signals and SIGPIPE blocked, so no second signal
// interrupts it, and a reader that has gone makes the write an error
// rather than a signal that would end the process in the first one's
// stead. While the dialogue writes out or moves what is held, it is left
// to finish that; the guard then ends the process.
void on_ending_signal(int signo)
{
	if (ending_signo == 0)
		ending_signo = signo;
	arm_bound();
	if (writes_in_progress == 0)
		write_held_and_end();
}

}  // namespace

void set_ending_writer(void (*write_held)())
{
	held_writer = write_held;
	struct sigaction action = {};
	action.sa_handler = on_ending_signal;
	action.sa_flags = SA_RESTART;
	action.sa_mask = blocked_while_writing();
	for (int signo : ending_signals) {
		struct sigaction previous;
		if (sigaction(signo, nullptr, &previous) == 0 &&
		    previous.sa_handler == SIG_DFL)
			sigaction(signo, &action, nullptr);
	}
}

HeldOutputInUse::HeldOutputInUse()
{
	writes_in_progress = writes_in_progress + 1;
}

// A signal that came meanwhile ends the process now, with what is left
// held written out first.
HeldOutputInUse::~HeldOutputInUse()
{
	writes_in_progress = writes_in_progress - 1;
	if (writes_in_progress == 0 && ending_signo != 0) {
		sigset_t blocked = blocked_while_writing();
		sigprocmask(SIG_BLOCK, &blocked, nullptr);
		write_held_and_end();
	}
}
