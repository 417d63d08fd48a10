/*
 * Translates the processor's sticky exception flags into the program's set of conditions, one bit
 * test per flag.
 */
#include "fp_status.h"

#include <cfenv>

void clear_arithmetic_conditions() { std::feclearexcept(FE_ALL_EXCEPT); }

ArithmeticConditions pending_arithmetic_conditions()
{
	struct Flag {
		int raised;
		ArithmeticFault kind;
	};
	constexpr Flag flags[] = {
		{FE_INVALID, ArithmeticFault::domain},
		{FE_DIVBYZERO, ArithmeticFault::divide_by_zero},
		{FE_OVERFLOW, ArithmeticFault::overflow},
		{FE_UNDERFLOW, ArithmeticFault::underflow},
		{FE_INEXACT, ArithmeticFault::partial_loss_of_precision},
	};
	// Testing leaves the flags raised, so a second call with no clearing in between reports the
	// same conditions again.
	int raised = std::fetestexcept(FE_ALL_EXCEPT);
	ArithmeticConditions pending = 0;
	for (const Flag &flag : flags)
		if (raised & flag.raised)
			pending |= condition(flag.kind);
	return pending;
}
