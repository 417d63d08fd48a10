// The arithmetic conditions that end a calculation, and their words.
#pragma once

#include <optional>

// In order of priority: when several are pending, the first is reported.
enum class ArithmeticFault {
	domain,
	denormal,
	divide_by_zero,
	overflow,
	underflow,
	partial_loss_of_precision,
	stack_fault,
};

// A set of pending conditions, one bit per kind.
using ArithmeticConditions = unsigned;

constexpr ArithmeticConditions condition(ArithmeticFault kind)
{
	return 1u << static_cast<unsigned>(kind);
}

// The word the fault line uses for the kind ("Divide by 0").
const char *fault_word(ArithmeticFault kind);

// The fault to report for the pending conditions: the highest-priority one
// among invalid operation, division by zero and overflow. Underflow,
// inexact results and denormal operands pass silently, as on an x87 unit.
std::optional<ArithmeticFault> fault_to_report(ArithmeticConditions pending);
