#include "number_entry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Line {
	const char *input;
	NumberScan outcome;
	std::size_t length;
	float value;
};

constexpr NumberScan stored = NumberScan::stored;
constexpr NumberScan none = NumberScan::not_a_number;
constexpr NumberScan beyond = NumberScan::out_of_range;

// Laid out by hand, column under column.
// clang-format off
const Line lines[] = {
	// input            outcome  length  value
	{"15",              stored,  2,      15.0f},
	{"15.0",            stored,  4,      15.0f},
	{"+15",             stored,  3,      15.0f},
	{"1.5e1",           stored,  5,      15.0f},
	{"5.1",             stored,  3,      5.1f},
	{"-1.040",          stored,  6,      -1.04f},
	{".5",              stored,  2,      0.5f},
	{"5.",              stored,  2,      5.0f},
	{"60 1 5",          stored,  2,      60.0f},
	{"1E-2x",           stored,  4,      0.01f},
	{"60.000001",       stored,  9,      60.0f},
	{"59.9999999",      stored,  10,     60.0f},
	{"60.00001",        stored,  8,      60.00001f},
	// An exponent with no digits is not part of the number.
	{"1e",              stored,  1,      1.0f},
	{"1e+",             stored,  1,      1.0f},
	{"2E-x",            stored,  1,      2.0f},
	// The comma is no decimal separator.
	{"1,048",           stored,  1,      1.0f},
	// Spelled-out and hexadecimal forms are not numbers.
	{"0x10",            stored,  1,      0.0f},
	{"inf",             none,    0,      0.0f},
	{"nan",             none,    0,      0.0f},
	{"-infinity",       none,    0,      0.0f},
	{".",               none,    0,      0.0f},
	{"-",               none,    0,      0.0f},
	{"+-1",             none,    0,      0.0f},
	{"e5",              none,    0,      0.0f},
	{",5",              none,    0,      0.0f},
	{"",                none,    0,      0.0f},
	{" 5",              none,    0,      0.0f},
	// The edge of single precision: what rounds to the largest single
	// is in range, what rounds beyond it is not.
	{"3.4028235e38",    stored,  12,     FLT_MAX},
	{"3.4028235677e38", stored,  15,     FLT_MAX},
	{"3.4028236e38",    beyond,  12,     0.0f},
	{"1e39",            beyond,  4,      0.0f},
	{"-5e40",           beyond,  5,      0.0f},
	// Tiny entries round to a subnormal or to zero, silently.
	{"1e-44",           stored,  5,      7 * 0x1p-149f},
	{"1e-50",           stored,  5,      0.0f},
};
// clang-format on

TEST(NumberEntry, TakesTheLongestNumberAndRoundsToSingle)
{
	for (const Line &line : lines) {
		ScannedNumber got = scan_number(line.input);
		EXPECT_EQ(got.outcome, line.outcome) << line.input;
		EXPECT_EQ(got.length, line.length) << line.input;
		if (line.outcome == stored) {
			EXPECT_EQ(got.value, line.value) << line.input;
		}
	}
}

TEST(NumberEntry, KeepsTheSignOfZero)
{
	EXPECT_TRUE(std::signbit(scan_number("-0").value));
}

// Offers text the way standard input does: the first held characters at
// hand, the rest a character at a time. Fails a look further ahead than
// the reader promises.
class CheckedSource final : public NumberSource {
public:
	CheckedSource(std::string_view text, std::size_t held)
	    : rest(text), held_(held)
	{
	}

	HeldText held() override
	{
		std::size_t n = std::min(held_, rest.size());
		return {rest.substr(0, n), false};
	}

	int peek(std::size_t ahead) override
	{
		EXPECT_LE(ahead, max_lookahead);
		return ahead < rest.size()
			       ? static_cast<unsigned char>(rest[ahead])
			       : -1;
	}

	void take(std::size_t count) override
	{
		EXPECT_LE(count, rest.size());
		rest.remove_prefix(count);
		held_ -= std::min(held_, count);
	}

	std::string_view rest;

private:
	std::size_t held_;
};

// Wherever the held characters end, in the number, just after it or
// past the end of the text, the reader takes the same number.
TEST(NumberEntry, FromAStreamTakesTheNumberAndLeavesTheRest)
{
	for (const Line &line : lines) {
		std::string_view input = line.input;
		for (std::size_t held = 0; held <= input.size() + 1; ++held) {
			CheckedSource source(input, held);
			ScannedNumber got = take_number(source);
			EXPECT_EQ(got.outcome, line.outcome)
				<< line.input << ", held " << held;
			EXPECT_EQ(got.length, line.length)
				<< line.input << ", held " << held;
			if (line.outcome == stored) {
				EXPECT_EQ(got.value, line.value)
					<< line.input << ", held " << held;
			}
			EXPECT_EQ(source.rest, input.substr(line.length))
				<< line.input << ", held " << held;
		}
	}
}

struct LongLine {
	const char *name;
	std::string input;  // taken whole
	NumberScan outcome;
	float value;
};

TEST(NumberEntry, RoundsEntriesOfAnyLengthCorrectly)
{
	const std::string million_zeros(1'000'000, '0');
	const std::string nines(5000, '9');
	// Exactly halfway between 1 and the next single up.
	const std::string half = "1.000000059604644775390625";
	// Exactly half the smallest subnormal, 2^-150.
	const std::string tiny_half =
		"7.0064923216240853546186479164495806564013097093825788587853"
		"4141944895541342930300743319094181060791015625";
	const LongLine long_lines[] = {
		{"halfway goes to even", half, stored, 1.0f},
		{"halfway, then a million zeros", half + million_zeros, stored,
		 1.0f},
		{"halfway, a million zeros and a 1", half + million_zeros + "1",
		 stored, 1.0f + 0x1p-23f},
		{"the same, negative", "-" + half + million_zeros + "1", stored,
		 -1.0f - 0x1p-23f},
		{"a million leading zeros", million_zeros + "5.1", stored,
		 5.1f},
		{"a million zeros after the point",
		 "0." + million_zeros + "51e1000001", stored, 5.1f},
		{"a million integer digits scaled back",
		 "1" + million_zeros + "e-1000000", stored, 1.0f},
		{"an exponent of thousands of digits",
		 "1e" + std::string(5000, '0') + "1", stored, 10.0f},
		{"a huge exponent", "1e" + nines, beyond, 0.0f},
		{"a huge negative exponent", "1e-" + nines, stored, 0.0f},
		{"zero with a huge exponent", "0e" + nines, stored, 0.0f},
		{"half the smallest subnormal goes to zero", tiny_half + "e-46",
		 stored, 0.0f},
		{"just above half the smallest subnormal",
		 tiny_half + million_zeros + "1e-46", stored, 0x1p-149f},
		{"halfway above the largest single",
		 "340282356779733661637539395458142568448", beyond, 0.0f},
		{"just below that",
		 "340282356779733661637539395458142568447." + nines, stored,
		 FLT_MAX},
	};
	for (const LongLine &line : long_lines) {
		ScannedNumber got = scan_number(line.input);
		EXPECT_EQ(got.outcome, line.outcome) << line.name;
		EXPECT_EQ(got.length, line.input.size()) << line.name;
		if (line.outcome == stored) {
			EXPECT_EQ(got.value, line.value) << line.name;
		}
	}
}

}  // namespace
