// Starting a built program, through the emulator when the programs are
// built for another processor.
#pragma once

#include <string>

// Replaces the calling process with program, which gets no arguments;
// ends it with status 127 if that fails.
[[noreturn]] void exec_program(const std::string &program);
