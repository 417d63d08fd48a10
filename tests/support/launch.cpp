#include "launch.h"

#include <unistd.h>
#include <vector>

void exec_program(const std::string &program)
{
	std::vector<char *> argv;
#ifdef EMULATOR
	// The emulator's command line, its words separated by commas.
	static std::string emulator = EMULATOR;
	argv.push_back(emulator.data());
	for (char &c : emulator)
		if (c == ',') {
			c = '\0';
			argv.push_back(&c + 1);
		}
#endif
	argv.push_back(const_cast<char *>(program.c_str()));
	argv.push_back(nullptr);
	execvp(argv[0], argv.data());
	_exit(127);
}
