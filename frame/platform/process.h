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

// While one lives, such a signal is only recorded; when the outermost
// ends, the process ends by it, write_held first. For code that moves what
// write_held would write, or writes it out itself.
class EndingPutOff final {
public:
	EndingPutOff();
	~EndingPutOff();
	EndingPutOff(const EndingPutOff &) = delete;
	EndingPutOff &operator=(const EndingPutOff &) = delete;
};
