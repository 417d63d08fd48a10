// The extended precision every calculation carries between the loading of
// its fields and constants and the store of its result.
#pragma once

#include <boost/version.hpp>
#if BOOST_VERSION < 107500
#error "Boost 1.75 or later is needed (Debian: libboost1.81-dev); the \
subtraction of 1.74 and older rounds one unit low for some exponent gaps"
#endif
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "arithmetic_fault.h"

// A number with a 64-bit significand and a 15-bit exponent, computed in
// software so that every processor gives the same bits. Each operation
// rounds to nearest, ties to even, and records an invalid operation, a
// division by zero or an overflow among the pending conditions.
class Extended {
public:
	// Exact; a signalling NaN records an invalid operation.
	explicit Extended(float value);
	explicit Extended(double value);

	friend Extended operator+(const Extended &a, const Extended &b);
	friend Extended operator-(const Extended &a, const Extended &b);
	friend Extended operator*(const Extended &a, const Extended &b);
	friend Extended operator/(const Extended &a, const Extended &b);

	// The nearest float, subnormals included; a finite value beyond the
	// largest float becomes infinity and records an overflow.
	float stored() const;

private:
	using Value = boost::multiprecision::cpp_bin_float_double_extended;
	explicit Extended(const Value &value) : value_(value) {}
	Value value_;
};

// Widens an entry or a constant before it meets any other operand, so
// that no two floats (or a float and a double) combine at low precision.
inline Extended wide(float value) { return Extended(value); }
inline Extended wide(double value) { return Extended(value); }

// The conditions recorded since the last call, which clears them.
ArithmeticConditions take_arithmetic_conditions();
