// What a program says to the two options every command-line tool
// answers: --version and --help. Any other argument is ignored.
#pragma once

#include <string_view>

// Writes the version line or the usage of the program named and ends the
// process with status 0 (or 1 when the text cannot be written), when one
// of the arguments is --version or --help (the first of them counts);
// returns otherwise, for the dialogue to start.
void answer_command_line(std::string_view program, int argc,
			 const char *const *argv);
