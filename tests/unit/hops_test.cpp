#include "hops.h"

#include <gtest/gtest.h>

#include "template.h"

namespace {

TEST(Utilization, MatchesOnlyTheExactSingleBoilTime)
{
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
	static_assert(BITTERNESS_DIVISOR == 0x1.570a3d70a3d71p+0);
	EXPECT_NE(static_cast<double>(static_cast<float>(BITTERNESS_DIVISOR)),
		  BITTERNESS_DIVISOR);
}

// Stored bits worked out once by hand, apart from the code: exact rational
// arithmetic (Python's fractions), each operation rounded to a 64-bit
// significand with ties to even, the result rounded to single precision.
// Each row after the first is chosen so that one slip changes it, as noted.
struct StoredLine {
	float first, second, alpha, utilization;
	float stored;
};

TEST(Utilization, BitternessStoredBits)
{
	// gallons, ounces, alpha, utilization
	const StoredLine lines[] = {
		{5.0f, 1.0f, 5.0f, 27.0f, 0x1.426358p+4f},
		// 1.34 as a float instead of a double
		{9.8f, 2.54f, 3.7f, 27.0f, 0x1.3529ep+4f},
		// intermediates in double instead of extended precision
		{2.0f, 1.29f, 8.5f, 24.0f, 0x1.88c6aep+6f},
		// divided by gallons, then by 1.34
		{5.0f, 0x1.2945e6p+0f, 0x1.84fb5ap+2f, 27.0f, 0x1.c710cp+4f},
		// divided by 1.34, then by gallons
		{5.0f, 0x1.14792ap+0f, 0x1.a1f736p+2f, 27.0f, 0x1.c6c2b6p+4f},
	};
	for (const StoredLine &line : lines)
		EXPECT_EQ(bitterness_from_weight(line.first, line.second,
						 line.alpha, line.utilization),
			  line.stored)
			<< line.first << " " << line.second << " " << line.alpha
			<< " " << line.utilization;
}

TEST(Utilization, WeightStoredBits)
{
	// bitterness, gallons, alpha, utilization
	const StoredLine lines[] = {
		{20.0f, 5.0f, 5.0f, 27.0f, 0x1.fc3518p-1f},
		// 1.34 as a float instead of a double
		{50.0f, 6.8f, 9.4f, 24.0f, 0x1.027f18p+1f},
		// intermediates in double instead of extended precision
		{96.0f, 5.1f, 4.0f, 24.0f, 0x1.b56042p+2f},
		// gallons times the product of bitterness and 1.34
		{0x1.e09e56p+5f, 0x1.442874p+2f, 6.3f, 24.7f, 0x1.4f66bp+1f},
		// divided by utilization, then by alpha
		{0x1.e87eb2p+5f, 0x1.01fe7ep+2f, 6.3f, 24.7f, 0x1.0f512cp+1f},
	};
	for (const StoredLine &line : lines)
		EXPECT_EQ(weight_from_bitterness(line.first, line.second,
						 line.alpha, line.utilization),
			  line.stored)
			<< line.first << " " << line.second << " " << line.alpha
			<< " " << line.utilization;
}

std::string decimals(const char *layout, float value)
{
	char text[256];
	ExpandedTemplate got = expand_template(layout, {&value, 1}, text);
	return {text, got.length};
}

struct BitternessLine {
	float gallons, ounces, alpha, boil_minutes;
	const char *printed;
};

TEST(Utilization, BitternessFromWeight)
{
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

}  // namespace
