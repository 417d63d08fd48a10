// The hop model shared by ibucalc and hopweight: utilization by boil time,
// and bitterness from hop weight and back.
#pragma once

#include <optional>

// The divisor of the bitterness model, the double nearest to 1.34.
constexpr double BITTERNESS_DIVISOR = 1.34;

// The utilization in percent for a boil of exactly 15, 30, 45 or 60
// minutes; nothing for any other time.
std::optional<float> hop_utilization(float boil_minutes);

// ounces * utilization * alpha / (gallons * 1.34), in that order.
float bitterness_from_weight(float gallons, float ounces, float alpha,
			     float utilization);

// gallons * bitterness * 1.34 / (utilization * alpha), in that order.
float weight_from_bitterness(float bitterness, float gallons, float alpha,
			     float utilization);

// A boil time the table knows, with its utilization in percent.
struct BoilTime {
	float minutes;
	float utilization;
};

// The boil time and its utilization, or nothing for a time with no row.
std::optional<BoilTime> boil_time(float boil_minutes);
