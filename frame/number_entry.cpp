/*
 * Measures the number at the head of a text first, then hands only that piece to the C library for
 * conversion. The scan alone thus decides what counts as a number, and the only state kept between
 * calls is the locale object.
 */
#include "number_entry.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t at)
{
	while (at < text.size() && is_digit(text[at]))
		++at;
	return at;
}

bool is_sign(std::string_view text, std::size_t at)
{
	return at < text.size() && (text[at] == '+' || text[at] == '-');
}

// strtof rounds correctly but reads the decimal point of LC_NUMERIC, so
// it is given the "C" locale explicitly, whatever the process has set.
locale_t c_locale()
{
	static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
	return c;
}

}  // namespace

std::size_t number_prefix_length(std::string_view text)
{
	std::size_t at = is_sign(text, 0) ? 1 : 0;
	std::size_t digits_end = skip_digits(text, at);
	std::size_t digits = digits_end - at;
	at = digits_end;
	// The point is taken even with digits on one side only: "5." gives 2 and ".5" gives 2, but "."
	// alone fails the digit count below.
	if (at < text.size() && text[at] == '.') {
		std::size_t fraction_end = skip_digits(text, at + 1);
		digits += fraction_end - (at + 1);
		at = fraction_end;
	}
	if (digits == 0)
		return 0;
	// An exponent without digits is left in the text: "2e+" gives 1.
	if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
		std::size_t exponent = at + 1;
		if (is_sign(text, exponent))
			++exponent;
		std::size_t exponent_end = skip_digits(text, exponent);
		if (exponent_end > exponent)
			at = exponent_end;
	}
	return at;
}

ScannedNumber scan_number(std::string_view text)
{
	std::size_t length = number_prefix_length(text);
	if (length == 0)
		return {NumberScan::not_a_number, 0, 0.0f};
	// The copy ends the text for strtof_l, which needs a terminating null and would otherwise read
	// "0x10" as hexadecimal; here only "0" reaches it.
	std::string number(text.substr(0, length));
	float value = strtof_l(number.c_str(), nullptr, c_locale());
	// The prefix cannot spell infinity, so one here means overflow: "1e39" is out of range with
	// length 4.
	if (std::isinf(value))
		return {NumberScan::out_of_range, length, 0.0f};
	return {NumberScan::stored, length, value};
}
