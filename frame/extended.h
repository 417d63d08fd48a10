// The extended precision every calculation carries between its loads and
// its final store into a single-precision field.
#pragma once

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
	      "calculations need the 64-bit significand of x87 extended");

// Widens an entry or a constant before it meets any other operand, so
// that no two floats (or a float and a double) combine at low precision.
constexpr long double wide(float value)
{
	return static_cast<long double>(value);
}
constexpr long double wide(double value)
{
	return static_cast<long double>(value);
}
