// How often a text stands in a program's output.
#pragma once

#include <cstddef>
#include <string>

// The non-overlapping occurrences of part in text, as of a prompt or a
// notice in a run's output.
inline std::size_t count(const std::string &text, const std::string &part)
{
	std::size_t n = 0;
	for (std::size_t at = text.find(part); at != std::string::npos;
	     at = text.find(part, at + part.size()))
		++n;
	return n;
}
