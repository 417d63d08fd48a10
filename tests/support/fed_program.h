// A calculator without a terminal, fed through a pipe a piece at a time,
// for input that need not end: its output is read as it comes and only
// counted and kept in part, so the test's memory does not grow with it.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class FedProgram {
public:
	using Clock = std::chrono::steady_clock;

	// Starts program, counting in its output each of watched.
	FedProgram(const std::string &program,
		   std::vector<std::string> watched);
	~FedProgram();
	FedProgram(const FedProgram &) = delete;
	FedProgram &operator=(const FedProgram &) = delete;

	// Writes all of data, reading the output meanwhile. False if the
	// deadline passes first or the program stops reading.
	[[nodiscard]] bool feed(std::string_view data,
				Clock::time_point deadline);

	// Reads the output until the program has read all that was fed to
	// it; false if the deadline passes first.
	[[nodiscard]] bool wait_until_read(Clock::time_point deadline);

	// Reads the output until watched[which] has been seen count times;
	// false if the deadline passes first, or once the program waits for
	// more input with all of it read.
	[[nodiscard]] bool wait_for(std::size_t which, std::size_t count,
				    Clock::time_point deadline);

	// Ends the program's input, reads its output to the end and waits
	// for it. Its wait status; -1 if it had to be killed at the deadline.
	int finish(Clock::time_point deadline);

	// Times watched[which] has appeared in the output so far.
	std::size_t seen(std::size_t which) const { return seen_[which]; }

	// The end of the output, some kilobytes of it.
	const std::string &output_tail() const { return tail_; }
	const std::string &errors() const { return errors_; }

	// The program's peak resident memory so far, in KiB; -1 once ended.
	long peak_kib() const;

private:
	bool pump(Clock::time_point deadline, std::string_view *data);
	void take_output(std::string_view chunk);

	pid_t child_ = -1;
	int input_ = -1;
	int output_ = -1;
	int error_ = -1;
	std::vector<std::string> watched_;
	std::vector<std::size_t> seen_;
	std::string tail_;
	std::size_t taken_ = 0;  // bytes of output so far
	std::string errors_;
	bool drop_cr_;  // the Windows edition's line ends are CR LF
};
