/*
 * Replaces the calling process with a program, behind an emulator or runner command line where the
 * build sets one, and checks and removes the CR of CR LF line ends.
 */
#include "launch.h"

#include <unistd.h>
#include <vector>

namespace {

// Adds the words of a command line separated by commas.
[[maybe_unused]] void add_words(std::vector<char *> &argv, std::string &words)
{
	// The pointers lead into words itself, so it must outlive argv; the callers pass static
	// strings. "a,b" is cut in place into "a" and "b".
	argv.push_back(words.data());
	for (char &c : words)
		if (c == ',') {
			c = '\0';
			argv.push_back(&c + 1);
		}
}

}  // namespace

void exec_program(const std::string &program)
{
	std::vector<char *> argv;
#ifdef EMULATOR
	static std::string emulator = EMULATOR;
	add_words(argv, emulator);
#endif
#ifdef WINDOWS_RUNNER
	static std::string runner = WINDOWS_RUNNER;
	if (ends_lines_with_cr(program))
		add_words(argv, runner);
#endif
	argv.push_back(const_cast<char *>(program.c_str()));
	argv.push_back(nullptr);
	execvp(argv[0], argv.data());
	_exit(127);
}

bool ends_lines_with_cr(const std::string &program)
{
	return program.ends_with(".exe");
}

std::string without_crlf(const std::string &text)
{
	std::string plain;
	for (std::size_t i = 0; i < text.size(); ++i) {
		bool cr_before = i > 0 && text[i - 1] == '\r';
		bool lf_after = i + 1 < text.size() && text[i + 1] == '\n';
		// One stray break is enough: "a\r\nb\n" fails at its last character.
		if ((text[i] == '\n' && !cr_before) ||
		    (text[i] == '\r' && !lf_after))
			return "line breaks other than CR LF in:\n" + text;
		if (text[i] != '\r')
			plain.push_back(text[i]);
	}
	return plain;
}
