// The dialogue every calculator runs: passes of entries and results, each
// on a cleared screen, until the brewer declines another.
#pragma once

#include <span>
#include <string_view>

struct Calculator {
	std::span<const std::string_view> opening_lines;
	void (*body)();  // prompts, entries, calculation and result lines
	std::string_view question;
	std::string_view closing_title;
};

// Runs passes while the answer to the question is "y" or "Y", then writes
// the closing block and ends the process with exit status 0.
[[noreturn]] void run_dialogue(const Calculator &calculator);
