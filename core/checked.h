// A calculation run on its own conditions, its fault told rather than
// acted on: the library returns it, the programs end on it.
#pragma once

#include <optional>
#include <utility>

#include "arithmetic_fault.h"
#include "extended.h"

template <typename Value> struct Checked {
	Value value;  // meaningless when there is a fault
	std::optional<ArithmeticFault> fault;
};

// Runs steps with no conditions pending on this thread before them, and
// tells what they returned and the fault to report for what they met
// (their stores included). Other threads' calculations never mix in.
template <typename Steps>
auto checked(Steps &&steps) -> Checked<decltype(steps())>
{
	take_arithmetic_conditions();
	auto value = std::forward<Steps>(steps)();
	return {value, fault_to_report(take_arithmetic_conditions())};
}
