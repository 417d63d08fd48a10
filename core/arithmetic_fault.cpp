/*
 * Names each arithmetic fault and picks from a set of pending condition bits the one to report.
 */
#include "arithmetic_fault.h"

const char *fault_word(ArithmeticFault kind)
{
	switch (kind) {
	case ArithmeticFault::domain:
		return "Domain";
	case ArithmeticFault::denormal:
		return "Denormal";
	case ArithmeticFault::divide_by_zero:
		return "Divide by 0";
	case ArithmeticFault::overflow:
		return "Overflow";
	case ArithmeticFault::underflow:
		return "Underflow";
	case ArithmeticFault::partial_loss_of_precision:
		return "Partial loss of precision";
	case ArithmeticFault::stack_fault:
		return "Stack fault";
	}
	return "Unknown";
}

std::optional<ArithmeticFault> fault_to_report(ArithmeticConditions pending)
{
	// Almost every calculation meets nothing.
	if (pending == 0)
		return std::nullopt;
	// The array order decides the priority, not the bit values: with domain (1) and overflow (8)
	// pending, the set is 9 and domain is returned.
	constexpr ArithmeticFault faults[] = {
		ArithmeticFault::domain,
		ArithmeticFault::divide_by_zero,
		ArithmeticFault::overflow,
	};
	for (ArithmeticFault kind : faults)
		if (pending & condition(kind))
			return kind;
	// Something was pending, but none of the three kinds above.
	return std::nullopt;
}
