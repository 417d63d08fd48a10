/*
 * Runs one calculation two ways, with the suite's own functions and Extended type and with long
 * double on the x87 unit, and turns each run into an Outcome that agree can compare. A run clears
 * float_out, does its work in a lambda handed to suite_conditions or x87_conditions, and lets
 * collect join the floats left in float_out with the conditions returned. The volatile arrays are
 * shared by the runs, so two runs must not overlap.
 */
#include "differential.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "extended.h"
#include "gravity.h"
#include "hops.h"

#if !defined(__x86_64__)
#error "the reference is the x87 unit of x86-64"
#endif
// The x87 format takes ten bytes; a long double that is only a 64-bit double would be no
// reference.
static_assert(sizeof(long double) >= 10);

#ifdef __clang__
#pragma STDC FENV_ACCESS ON
#endif

namespace {

// Operands and results pass through volatile globals, so that the
// compiler can move no x87 operation out from between the clearing and
// the testing of the flags.
volatile float float_in[4];
volatile double double_in[4];
volatile float float_out[3];

using Long = long double;

// The x87 flags raised by steps, as suite conditions.
template <typename Steps> ArithmeticConditions x87_conditions(Steps steps)
{
	// The flags are sticky, so one raised by earlier code would otherwise be charged to steps.
	std::feclearexcept(FE_ALL_EXCEPT);
	steps();
	int raised = std::fetestexcept(FE_ALL_EXCEPT);
	ArithmeticConditions conditions = 0;
	// Only three flags are carried over. Inexact and underflow are dropped, as ordinary rounding
	// raises inexact.
	if (raised & FE_INVALID)
		conditions |= condition(ArithmeticFault::domain);
	if (raised & FE_DIVBYZERO)
		conditions |= condition(ArithmeticFault::divide_by_zero);
	if (raised & FE_OVERFLOW)
		conditions |= condition(ArithmeticFault::overflow);
	return conditions;
}

template <typename Steps> ArithmeticConditions suite_conditions(Steps steps)
{
	// This result is dropped on purpose: conditions left by earlier work must not count as those
	// of steps. It relies on taking them also clearing them.
	take_arithmetic_conditions();
	steps();
	return take_arithmetic_conditions();
}

Outcome collect(ArithmeticConditions conditions)
{
	Outcome outcome;
	for (int i = 0; i < 3; ++i)
		outcome.stored[static_cast<std::size_t>(i)] = float_out[i];
	outcome.conditions = conditions;
	return outcome;
}

// Three floats that hold all 64 bits of value; each remainder is exact.
void split(Long value)
{
	// Each float holds 24 bits, so three can cover 64. For 1 + 2^-40, high is 1, middle is 2^-40
	// and the last float is 0.
	float high = static_cast<float>(value);
	float_out[0] = high;
	// Going on from an infinity would subtract infinity from infinity and raise an invalid
	// operation that the calculation itself never met.
	if (!std::isfinite(high))
		return;
	Long rest = value - static_cast<Long>(high);
	float middle = static_cast<float>(rest);
	float_out[1] = middle;
	float_out[2] = static_cast<float>(rest - static_cast<Long>(middle));
}

void split(const Extended &value)
{
	// The remainders are taken with Extended's own operators, so any condition these raise counts
	// in the outcome too.
	float high = value.stored();
	float_out[0] = high;
	if (!std::isfinite(high))
		return;
	Extended rest = value - wide(high);
	float middle = rest.stored();
	float_out[1] = middle;
	float_out[2] = (rest - wide(middle)).stored();
}

void clear_out()
{
	// A run may store just one float; the unused ones must be zero on both sides, not left over
	// from the run before.
	for (volatile float &out : float_out)
		out = 0.0f;
}

}  // namespace

bool agree(const Outcome &a, const Outcome &b)
{
	for (std::size_t i = 0; i < a.stored.size(); ++i) {
		// The sign and payload of a NaN may differ between the two sides. Everything else is
		// compared by bits, which tells 0.0 from -0.0 where == would not.
		bool both_nan =
			std::isnan(a.stored[i]) && std::isnan(b.stored[i]);
		if (!both_nan &&
		    std::bit_cast<std::uint32_t>(a.stored[i]) !=
			    std::bit_cast<std::uint32_t>(b.stored[i]))
			return false;
	}
	return a.conditions == b.conditions;
}

std::string show(const Outcome &outcome)
{
	char text[160];
	// The %a form is exact, so outcomes that differ in the last bit also look different; 0.5 shows
	// as 0x1p-1.
	std::snprintf(text, sizeof text, "%a %a %a, conditions %#x",
		      static_cast<double>(outcome.stored[0]),
		      static_cast<double>(outcome.stored[1]),
		      static_cast<double>(outcome.stored[2]),
		      outcome.conditions);
	return text;
}

Outcome suite_formula(Formula formula, const FormulaInputs &in)
{
	clear_out();
	return collect(suite_conditions([&] {
		switch (formula) {
		case Formula::bitterness:
			float_out[0] = bitterness_from_weight(in[0], in[1],
							      in[2], in[3]);
			break;
		case Formula::weight:
			float_out[0] = weight_from_bitterness(in[0], in[1],
							      in[2], in[3]);
			break;
		case Formula::alcohol: {
			AlcoholContent content = alcohol_content(in[0], in[1]);
			float_out[0] = content.by_weight;
			float_out[1] = content.by_volume;
			break;
		}
		case Formula::final_gravity:
			float_out[0] = final_gravity_for(in[0], in[1]);
			break;
		}
	}));
}

// The formulas as the x87 unit computes them with long double
// intermediates, in the order the programs use.
Outcome x87_formula(Formula formula, const FormulaInputs &in)
{
	clear_out();
	for (int i = 0; i < 4; ++i)
		float_in[i] = in[static_cast<std::size_t>(i)];
	return collect(x87_conditions([&] {
		switch (formula) {
		case Formula::bitterness: {
			// Two 24-bit floats multiply exactly within 64 bits, but a third factor may need 72
			// and round. The order of the factors can therefore change the last bit.
			Long a = static_cast<Long>(float_in[1]) *
				 static_cast<Long>(float_in[3]);
			a = a * static_cast<Long>(float_in[2]);
			// 1.34 is a double constant that is then widened, so it keeps double's rounding; 1.34L
			// would be another number.
			Long b = static_cast<Long>(float_in[0]) *
				 static_cast<Long>(1.34);
			float_out[0] = static_cast<float>(a / b);
			break;
		}
		case Formula::weight: {
			Long a = static_cast<Long>(float_in[1]) *
				 static_cast<Long>(float_in[0]);
			a = a * static_cast<Long>(1.34);
			// If either factor is zero, so is b: a finite nonzero a then raises division by zero,
			// and a zero a an invalid operation.
			Long b = static_cast<Long>(float_in[3]) *
				 static_cast<Long>(float_in[2]);
			float_out[0] = static_cast<float>(a / b);
			break;
		}
		case Formula::alcohol: {
			// Rounded to float before the second product uses it. Gravities of 1.050 and 1.010
			// give about 4.2 here and 5.25 below.
			float by_weight = static_cast<float>(
				(static_cast<Long>(float_in[0]) -
				 static_cast<Long>(float_in[1])) *
				static_cast<Long>(105.0f));
			float_out[0] = by_weight;
			float_out[1] = static_cast<float>(
				static_cast<Long>(by_weight) *
				static_cast<Long>(1.25f));
			break;
		}
		case Formula::final_gravity:
			// For 1.050 and 5.25 the quotient is 0.04 and the result about 1.010.
			float_out[0] = static_cast<float>(
				static_cast<Long>(float_in[0]) -
				static_cast<Long>(float_in[1]) /
					static_cast<Long>(131.25f));
			break;
		}
	}));
}

Outcome suite_operation(Operation operation, const OperationInputs &in)
{
	clear_out();
	return collect(suite_conditions([&] {
		// The operands are summed inside the measured steps, so faults of the sums count as well.
		// The sum of 1 and 2^-60 needs 61 bits, more than a double holds.
		Extended a = wide(in[0]) + wide(in[1]);
		Extended b = wide(in[2]) + wide(in[3]);
		switch (operation) {
		case Operation::add:
			split(a + b);
			break;
		case Operation::subtract:
			split(a - b);
			break;
		case Operation::multiply:
			split(a * b);
			break;
		case Operation::divide:
			split(a / b);
			break;
		case Operation::store:
			float_out[0] = a.stored();
			break;
		}
	}));
}

Outcome x87_operation(Operation operation, const OperationInputs &in)
{
	clear_out();
	for (int i = 0; i < 4; ++i)
		double_in[i] = in[static_cast<std::size_t>(i)];
	return collect(x87_conditions([&] {
		Long a = static_cast<Long>(double_in[0]) +
			 static_cast<Long>(double_in[1]);
		Long b = static_cast<Long>(double_in[2]) +
			 static_cast<Long>(double_in[3]);
		switch (operation) {
		case Operation::add:
			split(a + b);
			break;
		case Operation::subtract:
			split(a - b);
			break;
		case Operation::multiply:
			split(a * b);
			break;
		case Operation::divide:
			split(a / b);
			break;
		// A single rounding from 64 bits to 24, without split, so the other two floats stay zero.
		case Operation::store:
			float_out[0] = static_cast<float>(a);
			break;
		}
	}));
}
