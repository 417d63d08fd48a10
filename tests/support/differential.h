// The suite's extended arithmetic run beside the x87 unit of x86-64, which
// computes the same calculations in hardware with the status flags as the
// judge of the conditions.
#pragma once

#include <array>
#include <string>

#include "arithmetic_fault.h"

// The formulas of the suite, by what they compute.
enum class Formula { bitterness, weight, alcohol, final_gravity };

// The basic operations on two extended operands, and the store of one.
enum class Operation { add, subtract, multiply, divide, store };

// The floats a calculation stored and the faults it met: invalid
// operation, division by zero, overflow.
struct Outcome {
	std::array<float, 3> stored{};
	ArithmeticConditions conditions = 0;
};

// Equal bits in every stored float (any NaN equals any NaN) and the same
// conditions.
bool agree(const Outcome &a, const Outcome &b);

std::string show(const Outcome &outcome);

// The formula's inputs in the order its function takes them: bitterness
// (gallons, ounces, alpha, utilization), weight (bitterness, gallons,
// alpha, utilization), alcohol (starting, final gravity), final gravity
// (starting gravity, wanted alcohol by volume).
using FormulaInputs = std::array<float, 4>;

Outcome suite_formula(Formula formula, const FormulaInputs &in);
Outcome x87_formula(Formula formula, const FormulaInputs &in);

// Each operand is the extended sum of two doubles, so that it may carry a
// full 64-bit significand: {a_high, a_low, b_high, b_low}. A store stores
// operand a. The result of an operation is told as three floats, each the
// rounded remainder of the one before, which together hold every bit.
using OperationInputs = std::array<double, 4>;

Outcome suite_operation(Operation operation, const OperationInputs &in);
Outcome x87_operation(Operation operation, const OperationInputs &in);
