// Result templates: text with "%.Nf" conversions for single-precision fields.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The most one conversion writes: a sign, 39 integer digits, a point and
// 9 decimals.
constexpr std::size_t max_field_length = 50;

// The double equal to value, widened bit by bit, so that a caller's
// denormals-are-zero mode cannot turn a subnormal field into zero.
double widened(float value);

// Writes field, widened to double, with decimals (0 to 9) digits after
// the point, rounded to nearest from its exact binary value, exact ties
// to even, as C's "%.Nf" does. out holds max_field_length characters;
// returns the end of what was written.
char *write_fixed(char *out, float field, int decimals);

struct ExpandedTemplate {
	std::size_t length;  // characters written
	std::size_t fields_used;
};

// Copies the template into out, replacing each "%.Nf" (N one decimal
// digit) by the next field as write_fixed writes it. The first "%" that
// begins no such conversion, or that finds no field left, ends the
// substitution: it and the rest of the template are copied unchanged.
// Never consumes more fields than conversions it meets. Stops short
// rather than write past the end of out, which takes every expansion of
// a layout of n characters when it holds n + fields.size() *
// max_field_length.
ExpandedTemplate expand_template(std::string_view layout,
				 std::span<const float> fields,
				 std::span<char> out);
