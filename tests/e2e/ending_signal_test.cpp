// A batch with no terminal, ended by a hang-up, an interrupt or a request
// to terminate: every pass finished before the signal is in its output,
// and it still ends by that signal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "pipe_run.h"
#include "proc_field.h"
#include "programs.h"
#include "texts.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const ProgramTexts &abv = texts::abvcalc;

constexpr int ending_signals[] = {SIGHUP, SIGINT, SIGTERM};

// The most of its input that the program holds unread: whatever lies
// further back than this from where it has read to has been taken.
constexpr long read_ahead = 8192;

// One pass of input, padded so that what the program may hold unread is
// a few passes only.
const std::string pass_input = "1.050 1.010 y" + std::string(240, ' ') + "\n";
constexpr std::size_t passes = 40000;

std::string batch_input()
{
	std::string in;
	for (std::size_t pass = 0; pass < passes; ++pass)
		in += pass_input;
	return in + "n\n";
}

// A file the test writes or reads whole, open for the program.
struct TempFile {
	std::FILE *file = std::tmpfile();
	TempFile() = default;
	TempFile(TempFile &&other) : file(other.file) { other.file = nullptr; }
	TempFile(const TempFile &) = delete;
	TempFile &operator=(const TempFile &) = delete;
	~TempFile()
	{
		if (file)
			std::fclose(file);
	}
	int fd() const { return fileno(file); }

	std::string text() const
	{
		std::string all;
		char chunk[65536];
		for (ssize_t n, at = 0;
		     (n = pread(fd(), chunk, sizeof chunk, at)) > 0; at += n)
			all.append(chunk, static_cast<std::size_t>(n));
		return all;
	}
	long size() const
	{
		struct stat info;
		return fstat(fd(), &info) == 0 ? info.st_size : -1;
	}
};

TempFile input_file()
{
	TempFile in;
	std::string text = batch_input();
	std::fwrite(text.data(), 1, text.size(), in.file);
	std::fflush(in.file);
	return in;
}

// Where the program has read its standard input to.
long read_position(pid_t pid)
{
	return static_cast<long>(proc_number(pid, "fdinfo/0", "pos:"));
}

// The end of each pass's results in the whole run's output.
std::vector<std::size_t> result_ends(const std::string &output)
{
	const std::string last_line = "percent alcohol by weight\n";
	std::vector<std::size_t> ends;
	for (std::size_t at = output.find(last_line); at != std::string::npos;
	     at = output.find(last_line, at + 1))
		ends.push_back(at + last_line.size());
	return ends;
}

std::string whole_run()
{
	TempFile in = input_file(), out;
	lseek(in.fd(), 0, SEEK_SET);
	pid_t child = start_batch(program(abv), in.fd(), out.fd());
	int status;
	waitpid(child, &status, 0);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	return out.text();
}

// True if signo waits to be taken by the process.
bool is_pending(pid_t pid, int signo)
{
	// Masks in hexadecimal, of the thread and of the whole process.
	unsigned long long pending = 0;
	for (const char *name : {"SigPnd:", "ShdPnd:"}) {
		std::string mask = proc_field(pid, "status", name);
		if (!mask.empty())
			pending |= std::stoull(mask, nullptr, 16);
	}
	return (pending >> (signo - 1)) & 1;
}

// Waits until the process has taken signo and has ended or gone back to
// sleep, as it would in a write that the signal did not end.
bool wait_until_taken(pid_t pid, int signo)
{
	for (auto deadline = Clock::now() + 20s; Clock::now() < deadline;) {
		char state = TerminalSession::process_state(pid);
		if (state == 'Z' || (state == 'S' && !is_pending(pid, signo)))
			return true;
		struct pollfd none = {-1, 0, 0};
		poll(&none, 0, 1);
	}
	return false;
}

// Waits until the program is asleep with at least least bytes in the pipe
// it writes to: blocked writing, as nothing else in a batch waits. What
// the pipe holds then; 0 if that never came.
int wait_until_blocked(pid_t pid, int pipe, int least)
{
	for (auto deadline = Clock::now() + 20s; Clock::now() < deadline;) {
		int held = 0;
		ioctl(pipe, FIONREAD, &held);
		if (held >= least && TerminalSession::process_state(pid) == 'S')
			return held;
		struct pollfd none = {-1, 0, 0};
		poll(&none, 0, 5);
	}
	return 0;
}

void expect_ended_by(int status, int signo)
{
	EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signo)
		<< "wait status " << status;
}

// Stopped where it holds output of passes that it has finished and not
// yet written, the program gets the signal. Whatever was finished then is
// in the output, which is the whole run's up to some point.
TEST(EndingSignal, BatchKeepsEveryFinishedPass)
{
	const std::string full = whole_run();
	const std::vector<std::size_t> ends = result_ends(full);
	ASSERT_EQ(ends.size(), passes);
	for (int signo : ending_signals) {
		SCOPED_TRACE(strsignal(signo));
		TempFile in = input_file(), out;
		lseek(in.fd(), 0, SEEK_SET);
		pid_t child = start_batch(program(abv), in.fd(), out.fd());
		std::size_t finished = 0;
		int status = -1;
		for (auto deadline = Clock::now() + 20s;
		     Clock::now() < deadline;) {
			// Stopped only once it has read enough to have
			// finished a pass, so that it is not stopped at every
			// turn before that.
			if (read_position(child) < 2 * read_ahead) {
				struct pollfd none = {-1, 0, 0};
				poll(&none, 0, 1);
				continue;
			}
			kill(child, SIGSTOP);
			if (waitpid(child, &status, WUNTRACED) != child ||
			    !WIFSTOPPED(status))
				break;  // it ended first
			// Passes whose input lies wholly before what the
			// program may still hold unread are finished.
			long taken = read_position(child) - read_ahead;
			std::size_t done =
				taken > 0 ? static_cast<std::size_t>(taken) /
						    pass_input.size()
					  : 0;
			if (done > 0 &&
			    ends[done - 1] >
				    static_cast<std::size_t>(out.size())) {
				finished = ends[done - 1];
				kill(child, signo);
				kill(child, SIGCONT);
				waitpid(child, &status, 0);
				break;
			}
			// Not stopped again before it has read on, lest a
			// busy machine keep it stopped where it holds nothing.
			long stopped_at = read_position(child);
			kill(child, SIGCONT);
			while (read_position(child) == stopped_at &&
			       Clock::now() < deadline) {
				struct pollfd none = {-1, 0, 0};
				poll(&none, 0, 1);
			}
		}
		ASSERT_GT(finished, 0u) << "the batch ended before it held "
					   "a finished pass";
		expect_ended_by(status, signo);
		std::string got = out.text();
		EXPECT_GE(got.size(), finished);
		EXPECT_TRUE(full.starts_with(got))
			<< "the output is no beginning of the whole run's";
	}
}

// A signal while the program writes a block out to a pipe that is not
// being read ends it at once, as it always did: only the write knows how
// much of the block went out, so none of it is written again.
TEST(EndingSignal, SignalDuringABlockedWriteEndsAtOnce)
{
	const std::string full = whole_run();
	for (int signo : ending_signals) {
		SCOPED_TRACE(strsignal(signo));
		TempFile in = input_file();
		lseek(in.fd(), 0, SEEK_SET);
		int pipe_ends[2];
		ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
		pid_t child = start_batch(program(abv), in.fd(), pipe_ends[1]);
		close(pipe_ends[1]);
		int held = wait_until_blocked(child, pipe_ends[0], 1);
		ASSERT_GT(held, 0) << "the program never blocked writing";
		// A page read makes room for part of the next block, so the
		// write that the signal meets has written some already.
		std::string got(4096, '\0');
		ASSERT_EQ(read(pipe_ends[0], got.data(), got.size()), 4096);
		ASSERT_EQ(wait_until_blocked(child, pipe_ends[0], held), held)
			<< "the program never filled the pipe again";
		kill(child, signo);
		ASSERT_TRUE(wait_until_taken(child, signo));
		EXPECT_EQ(TerminalSession::process_state(child), 'Z')
			<< "the program did not end while its output was stuck";
		char chunk[65536];
		for (ssize_t n;
		     (n = read(pipe_ends[0], chunk, sizeof chunk)) > 0;)
			got.append(chunk, static_cast<std::size_t>(n));
		close(pipe_ends[0]);
		int status;
		waitpid(child, &status, 0);
		expect_ended_by(status, signo);
		EXPECT_TRUE(full.starts_with(got))
			<< "the output is no beginning of the whole run's";
	}
}

}  // namespace
