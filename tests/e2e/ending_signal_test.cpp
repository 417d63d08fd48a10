// A batch with no terminal, ended by a hang-up, an interrupt or a request
// to terminate, or by two or three of them: every pass finished before
// the first is in its output, never torn, and it ends by the first.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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

// Two or three signals, each sent after the one before it by the spacing
// given, in milliseconds; -1 sends it the moment the one before it has
// been taken, while the held block is being written.
struct Volley {
	const char *name;
	std::vector<int> signals;
	int spacing_ms;
};

const Volley volleys[] = {
	{"hang-up", {SIGHUP}, 0},
	{"interrupt", {SIGINT}, 0},
	{"terminate", {SIGTERM}, 0},
	{"terminate, hang-up as it is taken", {SIGTERM, SIGHUP}, -1},
	{"terminate, hang-up 1 ms later", {SIGTERM, SIGHUP}, 1},
	{"Ctrl-C twice, 5 ms apart", {SIGINT, SIGINT}, 5},
	{"three, each as the last is taken", {SIGTERM, SIGINT, SIGHUP}, -1},
	{"three, 3 ms apart", {SIGINT, SIGHUP, SIGTERM}, 3},
	{"terminate, hang-up 100 ms later", {SIGTERM, SIGHUP}, 100},
};

// The program ends by the first signal it takes. Sent as the one before
// is taken, that is the volley's first. Sent a fixed time apart, a later
// one may already wait beside the first when the program next runs (on a
// busy machine, or under an emulator), and of the signals that wait
// together the lowest-numbered is handed over first.
void expect_ended_by_first_taken(int status, const Volley &volley)
{
	int first = volley.signals[0];
	if (WIFSIGNALED(status) && WTERMSIG(status) != first &&
	    volley.spacing_ms >= 0)
		for (int later : volley.signals)
			if (later < first && WTERMSIG(status) == later)
				return;
	expect_ended_by(status, first);
}

void pause_ms(int ms)
{
	struct pollfd none = {-1, 0, 0};
	poll(&none, 0, ms);
}

// Takes what the program writes to a pipe, a page a millisecond, as a
// slow reader does: the held block takes a while to go out.
class SlowReader {
public:
	explicit SlowReader(int fd)
	    : fd_(fd), thread_([this] {
		      char page[4096];
		      for (ssize_t n; (n = read(fd_, page, sizeof page)) > 0;) {
			      append(page, static_cast<std::size_t>(n));
			      pause_ms(1);
		      }
	      })
	{
	}
	~SlowReader()
	{
		if (thread_.joinable())
			thread_.join();
		close(fd_);
	}
	// What the program has written so far: taken, or in the pipe.
	long written()
	{
		int in_pipe = 0;
		ioctl(fd_, FIONREAD, &in_pipe);
		return taken_.load() + in_pipe;
	}
	std::string all()
	{
		thread_.join();
		thread_ = std::thread();
		return text_;
	}

private:
	void append(const char *bytes, std::size_t n)
	{
		text_.append(bytes, n);
		taken_ += static_cast<long>(n);
	}
	int fd_;
	std::string text_;
	std::atomic<long> taken_ = 0;
	std::thread thread_;
};

// Stops the program where it holds output of passes that it has finished
// and not yet written, as written() tells. What is finished then: the end
// of the last such pass in the whole run; 0 if the run ended first.
template <class Written>
std::size_t stop_holding_finished(pid_t child,
				  const std::vector<std::size_t> &ends,
				  Written written)
{
	int status;
	for (auto deadline = Clock::now() + 20s; Clock::now() < deadline;) {
		// Stopped only once it has read enough to have finished a
		// pass, so that it is not stopped at every turn before that.
		long position = read_position(child);
		if (position < 0)
			return 0;  // it has ended, its input closed
		if (position < 2 * read_ahead) {
			pause_ms(1);
			continue;
		}
		kill(child, SIGSTOP);
		if (waitpid(child, &status, WUNTRACED) != child ||
		    !WIFSTOPPED(status))
			return 0;  // it ended first
		// Passes whose input lies wholly before what the program may
		// still hold unread are finished.
		long taken = read_position(child) - read_ahead;
		std::size_t done = taken > 0 ? static_cast<std::size_t>(taken) /
						       pass_input.size()
					     : 0;
		if (done > 0 &&
		    ends[done - 1] > static_cast<std::size_t>(written()))
			return ends[done - 1];
		// Not stopped again before it has read on, lest a busy
		// machine keep it stopped where it holds nothing.
		long stopped_at = read_position(child);
		kill(child, SIGCONT);
		while (read_position(child) == stopped_at &&
		       Clock::now() < deadline)
			pause_ms(1);
	}
	return 0;
}

// Sends the volley to the stopped program and lets it go on.
void send(pid_t child, const Volley &volley)
{
	kill(child, volley.signals[0]);
	kill(child, SIGCONT);
	for (std::size_t i = 1; i < volley.signals.size(); ++i) {
		if (volley.spacing_ms < 0)
			wait_until_taken(child, volley.signals[i - 1]);
		else
			pause_ms(volley.spacing_ms);
		kill(child, volley.signals[i]);
	}
}

// Sends the volley once the program holds finished passes, its output to
// a file or to a pipe that a slow reader empties: whatever was finished
// when the first signal came is in the output, which is the whole run's
// up to some point, and the first signal ends the program. False, with
// nothing checked, when the batch ran to its end before it was caught
// holding a finished pass, as a busy machine may let it.
bool finished_kept(const std::string &full,
		   const std::vector<std::size_t> &ends, const Volley &volley,
		   bool to_pipe)
{
	TempFile in = input_file(), file;
	lseek(in.fd(), 0, SEEK_SET);
	int pipe_ends[2];
	if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
		ADD_FAILURE() << "no pipe";
		return true;
	}
	pid_t child = start_batch(program(abv), in.fd(),
				  to_pipe ? pipe_ends[1] : file.fd());
	close(pipe_ends[1]);
	SlowReader reader(pipe_ends[0]);
	std::size_t finished = stop_holding_finished(child, ends, [&] {
		return to_pipe ? reader.written() : file.size();
	});
	if (finished == 0) {
		kill(child, SIGKILL);
		waitpid(child, nullptr, 0);
		return false;
	}
	send(child, volley);
	int status;
	waitpid(child, &status, 0);
	expect_ended_by_first_taken(status, volley);
	std::string got = to_pipe ? reader.all() : file.text();
	EXPECT_GE(got.size(), finished);
	EXPECT_TRUE(full.starts_with(got))
		<< "the output is no beginning of the whole run's";
	return true;
}

// A try that proves nothing is made again, a few times.
void expect_finished_kept(const std::string &full,
			  const std::vector<std::size_t> &ends,
			  const Volley &volley, bool to_pipe)
{
	for (int attempt = 0; attempt < 5; ++attempt)
		if (finished_kept(full, ends, volley, to_pipe))
			return;
	ADD_FAILURE() << "the batch ended five times before it held a "
			 "finished pass";
}

TEST(EndingSignal, BatchKeepsEveryFinishedPass)
{
	const std::string full = whole_run();
	const std::vector<std::size_t> ends = result_ends(full);
	ASSERT_EQ(ends.size(), passes);
	for (const Volley &volley : volleys)
		for (bool to_pipe : {false, true}) {
			SCOPED_TRACE(
				std::string(volley.name) +
				(to_pipe ? ", to a slow pipe" : ", to a file"));
			expect_finished_kept(full, ends, volley, to_pipe);
		}
}

// An append counts once all its bytes are in place: a signal that lands
// while one is copied in writes none of it. The moment is short, so it is
// tried often.
TEST(EndingSignal, AppendUnderWayIsNotWritten)
{
	const std::string full = whole_run();
	const std::vector<std::size_t> ends = result_ends(full);
	const Volley terminate = {"terminate", {SIGTERM}, 0};
	for (int trial = 0; trial < 100 && !HasFailure(); ++trial)
		expect_finished_kept(full, ends, terminate, false);
}

// A reader that takes nothing cannot keep the program from ending: two
// signals while it waits to write end it by the first within the bound,
// and what went out is the beginning of the run.
TEST(EndingSignal, StuckReaderEndsWithinTheBound)
{
	const std::string full = whole_run();
	TempFile in = input_file();
	lseek(in.fd(), 0, SEEK_SET);
	int pipe_ends[2];
	ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
	pid_t child = start_batch(program(abv), in.fd(), pipe_ends[1]);
	close(pipe_ends[1]);
	ASSERT_GT(wait_until_blocked(child, pipe_ends[0], 1), 0)
		<< "the program never blocked writing";
	auto sent = Clock::now();
	kill(child, SIGTERM);
	pause_ms(20);
	kill(child, SIGINT);
	int status;
	waitpid(child, &status, 0);
	EXPECT_LT(Clock::now() - sent, 4s);
	expect_ended_by(status, SIGTERM);
	std::string got;
	char chunk[65536];
	for (ssize_t n; (n = read(pipe_ends[0], chunk, sizeof chunk)) > 0;)
		got.append(chunk, static_cast<std::size_t>(n));
	close(pipe_ends[0]);
	EXPECT_TRUE(full.starts_with(got))
		<< "the output is no beginning of the whole run's";
}

}  // namespace
