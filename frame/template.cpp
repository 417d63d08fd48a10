#include "template.h"

#include <algorithm>
#include <array>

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
