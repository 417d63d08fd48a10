// Whether anyone can type at the console: a program started with no way
// for a key to reach it, as a batch job is, reads its answers from
// standard input, as it does with no console at all.
#pragma once

#include <windows.h>

// False for a console with no window (a process created with
// CREATE_NO_WINDOW, as build servers and .NET's CreateNoWindow do), for
// one made for this program alone and hidden from the start (PowerShell's
// Start-Process -WindowStyle Hidden), and for one shared with whatever
// started the program whose window is hidden (a batch file started so,
// or by a scheduled task); true otherwise.
bool console_is_attended();

// True when the console lists this process alone: it was made for it, by
// a double-click or a hidden start, and closes as the program ends.
bool console_of_its_own();

// True when a process's start-up flags and show state ask for its window
// to be hidden from its first showing.
bool asks_hidden(DWORD flags, WORD show_window);
