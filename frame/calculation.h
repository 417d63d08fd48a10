// The one door through which every program's arithmetic passes.
#pragma once

#include "arithmetic_fault.h"
#include "extended.h"

// Runs a pass's calculation with no conditions pending before it and
// returns what it returns, unless it met a division by zero, an invalid
// operation or an overflow (its stores included): then the process ends
// as an arithmetic fault, before any result is shown.
template <typename Steps> auto calculate(Steps &&steps)
{
	take_arithmetic_conditions();
	auto result = steps();
	if (auto fault = fault_to_report(take_arithmetic_conditions()))
		report_arithmetic_fault(*fault);
	return result;
}
