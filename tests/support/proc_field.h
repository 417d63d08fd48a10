// What the kernel tells of a running process, in the files of /proc/PID.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

// The word after name in /proc/PID/file, as "S" after "State:" in status;
// empty when the process or the name is not there.
std::string proc_field(pid_t pid, const std::string &file,
		       const std::string &name);

// The same field as a number in base; -1 when it is not there.
long long proc_number(pid_t pid, const std::string &file,
		      const std::string &name, int base = 10);

// True if signo waits to be taken by the process (or by any of its
// threads).
bool signal_pending(pid_t pid, int signo);

// Waits until the process has taken signo and is asleep again or gone: the
// signal has been handled, and one sent after it comes after it.
bool wait_until_taken(
	pid_t pid, int signo,
	std::chrono::milliseconds timeout = std::chrono::seconds(20));
