#include "template.h"

#include <cstdio>

namespace {

// The decimals of a "%.Nf" at the head of text, or -1 if it is none.
int conversion_decimals(std::string_view text)
{
	if (text.size() < 4 || text[0] != '%' || text[1] != '.' ||
	    text[2] < '0' || text[2] > '9' || text[3] != 'f')
		return -1;
	return text[2] - '0';
}

void append_fixed(std::string &out, float field, int decimals)
{
	// Longest output: sign, 39 integer digits, point, 9 decimals.
	char digits[64];
	int n = std::snprintf(digits, sizeof digits, "%.*f", decimals,
			      static_cast<double>(field));
	out.append(digits, static_cast<std::size_t>(n));
}

}  // namespace

ExpandedTemplate expand_template(std::string_view layout,
				 std::span<const float> fields)
{
	ExpandedTemplate result{{}, 0};
	while (!layout.empty()) {
		std::size_t percent = layout.find('%');
		result.text.append(layout.substr(0, percent));
		if (percent == std::string_view::npos)
			break;
		layout.remove_prefix(percent);
		int decimals = conversion_decimals(layout);
		if (decimals < 0 || result.fields_used == fields.size()) {
			result.text.append(layout);
			break;
		}
		append_fixed(result.text, fields[result.fields_used++],
			     decimals);
		layout.remove_prefix(4);
	}
	return result;
}
