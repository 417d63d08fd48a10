// A calculator run with no terminal at all, as under a service manager or
// in CI: its own session, standard input and output through pipes.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

struct PipeRun {
	std::string output;
	std::string errors;
	int status;              // wait status; -1 if it had to be killed
	std::size_t writes = 0;  // counted with Output::packets only
};

enum class Output {
	captured,      // read to the end
	closed,        // the program starts with standard output closed
	reader_quits,  // the reading end is closed before anything is read
	// The same with SIGPIPE ignored, as a service manager starts it.
	reader_quits_unsignalled,
	full,  // /dev/full: every write fails with ENOSPC
	// Read to the end from a packet socket, where each write(2) arrives
	// whole and is counted.
	packets,
};

enum class Input {
	piped,       // the text given, through a pipe
	directory,   // a folder, which cannot be read as a file
	write_only,  // open for writing only, as nohup leaves it
	closed,
};

// Runs program in a new session with input as its whole standard input.
PipeRun run_piped(const std::string &program, std::string_view input,
		  Output output = Output::captured, Input from = Input::piped);

// A calculator started through pipes, and the test's ends of them.
struct PipedProgram {
	pid_t pid;
	int input;   // non-blocking
	int output;  // -1 when standard output is not a pipe
	int errors;
};

// Starts program in a new session with pipes as its standard streams, or
// standard output closed, full or a packet socket as output says. SIGPIPE
// is ignored here, as the program may quit before its input ends. The one
// place where tests start a calculator without a terminal.
PipedProgram start_piped(const std::string &program,
			 Output output = Output::captured,
			 Input from = Input::piped);

// Starts program in a new session with no terminal, as under cron, with
// the descriptors given as its standard input and output and standard
// error to /dev/null; a batch such as abvcalc < file > out.
pid_t start_batch(const std::string &program, int input, int output);
