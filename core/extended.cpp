// Extended is Boost.Multiprecision's double-extended binary float: a 64-bit
// significand and the 15-bit exponent range, rounded to nearest at every
// operation in software, so that every processor gives the same bits. The
// library keeps no record of invalid operations, divisions by zero or
// overflows, so each operation here tells them from its operands and its
// result, as an 80387 or later would raise them.
#include "extended.h"

// Kept out of the link: Boost's integer header includes <iostream>, whose
// static initializer (in libstdc++, hence the guard on its macro) would set
// up the standard streams and their locales in every program and double
// the memory they start with; the calculations need no stream.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#endif
// Its conversions report impossible roundings through Boost.Math, which
// would otherwise bring the whole of the locale machinery into every
// program to word a message; none of them can fail on a float or a double.
#define BOOST_MATH_DOMAIN_ERROR_POLICY errno_on_error
#define BOOST_MATH_OVERFLOW_ERROR_POLICY errno_on_error
#define BOOST_MATH_ROUNDING_ERROR_POLICY errno_on_error
#include <boost/version.hpp>
#if BOOST_VERSION < 107500
#error "Boost 1.75 or later is needed (Debian: libboost1.81-dev); the \
subtraction of 1.74 and older rounds one unit low for some exponent gaps"
#endif
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <bit>
#include <cstdint>
#include <new>

namespace {

using Value = boost::multiprecision::cpp_bin_float_double_extended;
using boost::multiprecision::isinf;
using boost::multiprecision::isnan;

// What the operations met since the last take, on this thread: the library's
// callers run calculations side by side.
thread_local ArithmeticConditions pending = 0;

void record(ArithmeticFault kind) { pending |= condition(kind); }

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

// The fields of an IEEE binary float or double.
struct Binary {
	bool negative;
	int biased_exponent;
	std::uint64_t fraction;
	int fraction_bits;
	int infinite_exponent;  // the biased exponent of infinities and NaNs
	int bias;
};

// The same number as the library holds it, built from the fields rather
// than through frexp and ldexp: the significand shifted up until its top
// bit is the 64th, and the power of two of that top bit. Zeros keep their
// sign; a NaN is the library's one NaN, as its own conversion makes it.
Value from_binary(const Binary &in)
{
	using Backend = Value::backend_type;
	using Exponent = Backend::exponent_type;
	Value number;
	Backend &out = number.backend();
	out.bits() = static_cast<unsigned long long>(0);
	out.sign() = in.negative;
	if (in.biased_exponent == in.infinite_exponent) {
		bool nan = in.fraction != 0;
		out.exponent() = nan ? Backend::exponent_nan
				     : Backend::exponent_infinity;
		out.sign() = in.negative && !nan;
		return number;
	}
	std::uint64_t significand = in.fraction;
	int exponent = 1 - in.bias;  // a subnormal's, and the lowest normal's
	if (in.biased_exponent != 0) {
		significand |= std::uint64_t{1} << in.fraction_bits;
		exponent = in.biased_exponent - in.bias;
	}
	if (significand == 0) {
		out.exponent() = Backend::exponent_zero;
		return number;
	}
	int shift = std::countl_zero(significand);
	out.bits() = static_cast<unsigned long long>(significand << shift);
	out.exponent() = static_cast<Exponent>(exponent - in.fraction_bits +
					       (63 - shift));
	return number;
}

// The bits of the float nearest to significand * 2^(power - 63), whose top
// bit is set: ties to even, subnormals included, infinity beyond the
// largest float. Integers alone, so that no floating-point mode of the
// caller's (rounding, flush-to-zero) changes a bit.
std::uint32_t nearest_float_bits(std::uint64_t significand, long power)
{
	constexpr std::uint32_t infinity = 0x7f800000u;
	if (power > 127)
		return infinity;
	// Normal floats keep the top 24 bits; a subnormal's last bit is
	// 2^-149 whatever the power.
	bool normal = power >= -126;
	int shift = normal ? 40 : static_cast<int>(-power - 86);
	if (shift > 64)
		return 0;
	std::uint32_t base = 0;
	if (normal)
		base = static_cast<std::uint32_t>(power + 126) << 23;
	std::uint64_t kept = 0;
	std::uint64_t rest = significand;
	if (shift < 64) {
		kept = significand >> shift;
		rest = significand & ((std::uint64_t{1} << shift) - 1);
	}
	std::uint64_t half = std::uint64_t{1} << (shift - 1);
	if (rest > half || (rest == half && (kept & 1)))
		++kept;
	// A carry out of the significand moves into the exponent, which is
	// what its rounding up to the next power of two means.
	std::uint32_t magnitude = base + static_cast<std::uint32_t>(kept);
	return magnitude >= infinity ? infinity : magnitude;
}

}  // namespace

struct Extended::Access {
	static_assert(sizeof(Value) <= sizeof storage_ &&
		      alignof(Value) <= alignof(Extended));

	static Value &value(Extended &number)
	{
		return *std::launder(
			reinterpret_cast<Value *>(number.storage_));
	}
	static const Value &value(const Extended &number)
	{
		return *std::launder(
			reinterpret_cast<const Value *>(number.storage_));
	}
	static Extended make(const Value &value)
	{
		Extended number;
		new (number.storage_) Value(value);
		return number;
	}
};

Extended::Extended(float value)
{
	// The builtin, because the web edition's standard library has no
	// std::bit_cast yet.
	auto bits = __builtin_bit_cast(std::uint32_t, value);
	new (storage_) Value(from_binary({bits >> 31 != 0,
					  static_cast<int>(bits >> 23 & 0xff),
					  bits & 0x7fffff, 23, 0xff, 127}));
	// The quiet bit is the top bit of the fraction.
	if ((bits & 0x7fc00000) == 0x7f800000 && (bits & 0x3fffff) != 0)
		record(ArithmeticFault::domain);
}

Extended::Extended(double value)
{
	auto bits = __builtin_bit_cast(std::uint64_t, value);
	new (storage_) Value(from_binary(
		{bits >> 63 != 0, static_cast<int>(bits >> 52 & 0x7ff),
		 bits & 0xfffffffffffff, 52, 0x7ff, 1023}));
	constexpr std::uint64_t signalling = std::uint64_t{0xfff} << 51;
	if ((bits & signalling) == std::uint64_t{0xffe} << 51 &&
	    (bits & ((std::uint64_t{1} << 51) - 1)) != 0)
		record(ArithmeticFault::domain);
}

Extended::Extended(const Extended &other)
{
	new (storage_) Value(Access::value(other));
}

Extended &Extended::operator=(const Extended &other)
{
	Access::value(*this) = Access::value(other);
	return *this;
}

Extended::~Extended() { Access::value(*this).~Value(); }

Extended operator+(const Extended &a, const Extended &b)
{
	const Value &x = Extended::Access::value(a);
	const Value &y = Extended::Access::value(b);
	Value sum = x + y;
	classify(x, y, sum);
	return Extended::Access::make(sum);
}

Extended operator-(const Extended &a, const Extended &b)
{
	const Value &x = Extended::Access::value(a);
	const Value &y = Extended::Access::value(b);
	Value difference = x - y;
	classify(x, y, difference);
	return Extended::Access::make(difference);
}

Extended operator*(const Extended &a, const Extended &b)
{
	const Value &x = Extended::Access::value(a);
	const Value &y = Extended::Access::value(b);
	Value product = x * y;
	classify(x, y, product);
	return Extended::Access::make(product);
}

// x87 rules: a finite non-zero number by zero is a division by zero;
// zero by zero is invalid; infinity or NaN by zero raises nothing.
Extended operator/(const Extended &a, const Extended &b)
{
	const Value &x = Extended::Access::value(a);
	const Value &y = Extended::Access::value(b);
	Value quotient = x / y;
	if (y != 0)
		classify(x, y, quotient);
	else if (x != 0 && finite(x))
		record(ArithmeticFault::divide_by_zero);
	else if (x == 0)
		record(ArithmeticFault::domain);
	return Extended::Access::make(quotient);
}

float Extended::stored() const
{
	using Backend = Value::backend_type;
	const Backend &number = Access::value(*this).backend();
	std::uint32_t sign = number.sign() ? 0x80000000u : 0;
	switch (number.exponent()) {
	case Backend::exponent_zero:
		return __builtin_bit_cast(float, sign);
	case Backend::exponent_infinity:
		return __builtin_bit_cast(float, sign | 0x7f800000u);
	case Backend::exponent_nan:
		return __builtin_bit_cast(float, 0x7fc00000u);
	default:
		break;
	}
	// The 64 bits of the significand, from limbs of 32 or 64 bits.
	const auto &bits = number.bits();
	std::uint64_t significand = bits.limbs()[0];
	if constexpr (sizeof *bits.limbs() < sizeof significand)
		if (bits.size() > 1)
			significand |= std::uint64_t{bits.limbs()[1]} << 32;
	std::uint32_t magnitude = nearest_float_bits(
		significand, static_cast<long>(number.exponent()));
	if (magnitude == 0x7f800000u)
		record(ArithmeticFault::overflow);
	return __builtin_bit_cast(float, sign | magnitude);
}

ArithmeticConditions take_arithmetic_conditions()
{
	ArithmeticConditions taken = pending;
	pending = 0;
	return taken;
}
