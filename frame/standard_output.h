// Standard output as the dialogue goes out on it: held while it gathers
// (on a terminal, up to the end of a line; elsewhere, in blocks of 64 KiB),
// written out whole however the descriptor is set up, and the first
// failure remembered.
#pragma once

#include <string_view>

namespace standard_output {

// Adds text to the output. On a terminal a line break writes out what
// is held up to it.
void write(std::string_view text);

// Writes out what is held. False if any write so far has failed.
bool flush();

// The errno of the first write that failed; 0 while none has.
int first_error();

}  // namespace standard_output
