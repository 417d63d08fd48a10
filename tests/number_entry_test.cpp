#include "number_entry.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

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

TEST(NumberEntry, RoundsLongDigitStringsCorrectly)
{
	// Just above the halfway point between 1 and the next single: a
	// truncating converter would give 1.
	std::string above_half = "1.00000005960464477539062500001";
	EXPECT_EQ(scan_number(above_half).value, 1.0f + 0x1p-23f);
	std::string exactly_half = "1.000000059604644775390625";
	EXPECT_EQ(scan_number(exactly_half).value, 1.0f);
}

} // namespace
