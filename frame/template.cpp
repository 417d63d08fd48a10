#include "template.h"

#include <algorithm>
#include <array>

// Only the formatting is used, with no locale; the library is header-only.
// GCC 12 for 32-bit ARM warns of an access out of bounds in the library's
// integer writer, which fills its buffer from the end: a false alarm, in
// code inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#define FMT_HEADER_ONLY
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#include <fmt/compile.h>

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

// One format compiled for each precision, so that no format text is
// parsed per field.
char *write_fixed(char *out, float field, int decimals)
{
	auto value = static_cast<double>(field);
	switch (decimals) {
	case 0:
		return fmt::format_to(out, FMT_COMPILE("{:.0f}"), value);
	case 1:
		return fmt::format_to(out, FMT_COMPILE("{:.1f}"), value);
	case 2:
		return fmt::format_to(out, FMT_COMPILE("{:.2f}"), value);
	case 3:
		return fmt::format_to(out, FMT_COMPILE("{:.3f}"), value);
	case 4:
		return fmt::format_to(out, FMT_COMPILE("{:.4f}"), value);
	case 5:
		return fmt::format_to(out, FMT_COMPILE("{:.5f}"), value);
	case 6:
		return fmt::format_to(out, FMT_COMPILE("{:.6f}"), value);
	case 7:
		return fmt::format_to(out, FMT_COMPILE("{:.7f}"), value);
	case 8:
		return fmt::format_to(out, FMT_COMPILE("{:.8f}"), value);
	default:
		return fmt::format_to(out, FMT_COMPILE("{:.9f}"), value);
	}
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

#pragma GCC diagnostic pop
