/*
 * Scans the arguments in order and builds the reply in a string; only a non-empty reply is written
 * and ends the process, otherwise the caller goes on.
 */
#include "command_line.h"

#include <string>

#include "console.h"
#include "version.h"

void answer_command_line(std::string_view program, int argc,
			 const char *const *argv)
{
	std::string text;
	// A non-empty text ends the scan, so "--help --version" gives only the usage.
	for (int i = 1; i < argc && text.empty(); ++i) {
		std::string_view argument = argv[i];
		// Options after "--" are not looked at: "-- --help" returns without a reply.
		if (argument == "--")
			break;
		if (argument == "--version") {
			text.append(program)
				.append(" (")
				.append(suite_package)
				.append(") ")
				.append(suite_version)
				.append("\n");
		} else if (argument == "--help") {
			text.append("Usage: ")
				.append(program)
				.append(" [--help | --version]\n"
					"A calculator for extract brewers: it "
					"asks for its numbers one at a time\n"
					"and shows the result, as often as "
					"asked. Other arguments are ignored.\n"
					"\n"
					"  --help     show this help and end\n"
					"  --version  show the version and "
					"end\n"
					"\n"
					"The manual page ")
				.append(program)
				.append("(1) tells more (README.txt on "
					"Windows).\n");
		}
	}
	if (text.empty())
		return;
	write_text(text);
	end_program(0);
}
