#include "extended.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// What the operations met since the last take; the suite is single-threaded.
ArithmeticConditions pending = 0;

void record(ArithmeticFault kind) { pending |= condition(kind); }

using Value = boost::multiprecision::cpp_bin_float_double_extended;
using boost::multiprecision::isinf;
using boost::multiprecision::isnan;

bool finite(const Value &value) { return !isnan(value) && !isinf(value); }

// A NaN made by the operation itself, not carried in from an operand, is an
// invalid operation (infinity less infinity, zero times infinity, zero by
// zero, infinity by infinity). An infinity from finite operands is an
// overflow; one carried in from an operand is not.
void classify(const Value &a, const Value &b, const Value &result)
{
	if (isnan(result) && !isnan(a) && !isnan(b))
		record(ArithmeticFault::domain);
	else if (isinf(result) && finite(a) && finite(b))
		record(ArithmeticFault::overflow);
}

}  // namespace

Extended::Extended(float value) : value_(value)
{
	// The quiet bit is the top bit of the fraction.
	if (std::isnan(value) &&
	    !(std::bit_cast<std::uint32_t>(value) >> 22 & 1))
		record(ArithmeticFault::domain);
}

Extended::Extended(double value) : value_(value)
{
	if (std::isnan(value) &&
	    !(std::bit_cast<std::uint64_t>(value) >> 51 & 1))
		record(ArithmeticFault::domain);
}

Extended operator+(const Extended &a, const Extended &b)
{
	Value sum = a.value_ + b.value_;
	classify(a.value_, b.value_, sum);
	return Extended(sum);
}

Extended operator-(const Extended &a, const Extended &b)
{
	Value difference = a.value_ - b.value_;
	classify(a.value_, b.value_, difference);
	return Extended(difference);
}

Extended operator*(const Extended &a, const Extended &b)
{
	Value product = a.value_ * b.value_;
	classify(a.value_, b.value_, product);
	return Extended(product);
}

Extended operator/(const Extended &a, const Extended &b)
{
	Value quotient = a.value_ / b.value_;
	if (b.value_ == 0 && a.value_ != 0 && finite(a.value_))
		record(ArithmeticFault::divide_by_zero);
	else if (b.value_ != 0)
		classify(a.value_, b.value_, quotient);
	else if (isnan(quotient) && !isnan(a.value_))
		record(ArithmeticFault::domain);
	return Extended(quotient);
}

float Extended::stored() const
{
	float result = value_.convert_to<float>();
	if (std::isinf(result) && finite(value_))
		record(ArithmeticFault::overflow);
	return result;
}

ArithmeticConditions take_arithmetic_conditions()
{
	ArithmeticConditions taken = pending;
	pending = 0;
	return taken;
}
