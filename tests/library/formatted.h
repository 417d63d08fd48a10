// A value's digits through the library, or the status it refused with.
#pragma once

#include <string>

#include "quillbarrow.h"

inline std::string formatted(float value, int decimals)
{
	char out[QB_FORMAT_SIZE];
	int length = qb_format(value, decimals, out, sizeof out);
	return length < 0 ? "status " + std::to_string(-length)
			  : std::string(out, static_cast<std::size_t>(length));
}
