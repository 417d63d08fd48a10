// The suite's extended arithmetic against the x87 unit: every formula and
// every basic operation over random bit patterns, brewing values and cases
// aimed at the rounding edges, with equal stored bits and equal faults.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "differential.h"
#include "random_cases.h"
#include "utilization.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long cases = 200'000;
#else
constexpr long cases = 10'000'000;
#endif

double any_double(Random &random) { return std::bit_cast<double>(random()); }

// A decimal entry with the given number of decimals, as a brewer types it.
float entry(Random &random, double low, double high, int decimals)
{
	double scale = std::pow(10.0, decimals);
	return static_cast<float>(
		std::round(uniform(random, low, high) * scale) / scale);
}

// A float of random significand whose exponent is that of base less gap.
float below(Random &random, float base, int gap)
{
	int exponent = std::isfinite(base) && base != 0 ? std::ilogb(base) : 0;
	double value = std::ldexp(uniform(random, 1.0, 2.0), exponent - gap);
	return static_cast<float>(random() & 1 ? value : -value);
}

// Moves value by a few units in its last place.
float nudge(Random &random, float value)
{
	for (int steps = between(random, -3, 3); steps != 0;
	     steps += steps > 0 ? -1 : 1)
		value = std::nextafter(value, steps > 0 ? INFINITY : -INFINITY);
	return value;
}

// A result size worth aiming at: near the largest float, the smallest
// normal one, the subnormals, or anywhere.
double aimed_size(Random &random)
{
	switch (between(random, 0, 3)) {
	case 0:
		return double{FLT_MAX} * uniform(random, 0.999, 1.001);
	case 1:
		return double{FLT_MIN} * uniform(random, 0.5, 2.0);
	case 2:
		return double{FLT_TRUE_MIN} * uniform(random, 0.4, 40.0);
	default:
		return std::ldexp(1.0, between(random, -149, 128));
	}
}

// The model's own table: what is compared is the arithmetic.
float any_utilization(Random &random)
{
	constexpr int last = static_cast<int>(std::size(utilization_table)) - 1;
	return utilization_table[between(random, 0, last)].percent;
}

// How often the two sides differ, with the first cases that did.
template <typename Inputs, typename Generate, typename Ours, typename X87>
void compare(Generate generate, Ours ours, X87 x87)
{
	Random random(20261222);
	long disagreements = 0;
	for (long i = 0; i < cases; ++i) {
		Inputs in = generate(random, i % 3);
		Outcome suite = ours(in), unit = x87(in);
		if (agree(suite, unit))
			continue;
		if (++disagreements <= 5) {
			std::string inputs;
			for (auto value : in) {
				char text[40];
				std::snprintf(text, sizeof text, "%a ",
					      static_cast<double>(value));
				inputs += text;
			}
			ADD_FAILURE()
				<< "inputs " << inputs << "\n  suite "
				<< show(suite) << "\n  x87   " << show(unit);
		}
	}
	EXPECT_EQ(disagreements, 0) << "of " << cases;
}

void compare_formula(Formula formula,
		     FormulaInputs (*generate)(Random &, long kind))
{
	compare<FormulaInputs>(
		generate,
		[formula](const FormulaInputs &in) {
			return suite_formula(formula, in);
		},
		[formula](const FormulaInputs &in) {
			return x87_formula(formula, in);
		});
}

// Kind 0: random bits; 1: brewing entries; 2: aimed at the edges.
FormulaInputs bitterness_inputs(Random &random, long kind)
{
	if (kind == 0)
		return {any_float(random), any_float(random), any_float(random),
			any_float(random)};
	float utilization = any_utilization(random);
	FormulaInputs in = {entry(random, 0.5, 15, 1), entry(random, 0, 10, 2),
			    entry(random, 2, 20, 1), utilization};
	if (kind == 2) {
		// Gallons chosen so that the bitterness lands near a size
		// that matters for the store.
		double numerator =
			double{in[1]} * double{in[3]} * double{in[2]};
		in[0] = nudge(random,
			      static_cast<float>(numerator /
						 (1.34 * aimed_size(random))));
	}
	return in;
}

FormulaInputs weight_inputs(Random &random, long kind)
{
	if (kind == 0)
		return {any_float(random), any_float(random), any_float(random),
			any_float(random)};
	float utilization = any_utilization(random);
	FormulaInputs in = {entry(random, 0, 120, 1), entry(random, 0.5, 15, 1),
			    entry(random, 2, 20, 1), utilization};
	if (kind == 2) {
		double rest =
			double{in[0]} * 1.34 / (double{in[3]} * double{in[2]});
		in[1] = nudge(random,
			      static_cast<float>(aimed_size(random) / rest));
	}
	return in;
}

FormulaInputs alcohol_inputs(Random &random, long kind)
{
	switch (kind) {
	case 0:
		return {any_float(random), any_float(random)};
	case 1:
		return {entry(random, 1.000, 1.150, 3),
			entry(random, 0.990, 1.050, 3)};
	}
	switch (between(random, 0, 2)) {
	case 0: {
		// Exponents 62 to 66 apart: the difference needs every bit
		// of the extended significand and its sticky bit.
		float starting = any_float(random);
		return {starting,
			below(random, starting, between(random, 62, 66))};
	}
	case 1: {
		// A drop J * 2^e with J * 105 (and J * 525 for the volume)
		// an odd 25-bit number: the product is exactly a midpoint
		// between two floats, and the store breaks the tie to even.
		int j = random() & 1 ? 2 * between(random, 79892, 159782) + 1
				     : 2 * between(random, 15979, 31956) + 1;
		int e = between(random, -149, 100);
		double drop = std::ldexp(double(j), e);
		double final =
			std::ldexp(double(between(random, 0, 1 << 22)), e);
		return {static_cast<float>(final + drop),
			static_cast<float>(final)};
	}
	default: {
		double drop = aimed_size(random) / 105;
		float final = entry(random, -2, 2, 3);
		return {nudge(random, static_cast<float>(double{final} + drop)),
			final};
	}
	}
}

FormulaInputs final_gravity_inputs(Random &random, long kind)
{
	switch (kind) {
	case 0:
		return {any_float(random), any_float(random)};
	case 1:
		return {entry(random, 1.000, 1.150, 3),
			entry(random, 0, 15, 1)};
	}
	switch (between(random, 0, 1)) {
	case 0: {
		// The quotient, with its full 64-bit significand, 62 to 66
		// binary places above or below the starting gravity.
		float starting = any_float(random);
		int gap = between(random, 62, 66);
		float abv = random() & 1
				    ? below(random, starting, gap) * 131.25f
				    : -std::ldexp(starting, gap) * 131.25f;
		return {starting, nudge(random, abv)};
	}
	default: {
		float starting = static_cast<float>(aimed_size(random));
		float abv = static_cast<float>(-aimed_size(random) * 131.25);
		return {nudge(random, starting), nudge(random, abv)};
	}
	}
}

TEST(ExtendedAgainstX87, Bitterness)
{
	compare_formula(Formula::bitterness, bitterness_inputs);
}

TEST(ExtendedAgainstX87, Weight)
{
	compare_formula(Formula::weight, weight_inputs);
}

TEST(ExtendedAgainstX87, Alcohol)
{
	compare_formula(Formula::alcohol, alcohol_inputs);
}

TEST(ExtendedAgainstX87, FinalGravity)
{
	compare_formula(Formula::final_gravity, final_gravity_inputs);
}

// An operand with any 64-bit significand: a double and a second one just
// below its last place; or random bits; or a power at the ends of the
// extended range.
void extended_operand(Random &random, double &high, double &low)
{
	switch (between(random, 0, 3)) {
	case 0:
		high = any_double(random);
		low = any_double(random);
		return;
	case 1:
		high = std::ldexp(uniform(random, 1.0, 2.0),
				  between(random, -1074, 1023));
		low = std::ldexp(uniform(random, -1.0, 1.0),
				 std::ilogb(high) - 53);
		return;
	case 2:
		high = std::ldexp(uniform(random, 1.0, 2.0),
				  between(random, -140, 140));
		low = std::ldexp(uniform(random, -1.0, 1.0),
				 std::ilogb(high) - between(random, 24, 64));
		return;
	default:
		high = std::ldexp(uniform(random, -2.0, 2.0),
				  between(random, -1074, 1023));
		low = random() & 1 ? 0.0 : -high;
		return;
	}
}

OperationInputs operation_inputs(Random &random, long kind)
{
	OperationInputs in;
	extended_operand(random, in[0], in[1]);
	extended_operand(random, in[2], in[3]);
	if (kind == 2) {
		// Exponents 62 to 66 apart.
		in[2] = std::ldexp(in[0], -between(random, 62, 66)) *
			uniform(random, 1.0, 2.0);
		in[3] = std::ldexp(in[1], -between(random, 62, 66));
		if (random() & 1) {
			std::swap(in[0], in[2]);
			std::swap(in[1], in[3]);
		}
	}
	return in;
}

// The store: a 64-bit value a few of its units from a midpoint between two
// floats, or near the ends of the float range.
OperationInputs store_inputs(Random &random, long kind)
{
	if (kind == 0) {
		OperationInputs in;
		extended_operand(random, in[0], in[1]);
		return in;
	}
	float below = static_cast<float>(
		kind == 1 ? aimed_size(random)
			  : std::ldexp(uniform(random, 1, 2),
				       between(random, -150, 128)));
	if (!std::isfinite(below))
		below = FLT_MAX;
	float above = std::nextafter(below, INFINITY);
	double midpoint = (double{below} + double{above}) / 2;
	// Units of the 64-bit significand at the midpoint.
	double unit = std::ldexp(1.0, std::ilogb(midpoint) - 63);
	double off = unit * between(random, -4, 4);
	if (random() & 1)
		off = unit * uniform(random, -1, 1);
	return {midpoint, off, 1.0, 0.0};
}

void compare_operation(Operation operation,
		       OperationInputs (*generate)(Random &,
						   long) = operation_inputs)
{
	compare<OperationInputs>(
		generate,
		[operation](const OperationInputs &in) {
			return suite_operation(operation, in);
		},
		[operation](const OperationInputs &in) {
			return x87_operation(operation, in);
		});
}

TEST(ExtendedAgainstX87, Add) { compare_operation(Operation::add); }
TEST(ExtendedAgainstX87, Subtract) { compare_operation(Operation::subtract); }
TEST(ExtendedAgainstX87, Multiply) { compare_operation(Operation::multiply); }
TEST(ExtendedAgainstX87, Divide) { compare_operation(Operation::divide); }
TEST(ExtendedAgainstX87, Store)
{
	compare_operation(Operation::store, store_inputs);
}

}  // namespace
