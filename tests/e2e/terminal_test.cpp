#include "proc_field.h"
#include "programs.h"
#include "screens.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const ProgramTexts &abv = texts::abvcalc;

// The whole screen of one abvcalc pass answered with key.
Rows one_pass(const std::string &key)
{
	return opening_rows(abv) +
	       Rows{
		       abv.prompts[0] + "1.050",
		       abv.prompts[1] + "1.010",
		       "",
		       "   Your beer has * 5.25 * percent alcohol by volume ",
		       "",
		       "   Your beer has * 4.20 * percent alcohol by weight",
		       "",
		       question_row(key),
		       "",
	       } +
	       closing_rows(abv);
}

void expect_user_mode(const TerminalSession &session, const char *when)
{
	EXPECT_TRUE(same_mode(session.current_mode(), session.initial_mode()))
		<< when;
}

// Reads the pipe until text has come through it; false on a timeout.
bool read_until(int fd, std::string_view text)
{
	std::string seen;
	auto deadline =
		std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (seen.find(text) == std::string::npos) {
		if (std::chrono::steady_clock::now() >= deadline)
			return false;
		struct pollfd ready = {fd, POLLIN, 0};
		if (poll(&ready, 1, 20) <= 0)
			continue;
		char chunk[4096];
		ssize_t n = read(fd, chunk, sizeof chunk);
		if (n <= 0)
			return false;
		seen.append(chunk, static_cast<std::size_t>(n));
	}
	return true;
}

// Fills the pipe behind its reading end, so that the next write blocks.
void fill_pipe(int read_end)
{
	std::string path = "/proc/self/fd/" + std::to_string(read_end);
	int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
	ASSERT_GE(fd, 0);
	std::string block(4096, 'x');
	while (write(fd, block.data(), block.size()) > 0)
		;
	close(fd);
}

const int ending_signals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,
			      SIGPIPE, SIGALRM, SIGUSR1,   SIGUSR2,
			      SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// Signals sent as soon as the program has taken the first change
// nothing: it ends by the first. (Sent before that, all would wait
// together, and the kernel hands them over lowest number first.)
void expect_ended_by_signal_at_question(int signo, std::vector<int> then = {})
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	kill(session.pid(), signo);
	if (!then.empty()) {
		ASSERT_TRUE(wait_until_taken(session.pid(), signo));
	}
	for (int next : then)
		kill(session.pid(), next);
	int status = session.wait_exit();
	ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
	EXPECT_EQ(WTERMSIG(status), signo);
	expect_user_mode(session, "ended");
}

TEST(Terminal, SignalsAtTheQuestionEndTheProgramInTheUsersMode)
{
	for (int signo : ending_signals) {
		SCOPED_TRACE(strsignal(signo));
		expect_ended_by_signal_at_question(signo);
	}
	SCOPED_TRACE("terminate, then hang-up and interrupt");
	expect_ended_by_signal_at_question(SIGTERM, {SIGHUP, SIGINT});
}

// The signals that dump core, sent by a watchdog or a user; a fault the
// program met itself would come the same way.
// AddressSanitizer reports these signals itself where the program does
// not catch them, and ends with its own status; here they are to end the
// program as they would without it.
class WithoutSanitizerSignalHandlers {
public:
	WithoutSanitizerSignalHandlers()
	{
		const char *options = std::getenv("ASAN_OPTIONS");
		if (options)
			saved_ = options;
		std::string changed = saved_.empty() ? "" : saved_ + ":";
		changed += "handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
		setenv("ASAN_OPTIONS", changed.c_str(), 1);
	}
	~WithoutSanitizerSignalHandlers()
	{
		if (saved_.empty())
			unsetenv("ASAN_OPTIONS");
		else
			setenv("ASAN_OPTIONS", saved_.c_str(), 1);
	}

private:
	std::string saved_;
};

TEST(Terminal, FatalSignalsEndTheProgramInTheUsersMode)
{
	WithoutSanitizerSignalHandlers plain_signals;
	const int fatal_signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE,
				     SIGILL,  SIGSYS,  SIGTRAP};
	for (bool at_question : {false, true})
		for (int signo : fatal_signals) {
			std::string where = std::string(strsignal(signo)) +
					    (at_question ? " at the question"
							 : " at a prompt");
			TerminalSession session(program(abv));
			if (at_question)
				pass_to_question(session);
			else
				ASSERT_TRUE(
					session.wait_for_text(abv.prompts[0]));
			kill(session.pid(), signo);
			int status = session.wait_exit();
			ASSERT_TRUE(WIFSIGNALED(status)) << where;
			EXPECT_EQ(WTERMSIG(status), signo) << where;
			expect_user_mode(session, where.c_str());
		}
}

void stop_at_question_and_continue(int signo)
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	kill(session.pid(), signo);
	ASSERT_TRUE(session.wait_stopped());
	if (signo == SIGSTOP)  // cannot be caught: the shell mends
		session.set_mode(session.initial_mode());
	else
		expect_user_mode(session, "stopped");
	kill(session.pid(), SIGCONT);
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	expect_screen(session, one_pass("n"));
	expect_exit(session, 0);
	expect_user_mode(session, "ended");
}

// The shell continues a stopped job as fg does; the key then still needs
// no Enter and shows once.
TEST(Terminal, StoppedAtTheQuestionAndContinued)
{
	for (int signo : {SIGTSTP, SIGTTIN, SIGTTOU, SIGSTOP}) {
		SCOPED_TRACE(strsignal(signo));
		stop_at_question_and_continue(signo);
	}
}

TEST(Terminal, SignalIgnoredByTheCallerStaysIgnored)
{
	TerminalSession session(program(abv), {.ignored_signals = {SIGHUP}});
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	kill(session.pid(), SIGHUP);
	session.type("n");
	expect_screen(session, one_pass("n"));
	expect_exit(session, 0);
}

// With SIGHUP ignored the program outlives its terminal; it must not
// then close its dialogue as if the brewer had finished.
// A read that is waiting when the terminal hangs up fails; one that
// begins after it finds no more input. Neither is the brewer's Ctrl-D.
TEST(Terminal, HangUpWithSighupIgnoredIsAReadError)
{
	enum Where { reading, stopped_then_reading, at_question };
	for (Where where : {reading, stopped_then_reading, at_question}) {
		SCOPED_TRACE(where);
		TerminalSession session(program(abv),
					{.ignored_signals = {SIGHUP}});
		if (where == at_question) {
			ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
		} else {
			ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
			ASSERT_TRUE(session.wait_asleep_with_input_read());
		}
		if (where == stopped_then_reading) {
			kill(session.pid(), SIGSTOP);
			ASSERT_TRUE(session.wait_stopped());
		}
		session.hang_up();
		if (where == stopped_then_reading)
			kill(session.pid(), SIGCONT);
		expect_exit(session, 1);
		EXPECT_EQ(session.error_output(),
			  "abvcalc: read error: Input/output error\n");
	}
}

// A mode other than the one the program started in, as stty or another
// program may leave the terminal meanwhile.
struct termios other_mode(const TerminalSession &session)
{
	struct termios mode = session.initial_mode();
	mode.c_lflag ^= ECHOKE;
	return mode;
}

// The mode given back is the one the terminal was in when the program
// took it, not one read while it waited or before it stopped.
TEST(Terminal, ModeOfTheMomentIsGivenBack)
{
	{
		SCOPED_TRACE("changed while stopped at the question");
		TerminalSession session(program(abv));
		pass_to_question(session);
		kill(session.pid(), SIGTSTP);
		ASSERT_TRUE(session.wait_stopped());
		session.set_mode(other_mode(session));
		kill(session.pid(), SIGCONT);
		ASSERT_TRUE(session.wait_for_single_keys());
		session.type("n");
		expect_exit(session, 0);
		EXPECT_TRUE(
			same_mode(session.current_mode(), other_mode(session)));
	}
	{
		SCOPED_TRACE("started in the background");
		TerminalSession session(
			program(abv),
			{.input = "1.050\n1.010\n", .background = true});
		// Another program's raw mode while this one starts.
		struct termios raw = session.initial_mode();
		cfmakeraw(&raw);
		session.set_mode(raw);
		ASSERT_TRUE(session.wait_stopped());
		session.set_mode(other_mode(session));
		session.to_foreground();
		ASSERT_TRUE(session.wait_for_single_keys());
		session.type("n");
		expect_exit(session, 0);
		EXPECT_TRUE(
			same_mode(session.current_mode(), other_mode(session)));
	}
}

// Two calculators on one terminal, under a shell that mends no modes: the
// first, stopped at its question and then ended in the background, must
// leave the mode of the one in front alone, and each gives back the mode
// it found.
TEST(Terminal, TwoProgramsOnOneTerminal)
{
	TerminalSession session(program(abv),
				{.companion_input = "1.050\n1.010\n"});
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	const struct termios found_by_second = session.current_mode();
	kill(session.pid(), SIGSTOP);
	ASSERT_TRUE(session.wait_stopped());
	session.to_background();
	pid_t second = session.start_companion();
	ASSERT_GT(second, 0);
	ASSERT_TRUE(session.wait_until([&](const Rows &screen) {
		const std::string &sent = session.terminal_output();
		std::size_t first = sent.find("\x1b[2J");
		return first != std::string::npos &&
		       sent.find("\x1b[2J", first + 1) != std::string::npos &&
		       row_starting(screen, texts::question) >= 0 &&
		       TerminalSession::process_state(second) == 'S';
	})) << show(session.screen());
	// As the shell's kill ends a stopped job.
	kill(session.pid(), SIGTERM);
	kill(session.pid(), SIGCONT);
	int status = session.wait_exit();
	ASSERT_TRUE(WIFSIGNALED(status)) << status;
	EXPECT_EQ(session.current_mode().c_lflag & (ICANON | ECHO), 0u)
		<< "the second program is left waiting in line mode";
	session.type("n");
	ASSERT_TRUE(session.wait_for_text(texts::date))
		<< show(session.screen());
	ASSERT_TRUE(session.wait_until([&](const Rows &) {
		char state = TerminalSession::process_state(second);
		return state == 'Z' || state == '?';  // ended, or reaped
	}));
	EXPECT_TRUE(same_mode(session.current_mode(), found_by_second));
}

// With SIGTTOU ignored the terminal lets a background job take single
// keys; it then sleeps until a key comes, and stops to read it.
TEST(Terminal, BackgroundJobWithSigttouIgnored)
{
	TerminalSession session(program(abv), {.input = "1.050\n1.010\n",
					       .background = true,
					       .ignored_signals = {SIGTTOU}});
	ASSERT_TRUE(session.wait_for_single_keys());
	ASSERT_TRUE(session.wait_asleep_with_input_read());
	session.type("n");
	ASSERT_TRUE(session.wait_stopped());
	expect_user_mode(session, "stopped");
	session.to_foreground();
	expect_exit(session, 0);
	expect_user_mode(session, "ended");
}

// kill -STOP, then bg, then fg: the one fg gives the question its keys.
TEST(Terminal, StoppedThenContinuedInTheBackgroundThenBroughtBack)
{
	TerminalSession session(program(abv));
	pass_to_question(session);
	kill(session.pid(), SIGSTOP);
	ASSERT_TRUE(session.wait_stopped());
	session.to_background();
	session.set_mode(session.initial_mode());  // as the shell mends it
	int stops = session.stops();
	kill(session.pid(), SIGCONT);
	ASSERT_TRUE(session.wait_stopped_after(stops));
	expect_user_mode(session, "stopped in the background");
	session.to_foreground();
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	expect_screen(session, one_pass("n"));
	expect_exit(session, 0);
	expect_user_mode(session, "ended");
}

// Each SIGCONT interrupts the wait for the rest of a key; a lone Escape
// must still be decided within its window.
TEST(Terminal, LoneEscapeIsDecidedUnderAStormOfSigcont)
{
	using namespace std::chrono;
	TerminalSession session(program(abv));
	pass_to_question(session);
	session.type("\x1b");
	// The storm lasts until the key is decided and the closing block
	// shows; the program's own exit (the leak check of a sanitized build
	// stops the world) is no part of the key's window.
	auto closed = [](const Rows &screen) {
		return std::find(screen.begin(), screen.end(), texts::date) !=
		       screen.end();
	};
	auto start = steady_clock::now();
	bool decided = false;
	while (!decided && steady_clock::now() - start < seconds(3)) {
		kill(session.pid(), SIGCONT);
		decided = static_cast<bool>(
			session.wait_until(closed, milliseconds(5)));
	}
	auto taken = duration_cast<milliseconds>(steady_clock::now() - start);
	ASSERT_TRUE(decided) << show(session.screen());
	EXPECT_LT(taken.count(), 1000);
	expect_screen(session, one_pass(""));
	expect_exit(session, 0);
	expect_user_mode(session, "ended");
}

// Over a slow link the rest of a key comes after the wait for it.
TEST(Terminal, KeySplitByASlowLinkLeavesNothingBehind)
{
	const std::pair<const char *, const char *> keys[] = {
		{"\x1b", "[A"},     // cursor up
		{"\xc3", "\xa9"},   // e acute
		{"\x1b", "[1;5A"},  // Ctrl and cursor up
	};
	for (auto [head, tail] : keys) {
		TerminalSession session(program(abv));
		pass_to_question(session);
		session.type(head);
		std::this_thread::sleep_for(std::chrono::milliseconds(80));
		session.type(tail);
		expect_exit(session, 0);
		EXPECT_EQ(session.unread_input(), "") << tail;
		expect_user_mode(session, tail);
	}
}

// A background job stops when it wants the keyboard, and ends as kill
// ends a stopped job: SIGTERM, then SIGCONT.
TEST(Terminal, BackgroundJobEndsOnSigterm)
{
	TerminalSession session(
		program(abv), {.input = "1.050\n1.010\n", .background = true});
	ASSERT_TRUE(session.wait_stopped());
	expect_user_mode(session, "stopped");
	kill(session.pid(), SIGTERM);
	kill(session.pid(), SIGCONT);
	int status = session.wait_exit();
	ASSERT_TRUE(WIFSIGNALED(status)) << status;
	EXPECT_EQ(WTERMSIG(status), SIGTERM);
	expect_user_mode(session, "ended");
}

// Like abvcalc | head -c 221: the reader goes before the question.
TEST(Terminal, ReaderGoneBeforeTheQuestion)
{
	TerminalSession session(program(abv), {.output_to_pipe = true});
	ASSERT_TRUE(read_until(session.output_pipe(), abv.prompts[0]));
	session.type("1.050\r");
	ASSERT_TRUE(read_until(session.output_pipe(), abv.prompts[1]));
	session.close_output_pipe();
	session.type("1.010\r");
	int status = session.wait_exit();
	ASSERT_TRUE(WIFSIGNALED(status)) << status;
	EXPECT_EQ(WTERMSIG(status), SIGPIPE);
	expect_user_mode(session, "ended");
}

// The echoed key leaves the cursor after it; the message must not be
// glued to it.
TEST(Terminal, WriteErrorSaysSoOnARowOfItsOwn)
{
	TerminalSession session(program(abv), {.output_to_pipe = true,
					       .errors_to_terminal = true,
					       .ignored_signals = {SIGPIPE}});
	ASSERT_TRUE(read_until(session.output_pipe(), abv.prompts[0]));
	session.type("1.050\r");
	ASSERT_TRUE(read_until(session.output_pipe(), abv.prompts[1]));
	session.type("1.010\r");
	ASSERT_TRUE(read_until(session.output_pipe(), texts::question));
	session.close_output_pipe();
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	expect_exit(session, 1);
	expect_screen(session, {"1.050", "1.010", "n",
				"abvcalc: write error: Broken pipe"});
}

// The terminal the program opens must not take the closed stream's place.
TEST(Terminal, ClosedStandardOutputIsAWriteError)
{
	TerminalSession session(program(abv), {.output_closed = true});
	expect_exit(session, 1);
	EXPECT_EQ(session.error_output(),
		  "abvcalc: write error: Bad file descriptor\n");
	EXPECT_EQ(row_starting(session.screen(), abv.opening[0]), -1)
		<< show(session.screen());
}

TEST(Terminal, CtrlCWhileTheQuestionCannotBeWritten)
{
	TerminalSession session(program(abv), {.output_to_pipe = true});
	ASSERT_TRUE(read_until(session.output_pipe(), abv.prompts[0]));
	session.type("1.050\r");
	ASSERT_TRUE(read_until(session.output_pipe(), abv.prompts[1]));
	fill_pipe(session.output_pipe());
	session.type("1.010\r");
	ASSERT_TRUE(session.wait_asleep_with_input_read());
	session.type("\x03");
	int status = session.wait_exit(std::chrono::seconds(3));
	ASSERT_TRUE(WIFSIGNALED(status)) << status;
	EXPECT_EQ(WTERMSIG(status), SIGINT);
	expect_user_mode(session, "ended");
}

// Ctrl-S holds the terminal's output; with O_NONBLOCK a write then fails
// with EAGAIN until Ctrl-Q lets it go on.
TEST(Terminal, NonBlockingTerminalLosesNoPrompt)
{
	TerminalSession session(program(abv), {.nonblocking = true});
	ASSERT_TRUE(session.wait_for_text(abv.prompts[0]));
	session.type("\x13"
		     "1.050\r");
	ASSERT_TRUE(session.wait_asleep_with_input_read());
	session.type("\x11");
	ASSERT_TRUE(session.wait_for_text(abv.prompts[1]));
	session.type("1.010\r");
	ASSERT_TRUE(session.wait_for_text(texts::question));
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	expect_screen(session, one_pass("n"));
	expect_exit(session, 0);
	EXPECT_EQ(session.error_output(), "");
}

TEST(Terminal, TerminalsThatCannotClearGetNoEscapeSequence)
{
	struct Case {
		const char *term;
		bool clears;
	} cases[] = {
		{"dumb", false}, {"emacs", false}, {"cons25", false},
		{"xterm", true}, {"linux", true},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.term);
		TerminalSession session(program(abv), {.term = c.term});
		run_pass(session, {"1.050", "1.010"}, "n");
		expect_exit(session, 0);
		const std::string &sent = session.terminal_output();
		EXPECT_EQ(sent.find("\x1b[H\x1b[2J") != std::string::npos,
			  c.clears);
		if (!c.clears) {
			EXPECT_EQ(sent.find('\x1b'), std::string::npos);
		}
	}
}

}  // namespace
