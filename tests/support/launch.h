// Starting a built program, through the emulator when the programs are
// built for another processor, or under Wine for the Windows edition.
#pragma once

#include <string>

// Replaces the calling process with program, which gets no arguments;
// ends it with status 127 if that fails.
[[noreturn]] void exec_program(const std::string &program);

// True for a program of the Windows edition, which ends its lines with
// CR LF.
bool ends_lines_with_cr(const std::string &program);

// text with the CR of each CR LF removed, if every line break is a CR LF
// and no other CR is in it; otherwise text under a heading that says so,
// so that comparing it with a Linux text fails.
std::string without_crlf(const std::string &text);
