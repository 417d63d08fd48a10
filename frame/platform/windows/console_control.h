// The console's control events (Ctrl-C, Ctrl-Break, the window closing)
// and the input modes that must come back when they end the program.
#pragma once

#include <windows.h>

namespace console_control {

// Windows' status for a program that Ctrl-C ended, its counterpart of
// ending by SIGINT.
constexpr DWORD interrupted_status = 0xC000013A;

// Installs the handler, once, at the first read or write: a control
// event gives back the modes kept
// and ends the process with interrupted_status, except a Ctrl-C while
// keys are read one at a time, which becomes a key.
void install();

// Keeps input's mode to give back on any way out; from now until
// release_mode, Ctrl-C is a key. Returns the event that a Ctrl-C
// delivered as a control event sets.
HANDLE keep_mode(HANDLE input, DWORD mode);

// Gives the kept mode back.
void release_mode();

// True from keep_mode until release_mode: a Ctrl-C now is a key.
bool ctrl_c_is_key();

// The console mode for single keys, from the user's: no line editing, no
// echo, and Ctrl-C a key rather than a control event.
DWORD single_key_mode(DWORD user_mode);

// What a control event does before the process ends: true for a Ctrl-C
// while it is a key, which sets the event keep_mode gave; otherwise the
// kept mode is given back and the process is to end.
bool take_control_event(DWORD event);

}  // namespace console_control
