#include "fed_program.h"

#include <algorithm>
#include <csignal>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "launch.h"
#include "pipe_run.h"
#include "proc_field.h"

namespace {

constexpr std::size_t tail_size = 16384;

void close_fd(int &fd)
{
	if (fd >= 0)
		close(fd);
	fd = -1;
}

int milliseconds_until(FedProgram::Clock::time_point deadline)
{
	// The cast drops fractions, so 0.7 ms left counts as 0. A negative timeout would make poll
	// wait without limit, hence the floor of 0.
	auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
		deadline - FedProgram::Clock::now());
	return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

FedProgram::FedProgram(const std::string &program,
		       std::vector<std::string> watched)
    : watched_(std::move(watched)), seen_(watched_.size(), 0),
      drop_cr_(ends_lines_with_cr(program))
{
	PipedProgram child = start_piped(program);
	child_ = child.pid;
	input_ = child.input;
	output_ = child.output;
	error_ = child.errors;
}

FedProgram::~FedProgram()
{
	close_fd(input_);
	close_fd(output_);
	close_fd(error_);
	if (child_ > 0) {
		kill(child_, SIGKILL);
		waitpid(child_, nullptr, 0);
	}
}

// Counts each watched text that ends in chunk, then keeps only the tail.
void FedProgram::take_output(std::string_view chunk)
{
	taken_ += chunk.size();
	std::size_t old_size = tail_.size();
	for (char c : chunk)
		if (c != '\r' || !drop_cr_)
			tail_.push_back(c);
	for (std::size_t i = 0; i < watched_.size(); ++i) {
		const std::string &text = watched_[i];
		std::size_t from = old_size >= text.size()
					   ? old_size - text.size() + 1
					   : 0;
		for (std::size_t at = tail_.find(text, from);
		     at != std::string::npos;
		     at = tail_.find(text, at + text.size()))
			++seen_[i];
	}
	if (tail_.size() > 2 * tail_size)
		tail_.erase(0, tail_.size() - tail_size);
}

// One round of waiting: reads whatever output came and writes what the
// input pipe takes of *data. False once the output has ended.
bool FedProgram::pump(Clock::time_point deadline, std::string_view *data)
{
	// Without anything to write, the third entry gets descriptor -1, which poll skips, as it does
	// for closed streams.
	bool writing = data && !data->empty() && input_ >= 0;
	struct pollfd fds[3] = {{output_, POLLIN, 0},
				{error_, POLLIN, 0},
				{writing ? input_ : -1, POLLOUT, 0}};
	// A timeout or an interrupted poll is not an end; the caller checks its own deadline.
	if (poll(fds, 3, milliseconds_until(deadline)) <= 0)
		return output_ >= 0 || error_ >= 0;
	char chunk[65536];
	// Any event counts, a hang-up too: read then returns 0 and the stream is closed.
	if (output_ >= 0 && fds[0].revents) {
		ssize_t n = read(output_, chunk, sizeof chunk);
		if (n > 0)
			take_output({chunk, static_cast<std::size_t>(n)});
		else
			close_fd(output_);
	}
	if (error_ >= 0 && fds[1].revents) {
		ssize_t n = read(error_, chunk, sizeof chunk);
		// Errors beyond the limit are still read but thrown away, as the program would block on a
		// full pipe.
		if (n > 0 && errors_.size() < tail_size)
			errors_.append(chunk, static_cast<std::size_t>(n));
		else if (n <= 0)
			close_fd(error_);
	}
	if (writing && fds[2].revents) {
		ssize_t n = write(input_, data->data(), data->size());
		if (n > 0)
			data->remove_prefix(static_cast<std::size_t>(n));
		else
			close_fd(input_);
	}
	return output_ >= 0 || error_ >= 0;
}

bool FedProgram::feed(std::string_view data, Clock::time_point deadline)
{
	while (!data.empty() && input_ >= 0 && Clock::now() < deadline)
		if (!pump(deadline, &data))
			break;
	return data.empty();
}

bool FedProgram::wait_until_read(Clock::time_point deadline)
{
	for (;;) {
		// On the writing end of a pipe, FIONREAD tells the bytes still in it. The -1 cannot pass
		// for an empty pipe.
		int unread = -1;
		if (input_ >= 0 && ioctl(input_, FIONREAD, &unread) == 0 &&
		    unread == 0)
			return true;
		if (Clock::now() >= deadline)
			return false;
		// Short rounds, as a pipe tells no one when it is read.
		auto round = Clock::now() + std::chrono::milliseconds(5);
		if (!pump(std::min(deadline, round), nullptr))
			return false;
	}
}

// It gives up early once the program sits asleep with all it was fed read
// and its output still for a second, as a terminal session does: nothing
// more will come. Under Wine the process started is not the reader.
bool FedProgram::wait_for(std::size_t which, std::size_t count,
			  Clock::time_point deadline)
{
	auto still_since = Clock::now();
	std::size_t taken = taken_;
	while (seen_[which] < count && Clock::now() < deadline) {
		auto round = Clock::now() + std::chrono::milliseconds(20);
		if (!pump(std::min(deadline, round), nullptr))
			break;
		int unread = -1;
		bool asleep = input_ >= 0 &&
			      ioctl(input_, FIONREAD, &unread) == 0 &&
			      unread == 0 &&
			      proc_field(child_, "status", "State:") == "S";
#ifdef WINDOWS_PROGRAM_DIR
		asleep = false;
#endif
		if (!asleep || taken_ != taken)
			still_since = Clock::now();
		else if (Clock::now() - still_since >= std::chrono::seconds(1))
			break;
		taken = taken_;
	}
	return seen_[which] >= count;
}

int FedProgram::finish(Clock::time_point deadline)
{
	close_fd(input_);
	while ((output_ >= 0 || error_ >= 0) && Clock::now() < deadline)
		pump(deadline, nullptr);
	// child_ is kept here, so that the destructor still kills and reaps it.
	if (output_ >= 0 || error_ >= 0)
		return -1;
	int status;
	waitpid(child_, &status, 0);
	child_ = -1;
	return status;
}

long FedProgram::peak_kib() const
{
	if (child_ <= 0)
		return -1;
	return static_cast<long>(proc_number(child_, "status", "VmHWM:"));
}
