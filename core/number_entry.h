// The grammar and conversion of a typed number, apart from any stream.
#pragma once

#include <cstddef>
#include <string_view>

enum class NumberScan {
	stored,        // a number was taken and converted
	not_a_number,  // the text begins with no number; nothing taken
	out_of_range,  // a number was taken, but it is beyond single precision
};

struct ScannedNumber {
	NumberScan outcome;
	std::size_t length;  // characters taken; 0 when not_a_number
	float value;         // meaningful only when stored
};

// Characters a source holds from the next one on; complete when the text
// ends with them.
struct HeldText {
	std::string_view text;
	bool complete;
};

// Characters offered to the number reader, which looks at most
// max_lookahead of them past the next one before it takes any.
class NumberSource {
public:
	static constexpr std::size_t max_lookahead = 2;

	// What is at hand without reading; a number that ends there is
	// read from it in one go. Nothing by default.
	virtual HeldText held() { return {{}, false}; }

	// The character ahead places past the next one untaken, or -1 where
	// the text ends.
	virtual int peek(std::size_t ahead) = 0;

	// Takes count characters that peek has shown.
	virtual void take(std::size_t count) = 0;

protected:
	~NumberSource() = default;
};

// The white space an entry may begin with, line breaks included.
constexpr bool is_entry_white_space(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
	       c == '\r';
}

// Takes the longest decimal number at the head of source: an optional
// sign, digits with an optional point and fraction (at least one digit in
// all), and an optional exponent; locale, "inf", "nan" and hexadecimal
// forms play no part. Rounds it correctly to the nearest single, whatever
// its length, in fixed memory and in time linear in its length. A value
// that rounds beyond the largest finite single is out of range; a tiny
// value rounds to zero or a subnormal and is stored like any other.
// Nothing is taken when the source begins with no number.
ScannedNumber take_number(NumberSource &source);

// The same, from the head of text.
ScannedNumber scan_number(std::string_view text);
