// Result templates: text with "%.Nf" conversions for single-precision fields.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct ExpandedTemplate {
	std::string text;
	std::size_t fields_used;
};

// Copies the template, replacing each "%.Nf" (N one decimal digit) by the
// next field, widened to double and rounded to N decimals, exact ties to
// even. The first "%" that begins no such conversion, or that finds no
// field left, ends the substitution: it and the rest of the template are
// copied unchanged. Never consumes more fields than conversions it meets.
ExpandedTemplate expand_template(std::string_view layout,
				 std::span<const float> fields);
