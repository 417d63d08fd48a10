/*
 * Starts programs in a session of their own with pipes or chosen descriptors as standard streams.
 * start_piped makes the pipes, forks and returns the test's ends, which the caller must close
 * along with reaping the child. run_piped builds on it: it feeds the whole input, gathers output
 * and errors in one poll loop and reaps the child, killing it after 20 seconds. start_batch leaves
 * both the waiting and the descriptors to its caller.
 */
#include "pipe_run.h"

#include "launch.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void make_pipe(int ends[2])
{
	// Close-on-exec keeps stray pipe ends out of the program; the copies dup2 makes for its
	// standard streams do not carry the flag.
	if (pipe2(ends, O_CLOEXEC) != 0)
		throw std::runtime_error("pipe failed");
}

// A pipe whose reader gets one write(2) per read, if it reads enough.
void make_packet_pipe(int ends[2])
{
	if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
		throw std::runtime_error("socketpair failed");
	// Makes the pair one-way like a pipe, ends[0] for reading and ends[1] for writing.
	shutdown(ends[0], SHUT_WR);
	shutdown(ends[1], SHUT_RD);
}

bool drain(int fd, std::string &into)
{
	char chunk[65536];
	ssize_t n = read(fd, chunk, sizeof chunk);
	if (n > 0)
		into.append(chunk, static_cast<std::size_t>(n));
	return n > 0;
}

// Standard input other than the pipe, or the pipe's reading end; -1 for
// none.
int input_from(Input from, int pipe_end)
{
	switch (from) {
	case Input::closed:
		return -1;
	case Input::directory:
		return open("/", O_RDONLY | O_DIRECTORY);
	case Input::write_only:
		return open("/dev/null", O_WRONLY);
	case Input::piped:
		break;
	}
	return pipe_end;
}

}  // namespace

PipedProgram start_piped(const std::string &program, Output output, Input from)
{
	bool piped_out = output != Output::closed && output != Output::full;
	signal(SIGPIPE, SIG_IGN);
	int in[2], out[2], err[2];
	make_pipe(in);
	if (output == Output::packets)
		make_packet_pipe(out);
	else
		make_pipe(out);
	make_pipe(err);
	pid_t child = fork();
	if (child == 0) {
		// A new session has no controlling terminal, so the program cannot reach the test's own.
		setsid();
		int input = input_from(from, in[0]);
		if (input < 0)
			close(STDIN_FILENO);
		else
			dup2(input, STDIN_FILENO);
		if (output == Output::closed)
			close(STDOUT_FILENO);
		else if (output == Output::full)
			dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
		else
			dup2(out[1], STDOUT_FILENO);
		dup2(err[1], STDERR_FILENO);
		// An ignored signal stays ignored through exec, so the default must be put back unless the
		// run is meant to go without the signal.
		if (output != Output::reader_quits_unsignalled)
			signal(SIGPIPE, SIG_DFL);
		exec_program(program);
		_exit(127);
	}
	// While the test held a writing end, it would never see the end of the output or errors.
	close(in[0]);
	close(out[1]);
	close(err[1]);
	if (!piped_out) {
		close(out[0]);
		out[0] = -1;
	}
	// A blocking write of a long input could wait on a program that is itself waiting for its
	// output to be read.
	fcntl(in[1], F_SETFL, O_NONBLOCK);
	return {child, in[1], out[0], err[0]};
}

pid_t start_batch(const std::string &program, int input, int output)
{
	pid_t child = fork();
	if (child == 0) {
		setsid();
		dup2(input, STDIN_FILENO);
		dup2(output, STDOUT_FILENO);
		dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
		signal(SIGPIPE, SIG_DFL);
		exec_program(program);
	}
	return child;
}

PipeRun run_piped(const std::string &program, std::string_view input,
		  Output output, Input from)
{
	PipedProgram child = start_piped(program, output, from);
	PipeRun run{{}, {}, -1};
	auto deadline =
		std::chrono::steady_clock::now() + std::chrono::seconds(20);
	int to_child = child.input;
	// Closing the pipe is what ends the program's input, so an empty input closes it at once.
	if (input.empty()) {
		close(to_child);
		to_child = -1;
	}
	int out = child.output, err = child.errors;
	if (output == Output::reader_quits ||
	    output == Output::reader_quits_unsignalled) {
		close(out);
		out = -1;
	}
	bool out_open = out >= 0, err_open = true;
	while ((out_open || err_open) &&
	       std::chrono::steady_clock::now() < deadline) {
		struct pollfd fds[3] = {{out, POLLIN, 0},
					{err, POLLIN, 0},
					{to_child, POLLOUT, 0}};
		// Short rounds, so that the deadline is checked even when nothing comes.
		if (poll(fds, 3, 100) <= 0)
			continue;
		if (out >= 0 && fds[0].revents) {
			out_open = drain(out, run.output);
			// Each packet read is one write of the program; the read that finds the end is not
			// counted.
			if (out_open && output == Output::packets)
				++run.writes;
		}
		if (fds[1].revents)
			err_open = drain(err, run.errors);
		if (to_child >= 0 && fds[2].revents) {
			ssize_t n = write(to_child, input.data(), input.size());
			if (n > 0)
				input.remove_prefix(
					static_cast<std::size_t>(n));
			// A failed write means there is no use in sending the rest, as when the program has
			// quit.
			if (n < 0 || input.empty()) {
				close(to_child);
				to_child = -1;
			}
		}
	}
	if (to_child >= 0)
		close(to_child);
	if (out >= 0)
		close(out);
	close(err);
	int status;
	// A stream still open here means the deadline passed. The status stays -1 and the texts are
	// returned as read, with no check of line ends.
	if (out_open || err_open) {
		kill(child.pid, SIGKILL);
		waitpid(child.pid, &status, 0);
		return run;
	}
	waitpid(child.pid, &status, 0);
	run.status = status;
	if (ends_lines_with_cr(program)) {
		run.output = without_crlf(run.output);
		run.errors = without_crlf(run.errors);
	}
	return run;
}
