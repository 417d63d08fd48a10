// What the process says about itself in its messages, and how it ends.
#pragma once

#include <string>
#include <string_view>

// The program's name as the brewer started it, without any folder.
std::string_view program_name();

// The words for an error code that write_all or read_some gave.
std::string error_text(int error);

// How long, in seconds, the output may take to go out once an ending
// signal or control event has come: a reader that does not take it by
// then loses what it has not taken.
constexpr int ending_write_bound_s = 2;

// From now on a hang-up, an interrupt or a request to terminate (on
// Windows, the console's Ctrl-C, Ctrl-Break and closing) still ends the
// process as the first of them would have, however many follow, but has
// write_held called first, once. It is called in a signal handler, or on
// a thread of its own, so it may only write to a descriptor what a
// finished append has left in memory. A signal that was ignored stays
// ignored.
void set_ending_writer(void (*write_held)());

// While one lives, what write_held would write is being written out or
// moved: such a signal waits for it to end, and then ends the process
// with write_held called on what is left.
class HeldOutputInUse final {
public:
	HeldOutputInUse();
	~HeldOutputInUse();
	HeldOutputInUse(const HeldOutputInUse &) = delete;
	HeldOutputInUse &operator=(const HeldOutputInUse &) = delete;
};
