/*
 * Finds a value in a /proc file by reading it word by word.
 */
#include "proc_field.h"

#include <fstream>

std::string proc_field(pid_t pid, const std::string &file,
		       const std::string &name)
{
	std::ifstream info("/proc/" + std::to_string(pid) + "/" + file);
	std::string word;
	// The name must equal a whole word, colon included; the first match decides.
	while (info >> word)
		if (word == name && info >> word)
			return word;
	return {};
}

long long proc_number(pid_t pid, const std::string &file,
		      const std::string &name, int base)
{
	std::string word = proc_field(pid, file, name);
	return word.empty() ? -1 : std::stoll(word, nullptr, base);
}
