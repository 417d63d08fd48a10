// The grammar and conversion of a typed number, apart from any stream.
#pragma once

#include <cstddef>
#include <string_view>

enum class NumberScan {
	stored,        // a number was taken and converted
	not_a_number,  // the text begins with no number; nothing taken
	out_of_range,  // a number was taken, but it is beyond single precision
};

struct ScannedNumber {
	NumberScan outcome;
	std::size_t length;  // characters taken; 0 when not_a_number
	float value;         // meaningful only when stored
};

// Returns the length of the longest prefix of text that forms a decimal
// number: an optional sign, digits with an optional point and fraction
// (at least one digit in all), and an optional exponent. Zero if none.
// Locale, "inf", "nan" and hexadecimal forms play no part.
std::size_t number_prefix_length(std::string_view text);

// Takes the longest number at the head of text and rounds it to the
// nearest single-precision value. A value that rounds beyond the largest
// finite single is out of range; a tiny value rounds to zero or a
// subnormal and is stored like any other.
ScannedNumber scan_number(std::string_view text);
