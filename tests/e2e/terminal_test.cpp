#include "programs.h"
#include "screens.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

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

// Runs abvcalc to its question and waits until it takes single keys.
void to_question(TerminalSession &session)
{
	ASSERT_NO_FATAL_FAILURE(type_entries(session, {"1.050", "1.010"}));
	ASSERT_TRUE(session.wait_for_text(texts::question));
	ASSERT_TRUE(session.wait_for_single_keys());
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

void expect_ended_by_signal_at_question(int signo)
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(to_question(session));
	kill(session.pid(), signo);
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
}

void stop_at_question_and_continue(int signo)
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(to_question(session));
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
	ASSERT_NO_FATAL_FAILURE(to_question(session));
	kill(session.pid(), SIGHUP);
	session.type("n");
	expect_screen(session, one_pass("n"));
	expect_exit(session, 0);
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
