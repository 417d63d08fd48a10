// A calculator run with no terminal at all, as under a service manager or
// in CI: its own session, standard input and output through pipes.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

struct PipeRun {
	std::string output;
	std::string errors;
	int status;  // wait status; -1 if it had to be killed
};

enum class Output {
	captured,      // read to the end
	closed,        // the program starts with standard output closed
	reader_quits,  // the reading end is closed before anything is read
};

// Runs program in a new session with input as its whole standard input.
PipeRun run_piped(const std::string &program, std::string_view input,
		  Output output = Output::captured);

// Starts program in a new session with in, out and err as its standard
// streams (out < 0: standard output closed). The one place where tests
// start a calculator without a terminal.
pid_t start_piped(const std::string &program, int in, int out, int err);
