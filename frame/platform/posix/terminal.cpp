#include "terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "descriptor.h"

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

// Has the terminal take in, and echo, what has been typed so far: Linux
// passes typed bytes on to the line discipline a moment later, and a
// poll that finds no whole line to read waits for that.
void settle_input(int fd)
{
	struct pollfd ready = {fd, POLLIN, 0};
	poll(&ready, 1, 0);
}

// The signals whose default action ends or stops the process, and
// SIGCONT. The faults a program raises itself (SIGSEGV, SIGFPE, ...) are
// not among them: a handler that returns would only meet them again.
std::vector<int> signals_to_catch()
{
	std::vector<int> list = {
		SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
		SIGUSR1,   SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
		SIGIO,     SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT,
#ifdef SIGPWR
		SIGPWR,
#endif
#ifdef SIGSTKFLT
		SIGSTKFLT,
#endif
	};
	for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo)
		list.push_back(signo);
	return list;
}

// What the handler records; the key wait acts on it once it returns.
volatile sig_atomic_t caught[NSIG];
volatile sig_atomic_t any_caught;

void record(int signo)
{
	caught[signo] = 1;
	any_caught = 1;
}

// Single-key mode with everything that must come back when it ends: the
// user's settings, the signal handlers and the signal mask. Outside the
// key wait the caught signals stay blocked, so that none can slip in
// between looking at what was caught and waiting again.
class KeyMode {
public:
	KeyMode();
	~KeyMode();
	KeyMode(const KeyMode &) = delete;
	KeyMode &operator=(const KeyMode &) = delete;

	// Waits until the terminal has a byte or timeout_ms have passed (-1:
	// for ever), acting on signals meanwhile. False if no byte came.
	bool wait_for_byte(int timeout_ms);

	// Counts a byte read; true if the terminal echoed it when typed.
	bool take_byte();

private:
	void arm();
	void disarm();
	void hold();
	int change_mode();
	void give_back();
	bool act_on_signals();
	void act_as_default(int signo);

	int fd_;
	bool saved_ = false;
	bool changed_ = false;  // the terminal may not be in the user's mode
	bool taken_ = false;    // single-key mode is in force
	std::size_t echoed_ahead_ = 0;  // bytes typed while it echoed them
	struct termios user_mode_ {};
	struct termios single_keys_ {};
	sigset_t caller_mask_;
	sigset_t blocked_;
	std::vector<int> signals_ = signals_to_catch();
	std::vector<struct sigaction> previous_;
	std::vector<bool> armed_;
};

KeyMode::KeyMode() : fd_(terminal_fd())
{
	sigemptyset(&blocked_);
	for (int signo : signals_)
		sigaddset(&blocked_, signo);
	sigprocmask(SIG_BLOCK, &blocked_, &caller_mask_);
	previous_.resize(signals_.size());
	armed_.resize(signals_.size());
	arm();
	saved_ = tcgetattr(fd_, &user_mode_) == 0;
	if (!saved_)
		return;
	single_keys_ = user_mode_;
	// Without IXON and IEXTEN, Ctrl-S and Ctrl-V are keys like any other
	// rather than flow control and a quoting prefix.
	single_keys_.c_iflag &= ~static_cast<tcflag_t>(IXON);
	single_keys_.c_lflag &=
		~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
	single_keys_.c_cc[VMIN] = 1;
	single_keys_.c_cc[VTIME] = 0;
	hold();
}

KeyMode::~KeyMode()
{
	give_back();
	disarm();
	// A signal caught after the last look still takes its effect, now
	// with the caller's handlers, once the mask is the caller's again.
	for (int signo : signals_)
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
	struct sigaction handler = {};
	handler.sa_handler = record;
	sigemptyset(&handler.sa_mask);
	for (std::size_t i = 0; i < signals_.size(); ++i) {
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

// Takes single-key mode. From a background process group the terminal
// answers with SIGTTOU, which stops the process as the shell expects
// until it is brought to the foreground; a signal that ends it meanwhile
// is acted on too.
void KeyMode::hold()
{
	while (saved_ && !taken_) {
		sigprocmask(SIG_SETMASK, &caller_mask_, nullptr);
		int result = change_mode();
		int error = errno;
		sigprocmask(SIG_SETMASK, &blocked_, nullptr);
		if (result == 0)
			taken_ = true;
		else if (error != EINTR)
			return;  // no single keys, but the keys still come
		else
			act_on_signals();
	}
}

// TCSANOW, not TCSAFLUSH: keys typed ahead must survive, and those the
// terminal has echoed must not be echoed again. To tell them apart the
// mode changes in two steps. With line editing off but echo still on,
// what the terminal holds is counted, all of it echoed; then echo goes
// off. Only a key that the terminal takes in between the count and the
// last step is echoed twice.
int KeyMode::change_mode()
{
	struct termios unbuffered = user_mode_;
	unbuffered.c_lflag &= ~static_cast<tcflag_t>(ICANON);
	unbuffered.c_cc[VMIN] = 1;
	unbuffered.c_cc[VTIME] = 0;
	settle_input(fd_);
	if (tcsetattr(fd_, TCSANOW, &unbuffered) != 0)
		return -1;
	changed_ = true;
	echoed_ahead_ = user_mode_.c_lflag & ECHO ? bytes_waiting(fd_) : 0;
	return tcsetattr(fd_, TCSANOW, &single_keys_);
}

// SIGTTOU is blocked here, so that giving the terminal back from the
// background does not stop the process.
void KeyMode::give_back()
{
	if (changed_)
		tcsetattr(fd_, TCSANOW, &user_mode_);
	changed_ = taken_ = false;
}

// Acts on each signal caught since the last look. False when there were
// none. Single-key mode is not in force afterwards if any was.
bool KeyMode::act_on_signals()
{
	if (!any_caught)
		return false;
	any_caught = 0;
	for (int signo : signals_) {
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
// After a stop, it goes on where it was, handlers armed again.
void KeyMode::act_as_default(int signo)
{
	give_back();
	disarm();
	sigprocmask(SIG_SETMASK, &caller_mask_, nullptr);
	kill(getpid(), signo);
	sigprocmask(SIG_SETMASK, &blocked_, nullptr);
	arm();
}

bool KeyMode::wait_for_byte(int timeout_ms)
{
	for (;;) {
		if (act_on_signals()) {
			hold();
			continue;
		}
		struct pollfd ready = {fd_, POLLIN, 0};
		struct timespec timeout = {timeout_ms / 1000,
					   timeout_ms % 1000 * 1000000L};
		int n = ppoll(&ready, 1, timeout_ms < 0 ? nullptr : &timeout,
			      &caller_mask_);
		if (n > 0)
			return (ready.revents & POLLIN) != 0;
		if (n == 0 || errno != EINTR)
			return false;
	}
}

bool KeyMode::take_byte()
{
	if (echoed_ahead_ == 0)
		return false;
	--echoed_ahead_;
	return true;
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

// The terminal's bytes as keys come from them, in single-key mode.
struct SingleKeyMode::State {
	int read_byte(int timeout_ms);

	KeyMode mode;
	bool echoed = false;
};

int SingleKeyMode::State::read_byte(int timeout_ms)
{
	for (;;) {
		if (!mode.wait_for_byte(timeout_ms))
			return -1;  // a pause, or the terminal hung up
		unsigned char byte;
		ssize_t n = ::read(terminal_fd(), &byte, 1);
		if (n < 0 && (errno == EINTR || errno == EAGAIN))
			continue;
		if (n != 1)
			return -1;
		echoed = mode.take_byte() || echoed;
		return byte;
	}
}

SingleKeyMode::SingleKeyMode() : state_(std::make_unique<State>()) {}
SingleKeyMode::~SingleKeyMode() = default;

int SingleKeyMode::first_byte() { return state_->read_byte(-1); }

int SingleKeyMode::next_byte() { return state_->read_byte(escape_timeout_ms); }

bool SingleKeyMode::echoed() const { return state_->echoed; }

bool present() { return terminal_fd() >= 0; }

void clear()
{
	if (can_clear())
		write("\x1b[H\x1b[2J");
}

void write(std::string_view text)
{
	if (present())
		write_all(terminal_fd(), text);
}

}  // namespace terminal
