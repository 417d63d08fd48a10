#include "process.h"

#include <cerrno>
#include <cstring>

std::string_view program_name() { return program_invocation_short_name; }

std::string error_text(int error) { return std::strerror(error); }
