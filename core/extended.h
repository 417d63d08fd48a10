// The extended precision every calculation carries between the loading of
// its fields and constants and the store of its result.
#pragma once

#include <cstddef>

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
	Extended(const Extended &other);
	Extended &operator=(const Extended &other);
	~Extended();

	friend Extended operator+(const Extended &a, const Extended &b);
	friend Extended operator-(const Extended &a, const Extended &b);
	friend Extended operator*(const Extended &a, const Extended &b);
	friend Extended operator/(const Extended &a, const Extended &b);

	// The nearest float, subnormals included; a finite value beyond the
	// largest float becomes infinity and records an overflow.
	float stored() const;

private:
	// The library's number lives in place; its header stays out of
	// this one, so that no program compiles it.
	struct Access;
	Extended() = default;
	alignas(8) std::byte storage_[16];
};

// Widens an entry or a constant before it meets any other operand, so
// that no two floats (or a float and a double) combine at low precision.
inline Extended wide(float value) { return Extended(value); }
inline Extended wide(double value) { return Extended(value); }

// The conditions recorded on this thread since the last call, which clears
// them.
ArithmeticConditions take_arithmetic_conditions();
