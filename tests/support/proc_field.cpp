/*
 * Each call reads the /proc file afresh, word by word, and the number, signal and waiting helpers
 * all build on that one lookup.
 */
#include "proc_field.h"

#include <fstream>
#include <poll.h>

std::string proc_field(pid_t pid, const std::string &file,
		       const std::string &name)
{
	std::ifstream info("/proc/" + std::to_string(pid) + "/" + file);
	std::string word;
	while (info >> word)
		if (word == name && info >> word)
			return word;
	return {};
}

long long proc_number(pid_t pid, const std::string &file,
		      const std::string &name, int base)
{
	std::string word = proc_field(pid, file, name);
	// stoll would throw on an empty word.
	return word.empty() ? -1 : std::stoll(word, nullptr, base);
}

bool signal_pending(pid_t pid, int signo)
{
	// Masks in hexadecimal, of the thread and of the whole process.
	unsigned long long pending = 0;
	for (const char *name : {"SigPnd:", "ShdPnd:"}) {
		std::string mask = proc_field(pid, "status", name);
		if (!mask.empty())
			pending |= std::stoull(mask, nullptr, 16);
	}
	// Signal n is bit n - 1: a pending SIGINT (2) gives mask 2, and 2 >> 1 is 1.
	return (pending >> (signo - 1)) & 1;
}

bool wait_until_taken(pid_t pid, int signo, std::chrono::milliseconds timeout)
{
	auto deadline = std::chrono::steady_clock::now() + timeout;
	while (std::chrono::steady_clock::now() < deadline) {
		std::string state = proc_field(pid, "status", "State:");
		// Sleep alone proves nothing while signo is still pending; a zombie counts as gone.
		if (state.empty() || state == "Z" ||
		    (state == "S" && !signal_pending(pid, signo)))
			return true;
		// poll skips a negative descriptor, so this only pauses for 1 ms.
		struct pollfd none = {-1, 0, 0};
		poll(&none, 0, 1);
	}
	return false;
}
