// Fuzzes the template writer: it consumes no more fields than conversions
// it meets, and after a "%" that begins no conversion (or finds no field)
// it writes the rest of the template unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "template.h"

namespace {

bool starts_conversion(std::string_view text)
{
	return text.size() >= 4 && text.substr(0, 2) == "%." &&
	       text[2] >= '0' && text[2] <= '9' && text[3] == 'f';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
				      std::size_t size)
{
	// The first byte counts the fields, four bytes each; the rest is the
	// template.
	if (size == 0)
		return 0;
	std::size_t count = data[0] % 8;
	std::size_t header = 1 + count * sizeof(float);
	if (size < header)
		return 0;
	std::vector<float> fields(count);
	for (std::size_t i = 0; i < count; ++i)
		std::memcpy(&fields[i], data + 1 + i * sizeof(float),
			    sizeof(float));
	std::string_view layout(reinterpret_cast<const char *>(data + header),
				size - header);

	std::vector<char> out(layout.size() + count * max_field_length);
	ExpandedTemplate expanded = expand_template(layout, fields, out);
	std::string_view text(out.data(), expanded.length);

	// Walk the template: every conversion met while fields last is one
	// field; the first "%" that is no usable conversion ends the walk.
	std::size_t conversions = 0;
	std::size_t stop = std::string_view::npos;
	for (std::size_t at = layout.find('%'); at != std::string_view::npos;
	     at = layout.find('%', at)) {
		if (!starts_conversion(layout.substr(at)) ||
		    conversions == count) {
			stop = at;
			break;
		}
		++conversions;
		at += 4;
	}
	if (expanded.fields_used != conversions || expanded.fields_used > count)
		std::abort();
	if (stop != std::string_view::npos) {
		std::string_view rest = layout.substr(stop);
		if (text.size() < rest.size() ||
		    text.compare(text.size() - rest.size(), rest.size(),
				 rest.data(), rest.size()) != 0)
			std::abort();
	}
	if (conversions == 0 && text != layout)
		std::abort();
	return 0;
}
