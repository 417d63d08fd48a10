#include <gtest/gtest.h>

#include "gravity.h"
#include "template.h"

namespace {

std::string fixed(float value, int decimals)
{
	char text[max_field_length];
	return {text, write_fixed(text, value, decimals)};
}

struct AlcoholLine {
	float starting, final;
	const char *by_weight, *by_volume;
};

const AlcoholLine alcohol_lines[] = {
	{1.050f, 1.010f, "4.20", "5.25"},
	// by_weight is held as 2.0999979 before it is scaled, so by volume
	// is 2.62, not the 2.63 of arithmetic on the decimal entries.
	{1.030f, 1.010f, "2.10", "2.62"},
	{1.060f, 1.015f, "4.72", "5.91"},
	{1.040f, 1.050f, "-1.05", "-1.31"},
	{1.050f, 1.050f, "0.00", "0.00"},
};

TEST(Alcohol, ContentByWeightAndVolume)
{
	for (const AlcoholLine &line : alcohol_lines) {
		AlcoholContent got = alcohol_content(line.starting, line.final);
		EXPECT_EQ(fixed(got.by_weight, 2), line.by_weight)
			<< line.starting << " " << line.final;
		EXPECT_EQ(fixed(got.by_volume, 2), line.by_volume)
			<< line.starting << " " << line.final;
	}
}

// Stored bits worked out once by hand, apart from the code: exact rational
// arithmetic (Python's fractions), each operation rounded to a 64-bit
// significand with ties to even, each stored result rounded to single
// precision. Each row after the first is chosen so that one slip changes
// it, as noted.
TEST(Alcohol, StoredBits)
{
	struct Line {
		float starting, final;
		float by_weight, by_volume;
	} lines[] = {
		{1.030f, 1.010f, 0x1.0cccbcp+1f, 0x1.4fffecp+1f},
		// the volume from the unrounded weight figure
		{1.049f, 1.006f, 0x1.20f5bcp+2f, 0x1.69332cp+2f},
		// each gravity times 105 before the difference
		{0x1.2111cp+19f, 0x1.38c184p-46f, 0x1.da412p+25f,
		 0x1.2868b4p+26f},
	};
	for (const Line &line : lines) {
		AlcoholContent got = alcohol_content(line.starting, line.final);
		EXPECT_EQ(got.by_weight, line.by_weight)
			<< line.starting << " " << line.final;
		EXPECT_EQ(got.by_volume, line.by_volume)
			<< line.starting << " " << line.final;
	}
}

struct FinalGravityLine {
	float starting, desired_abv;
	const char *final;
};

// Laid out by hand, one case a line.
// clang-format off
const FinalGravityLine final_gravity_lines[] = {
	{1.050f, 5.0f, "1.012"},
	{1.048f, 4.5f, "1.014"},
	{1.065f, 7.5f, "1.008"},
	{1.040f, 4.0f, "1.010"},
	{1.050f, 0.0f, "1.050"},
	{1.010f, -5.0f, "1.048"},
};
// clang-format on

TEST(FinalGravity, ForADesiredAlcoholContent)
{
	for (const FinalGravityLine &line : final_gravity_lines) {
		float got = final_gravity_for(line.starting, line.desired_abv);
		EXPECT_EQ(fixed(got, 3), line.final)
			<< line.starting << " " << line.desired_abv;
	}
}

TEST(FinalGravity, StoredBits)
{
	// As for the alcohol content above.
	struct Line {
		float starting, desired_abv;
		float final;
	} lines[] = {
		// 131.5 instead of 131.25 changes each row
		{1.050f, 5.0f, 0x1.030c3p+0f},
		{1.089f, 11.2f, 0x1.00f04cp+0f},
		// the quotient stored as a float before the difference
		{1.048f, 3.9f, 0x1.04ae5ep+0f},
		// times the reciprocal of 131.25 rounded to a double
		{0x1.00009ap+0f, 0x1.06809ep+7f, -0x1.66e33cp-28f},
	};
	for (const Line &line : lines)
		EXPECT_EQ(final_gravity_for(line.starting, line.desired_abv),
			  line.final)
			<< line.starting << " " << line.desired_abv;
}

}  // namespace
