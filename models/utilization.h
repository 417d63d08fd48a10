// Hop utilization by boil time: the share of the hops' alpha acids, in
// percent, that ends up in the beer, for the boil times the model knows;
// and what a brewer is told of any other time. The one statement of both.
#pragma once

#include <string_view>

struct UtilizationRow {
	float boil_minutes;
	float percent;
};

inline constexpr UtilizationRow utilization_table[] = {
	{15.0f, 7.0f},
	{30.0f, 14.0f},
	{45.0f, 24.0f},
	{60.0f, 27.0f},
};

inline constexpr std::string_view boil_time_notice =
	"   The boil time must be 15, 30, 45 or 60 minutes.";
