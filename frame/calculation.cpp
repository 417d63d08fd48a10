/*
 * Clears pending conditions first, so that a fault found after the steps ran is theirs alone.
 */
#include "calculation.h"

#include "arithmetic_fault.h"
#include "fp_status.h"

namespace detail {

void run_calculation(void (*trampoline)(void *), void *steps)
{
	clear_arithmetic_conditions();
	trampoline(steps);
	if (auto fault = fault_to_report(pending_arithmetic_conditions()))
		report_arithmetic_fault(*fault);
}

}  // namespace detail
