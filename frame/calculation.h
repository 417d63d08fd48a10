// The one door through which every program's arithmetic passes.
#pragma once

#include <utility>

#include "checked.h"
#include "fault_report.h"

// Runs a pass's calculation with no conditions pending before it and
// returns what it returns, unless it met a division by zero, an invalid
// operation or an overflow (its stores included): then the process ends
// as an arithmetic fault, before any result is shown.
template <typename Steps> auto calculate(Steps &&steps)
{
	auto outcome = checked(std::forward<Steps>(steps));
	if (outcome.fault)
		report_arithmetic_fault(*outcome.fault);
	return outcome.value;
}
