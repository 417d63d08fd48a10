#include "extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

using Kind = ArithmeticFault;

const float inf = std::numeric_limits<float>::infinity();
const float quiet_nan = std::numeric_limits<float>::quiet_NaN();
const float signalling_nan = std::numeric_limits<float>::signaling_NaN();

// The conditions as the x87 unit raises them: a NaN or an infinity carried
// in from an operand raises nothing new; only a quiet result from ordinary
// operands, or a signalling NaN, is invalid.
TEST(Extended, ConditionsOfEachOperation)
{
	struct Line {
		const char *what;
		std::function<float()> steps;
		ArithmeticConditions conditions;
		float stored;  // NaN: any NaN
	} lines[] = {
		{"0 / 0", [] { return (wide(0.0f) / wide(0.0f)).stored(); },
		 condition(Kind::domain), quiet_nan},
		{"inf - inf", [] { return (wide(inf) - wide(inf)).stored(); },
		 condition(Kind::domain), quiet_nan},
		{"inf + -inf", [] { return (wide(inf) + wide(-inf)).stored(); },
		 condition(Kind::domain), quiet_nan},
		{"0 * inf", [] { return (wide(0.0f) * wide(inf)).stored(); },
		 condition(Kind::domain), quiet_nan},
		{"inf / inf", [] { return (wide(inf) / wide(inf)).stored(); },
		 condition(Kind::domain), quiet_nan},
		{"5 / 0", [] { return (wide(5.0f) / wide(0.0f)).stored(); },
		 condition(Kind::divide_by_zero), inf},
		{"-5 / 0", [] { return (wide(-5.0f) / wide(0.0f)).stored(); },
		 condition(Kind::divide_by_zero), -inf},
		{"inf / 0", [] { return (wide(inf) / wide(0.0f)).stored(); }, 0,
		 inf},
		{"NaN / 0",
		 [] { return (wide(quiet_nan) / wide(0.0f)).stored(); }, 0,
		 quiet_nan},
		{"inf * 2", [] { return (wide(inf) * wide(2.0f)).stored(); }, 0,
		 inf},
		{"NaN + 1",
		 [] { return (wide(quiet_nan) + wide(1.0f)).stored(); }, 0,
		 quiet_nan},
		{"signalling NaN", [] { return wide(signalling_nan).stored(); },
		 condition(Kind::domain), quiet_nan},
		// Beyond the float range only on the store.
		{"FLT_MAX * 2",
		 [] { return (wide(FLT_MAX) * wide(2.0f)).stored(); },
		 condition(Kind::overflow), inf},
		// One 64-bit unit below the midpoint above FLT_MAX still rounds
		// down; the midpoint itself goes to the even infinity.
		{"FLT_MAX + half unit less",
		 [] {
			 return (wide(static_cast<double>(FLT_MAX)) +
				 wide(0x1p103 - 0x1p64))
				 .stored();
		 },
		 0, FLT_MAX},
		{"FLT_MAX + half unit",
		 [] {
			 return (wide(static_cast<double>(FLT_MAX)) +
				 wide(0x1p103))
				 .stored();
		 },
		 condition(Kind::overflow), inf},
		// Far beyond the double range, within the extended one.
		{"1e300 * 1e300 / 1e300",
		 [] {
			 return (wide(1e300) * wide(1e300) / wide(1e300))
				 .stored();
		 },
		 condition(Kind::overflow), inf},
		// Underflow and inexact results pass silently.
		{"FLT_TRUE_MIN / 2",
		 [] { return (wide(FLT_TRUE_MIN) / wide(2.0f)).stored(); }, 0,
		 0.0f},
		{"0.75 * FLT_TRUE_MIN",
		 [] { return (wide(0.75f) * wide(FLT_TRUE_MIN)).stored(); }, 0,
		 FLT_TRUE_MIN},
		{"1 / 3", [] { return (wide(1.0f) / wide(3.0f)).stored(); }, 0,
		 0x1.555556p-2f},
	};
	for (const Line &line : lines) {
		take_arithmetic_conditions();
		float stored = line.steps();
		EXPECT_EQ(take_arithmetic_conditions(), line.conditions)
			<< line.what;
		if (std::isnan(line.stored))
			EXPECT_TRUE(std::isnan(stored)) << line.what;
		else
			EXPECT_EQ(
				__builtin_bit_cast(std::uint32_t, stored),
				__builtin_bit_cast(std::uint32_t, line.stored))
				<< line.what << " " << stored;
	}
}

// The 64-bit significand: 1 + 2^-63 survives, 1 + 2^-64 is a tie that goes
// to the even 1, and a store sees the extended value, not a double one.
TEST(Extended, SixtyFourBitSignificandRoundsToEven)
{
	Extended one = wide(1.0);
	Extended just_above = one + wide(0x1p-63);
	EXPECT_EQ(((just_above - one) / wide(0x1p-63)).stored(), 1.0f);
	EXPECT_EQ((one + wide(0x1p-64) - one).stored(), 0.0f);
	EXPECT_EQ((one + wide(0x1.8p-63) - one).stored(), 0x1p-62f);
	// 1 + 2^-24 is the midpoint between two floats; 2^-60 more decides.
	EXPECT_EQ((one + wide(0x1p-24)).stored(), 1.0f);
	EXPECT_EQ((one + wide(0x1p-24) + wide(0x1p-60)).stored(),
		  1.0f + 0x1p-23f);
}

}  // namespace
