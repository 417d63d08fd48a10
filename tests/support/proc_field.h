// What the kernel tells of a running process, in the files of /proc/PID.
#pragma once

#include <string>
#include <sys/types.h>

// The word after name in /proc/PID/file, as "S" after "State:" in status;
// empty when the process or the name is not there.
std::string proc_field(pid_t pid, const std::string &file,
		       const std::string &name);

// The same field as a number in base; -1 when it is not there.
long long proc_number(pid_t pid, const std::string &file,
		      const std::string &name, int base = 10);
