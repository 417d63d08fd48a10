#include "number_entry.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fast_float/fast_float.h>

namespace {

// A decimal that lies strictly between two neighbours of kept_digits
// significant digits rounds as any value between them does: no point where
// single-precision rounding changes (a single or a midpoint between two,
// none with more than 114 significant digits) lies inside. So the digits
// past these are only remembered as "some was nonzero".
constexpr std::size_t kept_digits = 200;

// Counts stop here; the exponents that matter are a few hundred, and no
// input that a stream can deliver comes near.
constexpr std::int64_t count_limit = 1'000'000'000'000'000'000;
constexpr std::int64_t exponent_limit = 1'000'000'000'000'000;

// The power of ten handed to the conversion stops here: a value beyond it
// either way is far outside single precision and rounds as it would.
constexpr std::int64_t exponent_clamp = 99'999;

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_sign(int c) { return c == '+' || c == '-'; }

// A number as 0.d1 d2 d3 ... times ten to the power point + exponent,
// holding its first significant digits only.
class Decimal {
public:
	explicit Decimal(bool negative) : negative_(negative) {}

	void add_digit(int c, bool in_fraction)
	{
		if (kept_ == 0 && c == '0') {
			// A leading zero after the point moves the digits
			// down; one before it means nothing.
			if (in_fraction && point_ > -count_limit)
				--point_;
			return;
		}
		if (!in_fraction && point_ < count_limit)
			++point_;
		if (kept_ < kept_digits)
			digits_[kept_++] = static_cast<char>(c);
		else if (c != '0')
			dropped_nonzero_ = true;
	}

	void set_exponent_negative() { exponent_negative_ = true; }

	void add_exponent_digit(int c)
	{
		if (exponent_ < exponent_limit)
			exponent_ = exponent_ * 10 + (c - '0');
	}

	float round() const;

private:
	bool negative_;
	std::array<char, kept_digits> digits_{};
	std::size_t kept_ = 0;
	bool dropped_nonzero_ = false;
	std::int64_t point_ = 0;
	bool exponent_negative_ = false;
	std::int64_t exponent_ = 0;
};

// Writes the kept digits, a 1 for the dropped ones if any was nonzero,
// and the clamped exponent, and lets fast_float round that: it rounds
// correctly at any length and knows no locale. Beyond the largest single
// it gives an infinity, which the caller refuses.
float Decimal::round() const
{
	if (kept_ == 0)
		return negative_ ? -0.0f : 0.0f;
	std::array<char, kept_digits + 32> text;
	char *at = text.data();
	if (negative_)
		*at++ = '-';
	*at++ = '0';
	*at++ = '.';
	for (std::size_t i = 0; i < kept_; ++i)
		*at++ = digits_[i];
	if (dropped_nonzero_)
		*at++ = '1';
	*at++ = 'e';
	std::int64_t power =
		point_ + (exponent_negative_ ? -exponent_ : exponent_);
	if (power > exponent_clamp)
		power = exponent_clamp;
	if (power < -exponent_clamp)
		power = -exponent_clamp;
	at = std::to_chars(at, text.data() + text.size(), power).ptr;
	float value = 0.0f;
	fast_float::from_chars(text.data(), at, value);
	return value;
}

// The characters a source holds already, scanned in place. Looking past
// them ends the text when they are all of it, and otherwise spoils the
// scan, which must then be done again through the source.
class HeldCursor {
public:
	explicit HeldCursor(HeldText held) : held_(held) {}

	int peek(std::size_t ahead)
	{
		if (ahead < held_.text.size())
			return static_cast<unsigned char>(held_.text[ahead]);
		spoilt_ = spoilt_ || !held_.complete;
		return -1;
	}

	void take(std::size_t count) { held_.text.remove_prefix(count); }

	bool spoilt() const { return spoilt_; }

private:
	HeldText held_;
	bool spoilt_ = false;
};

// A source read a character at a time.
class SourceCursor {
public:
	explicit SourceCursor(NumberSource &source) : source_(source) {}

	int peek(std::size_t ahead) { return source_.peek(ahead); }
	void take(std::size_t count) { source_.take(count); }

private:
	NumberSource &source_;
};

// The grammar, over either cursor.
template <typename Cursor> ScannedNumber scan(Cursor &source)
{
	std::size_t sign = is_sign(source.peek(0)) ? 1 : 0;
	int first = source.peek(sign);
	if (!is_digit(first) &&
	    !(first == '.' && is_digit(source.peek(sign + 1))))
		return {NumberScan::not_a_number, 0, 0.0f};

	Decimal number(sign == 1 && source.peek(0) == '-');
	std::size_t length = sign;
	source.take(sign);
	int c;
	for (; is_digit(c = source.peek(0)); ++length, source.take(1))
		number.add_digit(c, false);
	if (c == '.') {
		++length;
		source.take(1);
		for (; is_digit(c = source.peek(0)); ++length, source.take(1))
			number.add_digit(c, true);
	}
	if (c == 'e' || c == 'E') {
		// The exponent belongs to the number only with a digit.
		int exponent_sign = source.peek(1);
		std::size_t digits_at = is_sign(exponent_sign) ? 2 : 1;
		if (is_digit(source.peek(digits_at))) {
			if (exponent_sign == '-')
				number.set_exponent_negative();
			length += digits_at;
			source.take(digits_at);
			for (; is_digit(c = source.peek(0));
			     ++length, source.take(1))
				number.add_exponent_digit(c);
		}
	}

	float value = number.round();
	if (std::isinf(value))
		return {NumberScan::out_of_range, length, 0.0f};
	return {NumberScan::stored, length, value};
}

}  // namespace

// Most numbers end inside what the source holds: those are read there,
// with no call per character, and taken at once.
ScannedNumber take_number(NumberSource &source)
{
	HeldCursor held(source.held());
	ScannedNumber number = scan(held);
	if (!held.spoilt()) {
		source.take(number.length);
		return number;
	}
	SourceCursor characters(source);
	return scan(characters);
}

ScannedNumber scan_number(std::string_view text)
{
	HeldCursor held({text, true});
	return scan(held);
}
