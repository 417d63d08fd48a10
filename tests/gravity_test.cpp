/*
 * Checks the gravity formulas by calling them directly, without running a program. Tables of
 * inputs go through each formula and the result is turned into text by expand_template, so those
 * checks see rounded decimals. One test compares the floats themselves, where a single wrong bit
 * fails.
 */
#include <gtest/gtest.h>

#include "abvcalc.h"
#include "fgcalc.h"
#include "template.h"

namespace {

std::string two_decimals(float value)
{
	return expand_template("%.2f", {&value, 1}).text;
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
		EXPECT_EQ(two_decimals(got.by_weight), line.by_weight)
			<< line.starting << " " << line.final;
		EXPECT_EQ(two_decimals(got.by_volume), line.by_volume)
			<< line.starting << " " << line.final;
	}
}

TEST(Alcohol, VolumeScalesTheStoredWeightFigure)
{
	AlcoholContent got = alcohol_content(1.030f, 1.010f);
	EXPECT_EQ(got.by_weight, 2.0999979972839355f);
	EXPECT_EQ(got.by_volume, static_cast<float>(
					 static_cast<long double>(got.by_weight) *
					 1.25L));
}

struct FinalGravityLine {
	float starting, desired_abv;
	const char *final;
};

// A drop of 0.040 gives 5.25% in the table above, so 5% needs 0.0381: 1.050 ends at 1.0119, shown
// as 1.012. A negative content turns the drop into a rise, so 1.010 with -5 gives 1.048.
const FinalGravityLine final_gravity_lines[] = {
	{1.050f, 5.0f, "1.012"},
	{1.048f, 4.5f, "1.014"},
	{1.065f, 7.5f, "1.008"},
	{1.040f, 4.0f, "1.010"},
	{1.050f, 0.0f, "1.050"},
	{1.010f, -5.0f, "1.048"},
};

TEST(FinalGravity, ForADesiredAlcoholContent)
{
	for (const FinalGravityLine &line : final_gravity_lines) {
		float got = final_gravity_for(line.starting, line.desired_abv);
		EXPECT_EQ(expand_template("%.3f", {&got, 1}).text, line.final)
			<< line.starting << " " << line.desired_abv;
	}
}

} // namespace
