#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstring>

std::string_view program_name() { return program_invocation_short_name; }

std::string error_text(int error) { return std::strerror(error); }

namespace {

constexpr int ending_signals[] = {SIGHUP, SIGINT, SIGTERM};

void (*held_writer)() = nullptr;
volatile std::sig_atomic_t put_off_depth = 0;
volatile std::sig_atomic_t put_off_signal = 0;

// From here on a second such signal ends the process at once, even while
// a write of the held output waits for a reader that has stopped.
void restore_defaults()
{
	struct sigaction action = {};
	action.sa_handler = SIG_DFL;
	sigemptyset(&action.sa_mask);
	for (int signo : ending_signals)
		sigaction(signo, &action, nullptr);
}

// Writes what is held and ends by signo. SIGPIPE stays blocked, so that a
// reader that has gone turns the write into an error rather than a second
// signal that would end the process in signo's stead.
[[noreturn]] void end_by(int signo)
{
	restore_defaults();
	sigset_t pipe;
	sigemptyset(&pipe);
	sigaddset(&pipe, SIGPIPE);
	sigprocmask(SIG_BLOCK, &pipe, nullptr);
	sigset_t ending;
	sigemptyset(&ending);
	for (int s : ending_signals)
		sigaddset(&ending, s);
	sigprocmask(SIG_UNBLOCK, &ending, nullptr);
	if (held_writer)
		held_writer();
	raise(signo);
	_exit(128 + signo);  // not reached: the default action ends it
}

void on_ending_signal(int signo)
{
	if (put_off_depth > 0) {
		put_off_signal = signo;
		restore_defaults();
		return;
	}
	end_by(signo);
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

EndingPutOff::EndingPutOff() { put_off_depth = put_off_depth + 1; }

EndingPutOff::~EndingPutOff()
{
	put_off_depth = put_off_depth - 1;
	if (put_off_depth == 0 && put_off_signal != 0)
		end_by(put_off_signal);
}
