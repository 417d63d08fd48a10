/*
 * Runs a table of layouts through expand_template and checks, row by row, both the text written to
 * the caller's buffer and the number of fields consumed. The rows pin down how values round, how
 * literal text is kept around conversions, and where substitution stops and the rest is copied as
 * it stands.
 */
#include "template.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Line {
	const char *layout;
	// The nearest float to 5.1 is slightly below it, so seven decimals show 5.0999999 where two
	// show 5.10.
	std::vector<float> fields;
	const char *text;
	// Counts the conversions filled, not the fields supplied: "%d and %.2f" is given one field but
	// expects 0, because %d stops the substitution before %.2f is reached.
	std::size_t fields_used;
};

// Laid out by hand, column under column.
// clang-format off
const Line lines[] = {
	{"%.2f",                  {5.1f},       "5.10",              1},
	{"%.7f",                  {5.1f},       "5.0999999",         1},
	{"%.2f",                  {-1.3124988f}, "-1.31",            1},
	{"%.1f.",                 {20.0f},      "20.0.",             1},
	{"* %.3f * ",             {1.0119047f}, "* 1.012 * ",        1},
	{"a %.2f b %.2f\n",       {1.0f, 2.5f}, "a 1.00 b 2.50\n",   2},
	// Exact binary ties go to the even digit.
	{"%.2f",                  {0.125f},     "0.12",              1},
	{"%.2f",                  {0.375f},     "0.38",              1},
	{"%.0f %.0f",             {2.5f, 3.5f}, "2 4",               2},
	{"%.2f",                  {FLT_MAX},
		"340282346638528859811704183484516925440.00",        1},
	// A "%" that begins no conversion ends the substitution.
	{"%.2f% alcohol by volume", {5.0f},     "5.00% alcohol by volume", 1},
	{"%d and %.2f",           {1.0f},       "%d and %.2f",       0},
	{"%.f",                   {1.0f},       "%.f",               0},
	{"%.2g",                  {1.0f},       "%.2g",              0},
	{"%.12f",                 {1.0f},       "%.12f",             0},
	{"%%.2f",                 {1.0f},       "%%.2f",             0},
	{"100%",                  {},           "100%",              0},
	{"ends in %.2",           {1.0f},       "ends in %.2",       0},
	// So does a conversion with no field left for it.
	{"%.2f %.2f",             {1.0f},       "1.00 %.2f",         1},
	{"no conversions",        {1.0f},       "no conversions",    0},
	{"",                      {},           "",                  0},
};
// clang-format on

TEST(Template, FillsConversionsAndCopiesTheRest)
{
	for (const Line &line : lines) {
		char text[256];
		ExpandedTemplate got =
			expand_template(line.layout, line.fields, text);
		// The view ends at the reported length, so a wrong length fails here just as wrong text
		// does.
		EXPECT_EQ(std::string_view(text, got.length), line.text)
			<< line.layout;
		EXPECT_EQ(got.fields_used, line.fields_used) << line.layout;
	}
}

}  // namespace
