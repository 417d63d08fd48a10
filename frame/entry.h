// Asking for one number, patiently: a bad entry gets a notice and the
// prompt again, never a made-up value.
#pragma once

#include <string_view>

#include "console.h"

// Thrown when standard input ends while an entry is awaited; the dialogue
// then closes without calculating.
struct InputEnded {};

// Writes the prompt and reads a number. A non-number or a number beyond
// single precision loses the rest of its line, gets a notice on a row of
// its own and the prompt again, without the prompt's leading line breaks.
float ask_number(std::string_view prompt);

// One number for a prompt already shown, refusals and all.
float read_entry(std::string_view prompt);

// Drops the rest of a refused entry's line, writes the notice on a row of
// its own and shows the prompt again.
void refuse_entry(std::string_view notice, std::string_view prompt);

// ask_number for an entry that must also fit: fit(value) gives what the
// entry stands for, or nothing for an entry it refuses, which is refused
// as above with notice. Returns what fit gave.
template <typename Fit>
auto ask_number(std::string_view prompt, Fit fit, std::string_view notice)
{
	write_text(prompt);
	for (;;) {
		if (auto fitted = fit(read_entry(prompt)))
			return *fitted;
		refuse_entry(notice, prompt);
	}
}
