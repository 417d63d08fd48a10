// What the process says about itself in its messages, and how it ends.
#pragma once

#include <string>
#include <string_view>

// The program's name as the brewer started it, without any folder.
std::string_view program_name();

// The words for an error code that write_all or read_some gave.
std::string error_text(int error);

// From now on a hang-up, an interrupt or a request to terminate (on
// Windows, the console's Ctrl-C, Ctrl-Break and closing) still ends the
// process as it would have, but has write_held called first. It is called
// in a signal handler, or on a thread of its own, so it may only write to
// a descriptor what a finished append has left in memory. A signal that
// was ignored stays ignored.
void write_held_before_ending(void (*write_held)());

// While one lives, what write_held would write is being written out or
// moved, so such a signal ends the process without calling it: what went
// out is out, and the rest is held for a reader that is not taking it.
class HeldBeingWritten final {
public:
	HeldBeingWritten();
	~HeldBeingWritten();
	HeldBeingWritten(const HeldBeingWritten &) = delete;
	HeldBeingWritten &operator=(const HeldBeingWritten &) = delete;
};
