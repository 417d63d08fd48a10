/*
 * Checks the boil time lookup, the precision of the divisor, and the bitterness and weight
 * formulas. Each formula test first compares one result for exact float equality, then sends table
 * rows through hop_utilization, the formula and expand_template, so that the printed two-decimal
 * text is compared.
 */
#include "utilization.h"

#include <gtest/gtest.h>

#include "template.h"

namespace {

TEST(Utilization, MatchesOnlyTheExactSingleBoilTime)
{
	// Just above 60 neighbouring floats lie about 0.0000038 apart, so 60.000001f is stored as 60
	// and matches, while 60.00001f is a different float and must give nullopt.
	struct Line {
		float boil_minutes;
		std::optional<float> percent;
	} lines[] = {
		{15.0f, 7.0f},
		{30.0f, 14.0f},
		{45.0f, 24.0f},
		{60.0f, 27.0f},
		// Both round to exactly 60 in single precision.
		{60.000001f, 27.0f},
		{59.9999999f, 27.0f},
		{60.00001f, std::nullopt},
		{59.99999f, std::nullopt},
		{20.0f, std::nullopt},
		{90.0f, std::nullopt},
		{0.0f, std::nullopt},
		{-60.0f, std::nullopt},
	};
	for (const Line &line : lines)
		EXPECT_EQ(hop_utilization(line.boil_minutes), line.percent)
			<< line.boil_minutes;
}

TEST(Utilization, DivisorIsTheDoubleNearest134)
{
	static_assert(BITTERNESS_DIVISOR == 1.34);
	// Holds only where long double is wider than double; elsewhere both constants would be the
	// same value.
	EXPECT_NE(static_cast<long double>(BITTERNESS_DIVISOR), 1.34L);
	EXPECT_NE(static_cast<float>(BITTERNESS_DIVISOR), BITTERNESS_DIVISOR);
}

std::string decimals(const char *layout, float value)
{
	return expand_template(layout, {&value, 1}).text;
}

// boil_minutes must be 15, 30, 45 or 60, because the test dereferences the optional from
// hop_utilization without checking it.
struct BitternessLine {
	float gallons, ounces, alpha, boil_minutes;
	const char *printed;
};

TEST(Utilization, BitternessFromWeight)
{
	// 1 * 27 * 5 / (5 * 1.34) = 135 / 6.7, with no tolerance allowed.
	EXPECT_EQ(bitterness_from_weight(5.0f, 1.0f, 5.0f, 27.0f), 20.149254f);
	const BitternessLine lines[] = {
		{5.0f, 1.0f, 5.0f, 60.0f, "20.15"},
		{5.0f, 2.0f, 6.5f, 45.0f, "46.57"},
		{2.0f, 1.0f, 5.0f, 30.0f, "26.12"},
		{5.0f, 1.0f, 5.0f, 15.0f, "5.22"},
		{5.0f, -1.0f, 5.0f, 60.0f, "-20.15"},
	};
	for (const BitternessLine &line : lines) {
		float got = bitterness_from_weight(
			line.gallons, line.ounces, line.alpha,
			*hop_utilization(line.boil_minutes));
		EXPECT_EQ(decimals("%.2f", got), line.printed)
			<< line.gallons << " " << line.ounces << " "
			<< line.alpha << " " << line.boil_minutes;
	}
}

struct WeightLine {
	float bitterness, gallons, alpha, boil_minutes;
	const char *printed;
};

TEST(Utilization, WeightFromBitterness)
{
	// The inverse: 20 * 5 * 1.34 / (27 * 5) = 134 / 135.
	EXPECT_EQ(weight_from_bitterness(20.0f, 5.0f, 5.0f, 27.0f),
		  0.99259257f);
	const WeightLine lines[] = {
		{20.0f, 5.0f, 5.0f, 60.0f, "0.99"},
		{30.0f, 5.0f, 6.5f, 45.0f, "1.29"},
		{40.0f, 5.0f, 4.5f, 30.0f, "4.25"},
		{25.0f, 5.0f, 5.5f, 15.0f, "4.35"},
		{0.0f, 5.0f, 5.0f, 60.0f, "0.00"},
	};
	for (const WeightLine &line : lines) {
		float got = weight_from_bitterness(
			line.bitterness, line.gallons, line.alpha,
			*hop_utilization(line.boil_minutes));
		EXPECT_EQ(decimals("%.2f", got), line.printed)
			<< line.bitterness << " " << line.gallons << " "
			<< line.alpha << " " << line.boil_minutes;
	}
}

} // namespace
