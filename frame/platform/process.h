// What the process says about itself in its messages.
#pragma once

#include <string>
#include <string_view>

// The program's name as the brewer started it, without any folder.
std::string_view program_name();

// The words for an error code that write_all or read_some gave.
std::string error_text(int error);
