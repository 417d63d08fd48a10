#include "terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "descriptor.h"
#include "ending_signals.h"

namespace {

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

// Has the terminal take in, and echo, what has been typed so far: Linux
// passes typed bytes on to the line discipline a moment later, and a
// poll that finds no whole line to read waits for that.
void settle_input(int fd)
{
	struct pollfd ready = {fd, POLLIN, 0};
	poll(&ready, 1, 0);
}

// The signals whose default action ends or stops the process, and
// SIGCONT: the handler records them and the key wait acts on them.
std::vector<int> signals_to_record()
{
	std::vector<int> list = {
		SIGQUIT,   SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
		SIGVTALRM, SIGPROF, SIGIO,   SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT,
#ifdef SIGPWR
		SIGPWR,
#endif
#ifdef SIGSTKFLT
		SIGSTKFLT,
#endif
	};
	list.insert(list.begin(), std::begin(posix::ending_signals),
		    std::end(posix::ending_signals));
	for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo)
		list.push_back(signo);
	return list;
}

// The signals that dump core, which a fault of the program's own raises
// as well as a user or a watchdog: their handler gives the mode back at
// once and lets them take their effect. They are never blocked, as a
// blocked fault ends the process without its handler.
constexpr int fatal_signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE,
				 SIGILL,  SIGSYS,  SIGTRAP};

// What the handler records; the key wait acts on it once it returns,
// on the first that came before the others, so that two ending signals
// end the process by the first.
volatile sig_atomic_t caught[NSIG];
volatile sig_atomic_t any_caught;
volatile sig_atomic_t first_caught;

void record(int signo)
{
	caught[signo] = 1;
	if (!any_caught)
		first_caught = signo;
	any_caught = 1;
}

// The user's mode while single-key mode may be in force, where the fatal
// signals' handler finds it. It is only written while mode_changed is 0.
int held_fd = -1;
struct termios user_mode;
volatile sig_atomic_t mode_changed;
bool set_from_background;  // SIGTTOU ignored or blocked by the caller

// From the background the terminal's mode belongs to whatever is in front:
// setting it there would overwrite that program's or the shell's mode.
bool may_set_mode()
{
	return set_from_background || tcgetpgrp(held_fd) == getpgrp();
}

void give_back_and_end(int signo)
{
	if (mode_changed && may_set_mode())
		tcsetattr(held_fd, TCSANOW, &user_mode);
	// SA_RESETHAND has put the default action back: raised again, the
	// signal takes it as soon as the handler returns.
	raise(signo);
}

bool same_mode(const struct termios &a, const struct termios &b)
{
	return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
	       a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
	       std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

struct timespec now()
{
	struct timespec time;
	clock_gettime(CLOCK_MONOTONIC, &time);
	return time;
}

struct timespec after_ms(struct timespec time, int ms)
{
	time.tv_nsec += ms % 1000 * 1000000L;
	time.tv_sec += ms / 1000 + time.tv_nsec / 1000000000L;
	time.tv_nsec %= 1000000000L;
	return time;
}

bool before(const struct timespec &a, const struct timespec &b)
{
	return a.tv_sec < b.tv_sec ||
	       (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The time from now until deadline; zero once it has passed.
struct timespec until(const struct timespec &deadline)
{
	struct timespec left = {0, 0}, time = now();
	if (!before(time, deadline))
		return left;
	left.tv_sec = deadline.tv_sec - time.tv_sec;
	left.tv_nsec = deadline.tv_nsec - time.tv_nsec;
	if (left.tv_nsec < 0) {
		left.tv_nsec += 1000000000L;
		--left.tv_sec;
	}
	return left;
}

// Single-key mode with everything that must come back when it ends: the
// user's settings, the signal handlers and the signal mask. Outside the
// key wait the recorded signals stay blocked, so that none can slip in
// between looking at what was caught and waiting again.
class KeyMode {
public:
	KeyMode();
	~KeyMode();
	KeyMode(const KeyMode &) = delete;
	KeyMode &operator=(const KeyMode &) = delete;

	// Waits until the terminal has a byte to read, has hung up or the
	// deadline has passed (nullptr: none), acting on signals meanwhile.
	// False if the deadline came first.
	bool wait_for_byte(const struct timespec *deadline);

	// One read of the terminal, as read() does it. A read from the
	// background meets SIGTTIN, which stops the process until it is in
	// front, as the shell expects.
	ssize_t read(void *into, std::size_t size);

	// Of the bytes waiting when the mode was last taken, how many the
	// terminal had echoed.
	std::size_t echoed_ahead() const { return echoed_ahead_; }

	// Drops what the terminal holds unread.
	void drop_input() { tcflush(fd_, TCIFLUSH); }

private:
	void arm();
	void disarm();
	void take_mode();
	bool mode_still_in_force();
	int change_mode();
	void give_back();
	bool act_on_signals();
	void act_as_default(int signo);

	int fd_;
	bool taken_ = false;  // single-key mode is in force
	std::size_t echoed_ahead_ = 0;
	struct termios single_keys_ {};
	sigset_t caller_mask_;
	sigset_t blocked_;
	std::vector<int> recorded_ = signals_to_record();
	std::vector<int> signals_;  // the recorded, then the fatal ones
	std::vector<struct sigaction> previous_;
	std::vector<bool> armed_;
};

KeyMode::KeyMode() : fd_(terminal_fd())
{
	sigemptyset(&blocked_);
	for (int signo : recorded_)
		sigaddset(&blocked_, signo);
	sigprocmask(SIG_BLOCK, &blocked_, &caller_mask_);
	signals_ = recorded_;
	signals_.insert(signals_.end(), std::begin(fatal_signals),
			std::end(fatal_signals));
	previous_.resize(signals_.size());
	armed_.resize(signals_.size());
	arm();
	struct sigaction ttou;
	sigaction(SIGTTOU, nullptr, &ttou);
	held_fd = fd_;
	set_from_background = sigismember(&caller_mask_, SIGTTOU) ||
			      (ttou.sa_handler == SIG_IGN);
	take_mode();
}

KeyMode::~KeyMode()
{
	give_back();
	disarm();
	// A signal caught after the last look still takes its effect, now
	// with the caller's handlers, once the mask is the caller's again;
	// the first that came, before the others.
	if (any_caught && caught[first_caught] &&
	    !sigismember(&caller_mask_, first_caught)) {
		caught[first_caught] = 0;
		kill(getpid(), first_caught);
		sigset_t first;
		sigemptyset(&first);
		sigaddset(&first, first_caught);
		sigprocmask(SIG_UNBLOCK, &first, nullptr);
	}
	for (int signo : recorded_)
		if (caught[signo]) {
			caught[signo] = 0;
			kill(getpid(), signo);
		}
	any_caught = 0;
	sigprocmask(SIG_SETMASK, &caller_mask_, nullptr);
}

// A signal that was ignored stays ignored; the handler does not restart
// interrupted calls, so that the wait and tcsetattr return to look at it.
void KeyMode::arm()
{
	struct sigaction recording = {}, fatal = {};
	recording.sa_handler = record;
	sigemptyset(&recording.sa_mask);
	fatal.sa_handler = give_back_and_end;
	fatal.sa_flags = static_cast<int>(SA_RESETHAND);
	fatal.sa_mask = blocked_;
	for (std::size_t i = 0; i < signals_.size(); ++i) {
		const struct sigaction &handler =
			i < recorded_.size() ? recording : fatal;
		armed_[i] =
			sigaction(signals_[i], nullptr, &previous_[i]) == 0 &&
			previous_[i].sa_handler != SIG_IGN &&
			sigaction(signals_[i], &handler, nullptr) == 0;
	}
}

void KeyMode::disarm()
{
	for (std::size_t i = 0; i < signals_.size(); ++i)
		if (armed_[i])
			sigaction(signals_[i], &previous_[i], nullptr);
}

// Takes single-key mode. The mode to give back is read each time, as the
// terminal is when the process may take it: before a stop, or while the
// process waited in the background, the terminal may have been in the
// mode of another program. From a background process group the terminal
// answers with SIGTTOU, which stops the process as the shell expects
// until it is brought to the foreground; a signal that ends it meanwhile
// is acted on too.
void KeyMode::take_mode()
{
	while (!taken_) {
		if (mode_still_in_force()) {
			taken_ = true;
			return;
		}
		mode_changed = 0;
		struct termios mode;
		if (tcgetattr(fd_, &mode) != 0)
			return;  // no single keys, but the keys still come
		user_mode = mode;
		sigprocmask(SIG_SETMASK, &caller_mask_, nullptr);
		int result = change_mode();
		int error = errno;
		sigprocmask(SIG_SETMASK, &blocked_, nullptr);
		if (result == 0)
			taken_ = true;
		else if (error != EINTR)
			return;
		else
			act_on_signals();
	}
}

// After a stop that the process could not see (SIGSTOP) and a continue,
// single-key mode may still be in force, set by no one else; the user's
// mode is then still the one read before.
bool KeyMode::mode_still_in_force()
{
	struct termios mode;
	return mode_changed && may_set_mode() && tcgetattr(fd_, &mode) == 0 &&
	       same_mode(mode, single_keys_);
}

// TCSANOW, not TCSAFLUSH: keys typed ahead must survive, and those the
// terminal has echoed must not be echoed again. To tell them apart the
// mode changes in two steps. With line editing off but echo still on,
// what the terminal holds is counted, all of it echoed; then echo goes
// off. Only a key that the terminal takes in between the count and the
// last step is echoed twice.
int KeyMode::change_mode()
{
	single_keys_ = user_mode;
	// Without IXON and IEXTEN, Ctrl-S and Ctrl-V are keys like any other
	// rather than flow control and a quoting prefix.
	single_keys_.c_iflag &= ~static_cast<tcflag_t>(IXON);
	single_keys_.c_lflag &=
		~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
	single_keys_.c_cc[VMIN] = 1;
	single_keys_.c_cc[VTIME] = 0;
	struct termios unbuffered = user_mode;
	unbuffered.c_lflag &= ~static_cast<tcflag_t>(ICANON);
	unbuffered.c_cc[VMIN] = 1;
	unbuffered.c_cc[VTIME] = 0;
	settle_input(fd_);
	if (tcsetattr(fd_, TCSANOW, &unbuffered) != 0)
		return -1;
	mode_changed = 1;
	echoed_ahead_ = user_mode.c_lflag & ECHO ? bytes_waiting(fd_) : 0;
	return tcsetattr(fd_, TCSANOW, &single_keys_);
}

// SIGTTOU is blocked here, so that giving the terminal back does not
// stop the process.
void KeyMode::give_back()
{
	if (mode_changed && may_set_mode())
		tcsetattr(fd_, TCSANOW, &user_mode);
	mode_changed = 0;
	taken_ = false;
}

// Acts on each signal caught since the last look. False when there were
// none. Single-key mode is not in force afterwards if any was.
bool KeyMode::act_on_signals()
{
	if (!any_caught)
		return false;
	any_caught = 0;
	std::vector<int> order = {first_caught};
	order.insert(order.end(), recorded_.begin(), recorded_.end());
	for (int signo : order) {
		if (!caught[signo])
			continue;
		caught[signo] = 0;
		if (signo == SIGCONT)
			taken_ = false;  // the shell may have set its own mode
		else
			act_as_default(signo);
	}
	return true;
}

// Gives the terminal back and lets the signal have the effect it would
// have had without single-key mode: the process ends or stops there.
// After a stop, it goes on where it was, handlers armed again. So an
// ending signal at the question goes: record() notes it, the key wait
// comes here with the first that came, the user's mode comes back, the
// handlers from before single-key mode (process.cpp's) come back, and
// the signal raised again has them write what is held and end the
// process by it.
void KeyMode::act_as_default(int signo)
{
	give_back();
	disarm();
	// Taken alone first, so that another one pending meanwhile cannot
	// come before it.
	kill(getpid(), signo);
	sigset_t alone;
	sigemptyset(&alone);
	sigaddset(&alone, signo);
	if (!sigismember(&caller_mask_, signo))
		sigprocmask(SIG_UNBLOCK, &alone, nullptr);
	sigprocmask(SIG_SETMASK, &caller_mask_, nullptr);
	sigprocmask(SIG_SETMASK, &blocked_, nullptr);
	arm();
}

bool KeyMode::wait_for_byte(const struct timespec *deadline)
{
	for (;;) {
		if (act_on_signals()) {
			take_mode();
			continue;
		}
		struct pollfd ready = {fd_, POLLIN, 0};
		struct timespec left;
		if (deadline)
			left = until(*deadline);
		// Once the deadline has passed only a byte already there
		// counts, looked for with the caught signals still blocked:
		// signals that come faster than the mode is taken again must
		// not put the decision off for ever.
		if (deadline && left.tv_sec == 0 && left.tv_nsec == 0)
			return poll(&ready, 1, 0) > 0;
		int n = ppoll(&ready, 1, deadline ? &left : nullptr,
			      &caller_mask_);
		// A hang-up or an error is for the read to tell.
		if (n > 0)
			return true;
		if (n == 0 || errno != EINTR)
			return false;
	}
}

ssize_t KeyMode::read(void *into, std::size_t size)
{
	sigprocmask(SIG_SETMASK, &caller_mask_, nullptr);
	ssize_t n = ::read(fd_, into, size);
	int error = errno;
	sigprocmask(SIG_SETMASK, &blocked_, nullptr);
	errno = error;
	return n;
}

// The terminals that line editors, too, leave alone.
bool can_clear()
{
	const char *name = std::getenv("TERM");
	if (name == nullptr)
		return true;
	for (const char *plain : {"dumb", "cons25", "emacs"})
		if (strcasecmp(name, plain) == 0)
			return false;
	return true;
}

}  // namespace

namespace terminal {

struct SingleKeyMode::State {
	KeyMode mode;
	int failure = 0;
};

SingleKeyMode::SingleKeyMode() : state_(std::make_unique<State>()) {}
SingleKeyMode::~SingleKeyMode() = default;

// The deadline is set once, so that interruptions do not restart it.
int SingleKeyMode::read_byte(int timeout_ms)
{
	struct timespec deadline {};
	const struct timespec *limit = nullptr;
	if (timeout_ms >= 0) {
		deadline = after_ms(now(), timeout_ms);
		limit = &deadline;
	}
	for (;;) {
		if (!state_->mode.wait_for_byte(limit))
			return -1;  // a pause
		unsigned char byte;
		ssize_t n = state_->mode.read(&byte, 1);
		if (n < 0 && (errno == EINTR || errno == EAGAIN))
			continue;
		// In single-key mode nothing read means a hang-up.
		if (n != 1) {
			state_->failure = n < 0 ? errno : EIO;
			return -1;
		}
		return byte;
	}
}

std::int64_t SingleKeyMode::now_ms()
{
	struct timespec time = now();
	return std::int64_t{time.tv_sec} * 1000 + time.tv_nsec / 1000000;
}

std::size_t SingleKeyMode::echoed_ahead() const
{
	return state_->mode.echoed_ahead();
}

int SingleKeyMode::failure() const { return state_->failure; }

void SingleKeyMode::drop_pending() { state_->mode.drop_input(); }

bool present() { return terminal_fd() >= 0; }

void clear()
{
	if (can_clear())
		write("\x1b[H\x1b[2J");
}

// A terminal outlives the program.
void hold_window_for_key() {}

void write(std::string_view text)
{
	if (present())
		write_all(terminal_fd(), text);
}

}  // namespace terminal
