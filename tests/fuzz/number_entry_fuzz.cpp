// Fuzzes the number reader against the grammar and strtof: it must take
// exactly the longest prefix that is a number, and round it as strtof does.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "number_entry.h"

namespace {

// Whether the whole of text is a number, by a table-free state machine
// written apart from the reader it checks.
bool is_whole_number(std::string_view text)
{
	enum State {
		start,
		sign,
		integer,
		point,
		fraction,
		e,
		e_sign,
		exponent
	};
	State state = start;
	for (char c : text) {
		bool digit = c >= '0' && c <= '9';
		bool plus_minus = c == '+' || c == '-';
		bool exp = c == 'e' || c == 'E';
		switch (state) {
		case start:
			state = plus_minus ? sign
				: digit    ? integer
				: c == '.' ? point
					   : e;
			if (state == e)
				return false;
			break;
		case sign:
			if (!digit && c != '.')
				return false;
			state = digit ? integer : point;
			break;
		case integer:
			if (digit)
				break;
			if (c == '.')
				state = fraction;
			else if (exp)
				state = e;
			else
				return false;
			break;
		case point:  // a point with no digit before it
			if (!digit)
				return false;
			state = fraction;
			break;
		case fraction:
			if (exp)
				state = e;
			else if (!digit)
				return false;
			break;
		case e:
			if (!digit && !plus_minus)
				return false;
			state = digit ? exponent : e_sign;
			break;
		case e_sign:
			if (!digit)
				return false;
			state = exponent;
			break;
		case exponent:
			if (!digit)
				return false;
			break;
		}
	}
	return state == integer || state == fraction || state == exponent;
}

std::size_t longest_number(std::string_view text)
{
	for (std::size_t length = text.size(); length > 0; --length)
		if (is_whole_number(text.substr(0, length)))
			return length;
	return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
				      std::size_t size)
{
	std::string_view text(reinterpret_cast<const char *>(data), size);
	ScannedNumber got = scan_number(text);
	std::size_t want = longest_number(text);
	if (got.length != want)
		std::abort();
	if (want == 0) {
		if (got.outcome != NumberScan::not_a_number)
			std::abort();
		return 0;
	}
	std::string prefix(text.substr(0, want));
	float expected = std::strtof(prefix.c_str(), nullptr);
	if (std::isinf(expected)) {
		if (got.outcome != NumberScan::out_of_range)
			std::abort();
	} else if (got.outcome != NumberScan::stored ||
		   std::memcmp(&got.value, &expected, sizeof expected) != 0) {
		std::abort();
	}
	return 0;
}
