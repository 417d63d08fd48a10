/*
 * Looks up utilization by boil time and applies the bitterness formula in either direction,
 * keeping intermediate values in Extended until stored() gives the float result.
 */
#include "hops.h"

#include "extended.h"
#include "utilization.h"

std::optional<float> hop_utilization(float boil_minutes)
{
	// Whole minutes are exact floats, so == is enough; 30.5 matches no row.
	for (const UtilizationRow &row : utilization_table)
		if (boil_minutes == row.boil_minutes)
			return row.percent;
	return std::nullopt;
}

float bitterness_from_weight(float gallons, float ounces, float alpha,
			     float utilization)
{
	Extended a = wide(ounces) * wide(utilization);
	a = a * wide(alpha);
	Extended b = wide(gallons) * wide(BITTERNESS_DIVISOR);
	return (a / b).stored();
}

float weight_from_bitterness(float bitterness, float gallons, float alpha,
			     float utilization)
{
	// An IBU of 20 in 5 gallons at alpha 5 and utilization 27 gives 134 / 135, about 0.99 ounces.
	Extended a = wide(gallons) * wide(bitterness);
	a = a * wide(BITTERNESS_DIVISOR);
	Extended b = wide(utilization) * wide(alpha);
	return (a / b).stored();
}

std::optional<BoilTime> boil_time(float boil_minutes)
{
	if (std::optional<float> utilization = hop_utilization(boil_minutes))
		return BoilTime{boil_minutes, *utilization};
	return std::nullopt;
}
