/*
 * Finds hop utilization by boil time and turns hop weight into bitterness, or bitterness into hop
 * weight, with it.
 */
#include "utilization.h"

#include "extended.h"

namespace {

struct UtilizationRow {
	float boil_minutes;
	float percent;
};

constexpr UtilizationRow utilization_table[] = {
	{15.0f, 7.0f},
	{30.0f, 14.0f},
	{45.0f, 24.0f},
	{60.0f, 27.0f},
};

}  // namespace

std::optional<float> hop_utilization(float boil_minutes)
{
	// The match is exact, with no interpolation: 45 gives 24, while 40 gives nothing.
	for (const UtilizationRow &row : utilization_table)
		if (boil_minutes == row.boil_minutes)
			return row.percent;
	return std::nullopt;
}

float bitterness_from_weight(float gallons, float ounces, float alpha,
			     float utilization)
{
	// The products stay in long double, so the result is rounded to float only in the final cast.
	long double a = wide(ounces) * wide(utilization);
	a = a * wide(alpha);
	long double b = wide(gallons) * wide(BITTERNESS_DIVISOR);
	return static_cast<float>(a / b);
}

float weight_from_bitterness(float bitterness, float gallons, float alpha,
			     float utilization)
{
	long double a = wide(gallons) * wide(bitterness);
	a = a * wide(BITTERNESS_DIVISOR);
	long double b = wide(utilization) * wide(alpha);
	return static_cast<float>(a / b);
}

// A null pointer means the time is accepted.
const char *boil_time_refusal(float boil_minutes)
{
	if (hop_utilization(boil_minutes))
		return nullptr;
	return "   The boil time must be 15, 30, 45 or 60 minutes.";
}
