// The one door through which every program's arithmetic passes.
#pragma once

#include "arithmetic_fault.h"
#include "extended.h"

// Runs a pass's calculation with no conditions pending before it, and
// ends the process as an arithmetic fault if it met a division by zero,
// an invalid operation or an overflow (its stores included).
template <typename Steps> void calculate(Steps &&steps)
{
	take_arithmetic_conditions();
	steps();
	if (auto fault = fault_to_report(take_arithmetic_conditions()))
		report_arithmetic_fault(*fault);
}
