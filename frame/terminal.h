// The controlling terminal, reached directly rather than through the
// standard streams: screen control, and one keystroke at a time.
#pragma once

#include <string_view>

#include "key_decoder.h"

namespace terminal {

// True when the process has a controlling terminal to talk to.
bool present();

// True unless TERM names a terminal that takes no control sequences.
bool can_clear();

// Writes text straight to the terminal; nothing when there is none.
void write(std::string_view text);

// Waits for one keystroke in single-key mode: no line editing, no echo
// and no signals from the keyboard, so Ctrl-C arrives as code 3. Keys
// typed ahead are kept; the echo of the key is left to the caller, and
// is empty for a key the terminal echoed itself before the mode was
// taken. The user's settings come back before it returns and whenever
// the process stops or a signal ends it; after a stop the mode is taken
// again. Only for use when present().
Key read_key();

}  // namespace terminal
