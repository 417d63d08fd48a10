#include "pipe_run.h"

#include "launch.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void make_pipe(int ends[2])
{
	if (pipe2(ends, O_CLOEXEC) != 0)
		throw std::runtime_error("pipe failed");
}

bool drain(int fd, std::string &into)
{
	char chunk[65536];
	ssize_t n = read(fd, chunk, sizeof chunk);
	if (n > 0)
		into.append(chunk, static_cast<std::size_t>(n));
	return n > 0;
}

}  // namespace

pid_t start_piped(const std::string &program, int in, int out, int err)
{
	pid_t child = fork();
	if (child == 0) {
		setsid();
		dup2(in, STDIN_FILENO);
		if (out >= 0)
			dup2(out, STDOUT_FILENO);
		else
			close(STDOUT_FILENO);
		dup2(err, STDERR_FILENO);
		signal(SIGPIPE, SIG_DFL);
		exec_program(program);
		_exit(127);
	}
	return child;
}

PipeRun run_piped(const std::string &program, std::string_view input,
		  Output output)
{
	signal(SIGPIPE, SIG_IGN);  // the program may quit before its input ends
	int in[2], out[2], err[2];
	make_pipe(in);
	make_pipe(out);
	make_pipe(err);
	pid_t child = start_piped(program, in[0],
				  output == Output::closed ? -1 : out[1], err[1]);
	close(in[0]);
	close(out[1]);
	close(err[1]);
	fcntl(in[1], F_SETFL, O_NONBLOCK);

	PipeRun run{{}, {}, -1};
	auto deadline =
		std::chrono::steady_clock::now() + std::chrono::seconds(20);
	int to_child = in[1];
	if (input.empty()) {
		close(to_child);
		to_child = -1;
	}
	bool out_open = true, err_open = true;
	if (output == Output::reader_quits) {
		close(out[0]);
		out[0] = -1;
		out_open = false;
	}
	while ((out_open || err_open) &&
	       std::chrono::steady_clock::now() < deadline) {
		struct pollfd fds[3] = {{out[0], POLLIN, 0},
					{err[0], POLLIN, 0},
					{to_child, POLLOUT, 0}};
		if (poll(fds, 3, 100) <= 0)
			continue;
		if (out[0] >= 0 && fds[0].revents)
			out_open = drain(out[0], run.output);
		if (fds[1].revents)
			err_open = drain(err[0], run.errors);
		if (to_child >= 0 && fds[2].revents) {
			ssize_t n = write(to_child, input.data(), input.size());
			if (n > 0)
				input.remove_prefix(
					static_cast<std::size_t>(n));
			if (n < 0 || input.empty()) {
				close(to_child);
				to_child = -1;
			}
		}
	}
	if (to_child >= 0)
		close(to_child);
	if (out[0] >= 0)
		close(out[0]);
	close(err[0]);
	int status;
	if (out_open || err_open) {
		kill(child, SIGKILL);
		waitpid(child, &status, 0);
		return run;
	}
	waitpid(child, &status, 0);
	run.status = status;
	return run;
}
