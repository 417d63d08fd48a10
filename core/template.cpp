#include "template.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace {

// The decimals of a "%.Nf" at the head of text, or -1 if it is none.
int conversion_decimals(std::string_view text)
{
	if (text.size() < 4 || text[0] != '%' || text[1] != '.' ||
	    text[2] < '0' || text[2] > '9' || text[3] != 'f')
		return -1;
	return text[2] - '0';
}

// Copies what fits of text to out, moving out past it.
void copy(std::string_view text, std::span<char> &out)
{
	std::size_t n = std::min(text.size(), out.size());
	std::copy_n(text.data(), n, out.data());
	out = out.subspan(n);
}

}  // namespace

double widened(float value)
{
	auto bits = __builtin_bit_cast(std::uint32_t, value);
	std::uint64_t sign = std::uint64_t{bits >> 31} << 63;
	std::uint32_t exponent = bits >> 23 & 0xff;
	std::uint64_t fraction = bits & 0x7fffff;
	std::uint64_t wide_exponent = exponent + (1023 - 127);
	if (exponent == 0xff) {
		wide_exponent = 0x7ff;
	} else if (exponent == 0) {
		if (fraction == 0)
			return __builtin_bit_cast(double, sign);
		// A subnormal float is a normal double: its top bit becomes
		// the implicit one.
		int top = static_cast<int>(std::bit_width(fraction)) - 1;
		wide_exponent = static_cast<std::uint64_t>(top - 149 + 1023);
		fraction = (fraction << (23 - top)) & 0x7fffff;
	}
	return __builtin_bit_cast(double,
				  sign | wide_exponent << 52 | fraction << 29);
}

ExpandedTemplate expand_template(std::string_view layout,
				 std::span<const float> fields,
				 std::span<char> out)
{
	std::size_t room = out.size();
	std::size_t used = 0;
	while (!layout.empty()) {
		std::size_t percent = layout.find('%');
		copy(layout.substr(0, percent), out);
		if (percent == std::string_view::npos)
			break;
		layout.remove_prefix(percent);
		int decimals = conversion_decimals(layout);
		if (decimals < 0 || used == fields.size()) {
			copy(layout, out);
			break;
		}
		std::array<char, max_field_length> field;
		char *end = write_fixed(field.data(), fields[used++], decimals);
		copy({field.data(),
		      static_cast<std::size_t>(end - field.data())},
		     out);
		layout.remove_prefix(4);
	}
	return {room - out.size(), used};
}
