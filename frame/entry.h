// Asking for one number, patiently: a bad entry gets a notice and the
// prompt again, never a made-up value.
#pragma once

#include <string_view>

// Thrown when standard input ends while an entry is awaited; the dialogue
// then closes without calculating.
struct InputEnded {};

// A further test of an entry: the notice to show if it is refused, or
// nullptr to accept it.
using EntryCheck = const char *(*)(float value);

// Writes the prompt and reads a number. A non-number, a number beyond
// single precision or an entry that check refuses loses the rest of its
// line, gets a notice on a row of its own and the prompt again, without
// the prompt's leading line breaks.
float ask_number(std::string_view prompt, EntryCheck check = nullptr);
