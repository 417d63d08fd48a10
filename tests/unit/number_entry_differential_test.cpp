// The number reader against glibc's strtof in the C locale, which rounds
// correctly: over a million texts, most of them aimed at the places where
// a conversion goes wrong (midpoints between floats, the ends of the range,
// digits past what the reader keeps).
#include "number_entry.h"

#include <gtest/gtest.h>

#include "random_cases.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

namespace {

// A sample under the sanitizers and under an emulator.
#if defined(__SANITIZE_ADDRESS__) || defined(SAMPLED_CASES)
constexpr long cases = 20'000;
#else
constexpr long cases = 200'000;  // per kind of text; six kinds
#endif

bool one_in(Random &random, int n) { return between(random, 1, n) == 1; }

char digit(Random &random)
{
	return static_cast<char>('0' + between(random, 0, 9));
}

locale_t c_locale()
{
	static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
	return c;
}

// What the reader should make of text: strtof's reading, with an
// infinity refused as out of range.
ScannedNumber reference(const std::string &text)
{
	char *end = nullptr;
	float value = strtof_l(text.c_str(), &end, c_locale());
	auto length = static_cast<std::size_t>(end - text.c_str());
	if (length == 0)
		return {NumberScan::not_a_number, 0, 0.0f};
	if (std::isinf(value))
		return {NumberScan::out_of_range, length, 0.0f};
	return {NumberScan::stored, length, value};
}

// Runs count texts from make through both and reports the first
// disagreements, each with its text, and how many there were.
template <typename Make> void compare(long count, Make make)
{
	Random random(20261223);
	long failures = 0;
	for (long i = 0; i < count; ++i) {
		std::string text = make(random);
		ScannedNumber want = reference(text);
		ScannedNumber got = scan_number(text);
		bool same = got.outcome == want.outcome &&
			    got.length == want.length &&
			    (want.outcome != NumberScan::stored ||
			     std::bit_cast<std::uint32_t>(got.value) ==
				     std::bit_cast<std::uint32_t>(want.value));
		if (same)
			continue;
		if (++failures <= 20)
			ADD_FAILURE()
				<< "text " << text.substr(0, 300) << " (length "
				<< text.size() << "): read " << got.value
				<< " taking " << got.length << ", outcome "
				<< static_cast<int>(got.outcome) << "; strtof "
				<< want.value << " taking " << want.length
				<< ", outcome "
				<< static_cast<int>(want.outcome);
	}
	EXPECT_EQ(failures, 0) << "of " << count << " texts";
}

// A positive decimal as significant digits and a power: 0.digits times
// ten to the power.
struct Decimal {
	std::string digits;
	int power;
};

// The exact decimal value of a positive finite double: glibc prints every
// digit of the binary value when asked for enough.
Decimal exact(double value)
{
	char text[800];
	std::snprintf(text, sizeof text, "%.760e", value);
	std::string written = text;
	std::size_t e = written.find('e');
	std::string digits = written.substr(0, 1) + written.substr(2, e - 2);
	digits.erase(digits.find_last_not_of('0') + 1);
	return {digits, std::atoi(written.c_str() + e + 1) + 1};
}

// Keeps the first kept digits and moves the last of them by delta units.
// A zero in front takes a carry; 0.0d1d2... reads as 0.d1d2... shifted.
Decimal nudged(Decimal number, std::size_t kept, int delta)
{
	number.digits.resize(kept);
	number.digits.insert(number.digits.begin(), '0');
	++number.power;
	std::size_t at = number.digits.size() - 1;
	if (delta > 0) {
		while (number.digits[at] == '9')
			number.digits[at--] = '0';
		++number.digits[at];
	} else if (delta < 0) {
		while (number.digits[at] == '0')
			number.digits[at--] = '9';
		--number.digits[at];
	}
	return number;
}

// Writes the decimal as a brewer or a program might: a sign or none, the
// point anywhere in the digits or left out, leading zeros, and an exponent
// that makes up for where the point went.
std::string written(Random &random, const Decimal &number,
		    const std::string &tail = "")
{
	// A sign in half the texts, either one.
	std::string text(one_in(random, 2)   ? ""
			 : one_in(random, 2) ? "-"
					     : "+");
	if (one_in(random, 8))
		text += std::string(
			static_cast<std::size_t>(between(random, 1, 30)), '0');
	auto size = static_cast<int>(number.digits.size());
	int point = between(random, 0, size);
	int power = number.power - point;
	text += number.digits.substr(0, static_cast<std::size_t>(point));
	if (point < size || !tail.empty() || one_in(random, 4))
		text.append(".").append(number.digits,
					static_cast<std::size_t>(point));
	text += tail;
	if (power != 0 || one_in(random, 4)) {
		text += one_in(random, 2) ? "e" : "E";
		if (power >= 0 && one_in(random, 3))
			text += "+";
		text += std::to_string(power);
	}
	return text;
}

float any_finite_positive_float(Random &random)
{
	return std::fabs(any_finite_float(random));
}

float any_subnormal(Random &random)
{
	return std::bit_cast<float>(
		static_cast<std::uint32_t>(random() % 0x7fffff + 1));
}

// Half-way between a positive float and the next one up, exactly; above
// the largest float the next one up would be 2^128.
double midpoint_above(float f)
{
	double up =
		f == FLT_MAX ? 0x1p128 : double{std::nextafter(f, INFINITY)};
	return (double{f} + up) / 2;
}

// The midpoint, or one unit either side of it in the last digit, or the
// same cut short at some digit.
Decimal near_midpoint(Random &random, double midpoint)
{
	Decimal number = exact(midpoint);
	std::size_t kept = number.digits.size();
	if (one_in(random, 2))
		kept = static_cast<std::size_t>(
			between(random, 1, static_cast<int>(kept)));
	return nudged(number, kept, between(random, -1, 1));
}

TEST(NumberEntryDifferential, RandomDigitsAndExponents)
{
	compare(cases, [](Random &random) {
		std::string text = one_in(random, 3) ? "-" : "";
		int whole = between(random, 0, 25);
		for (int i = 0; i < whole; ++i)
			text += digit(random);
		if (whole == 0 || one_in(random, 2)) {
			text += ".";
			int fraction = between(random, whole == 0 ? 1 : 0, 25);
			for (int i = 0; i < fraction; ++i)
				text += digit(random);
		}
		if (one_in(random, 2)) {
			text += "e";
			int range = one_in(random, 3) ? 400 : 50;
			text += std::to_string(between(random, -range, range));
		}
		// What follows a number is no part of it.
		const char *tails[] = {"",   "",  "",   " 5", "x",
				       ",5", "e", "e+", ".5"};
		return text + tails[between(random, 0, 8)];
	});
}

TEST(NumberEntryDifferential, EveryFloatsShortestAndNineDigitForms)
{
	compare(cases, [](Random &random) {
		float f = any_finite_positive_float(random);
		if (one_in(random, 2)) {
			char text[64];
			auto end =
				std::to_chars(text, text + sizeof text, f).ptr;
			return std::string(text, end);
		}
		char text[64];
		std::snprintf(text, sizeof text,
			      one_in(random, 2) ? "%.8e" : "%.9g", double{f});
		return std::string(text);
	});
}

TEST(NumberEntryDifferential, MidpointsAndOneUnitEitherSide)
{
	compare(cases, [](Random &random) {
		double midpoint =
			midpoint_above(any_finite_positive_float(random));
		return written(random, near_midpoint(random, midpoint));
	});
}

TEST(NumberEntryDifferential, Subnormals)
{
	compare(cases, [](Random &random) {
		float f = any_subnormal(random);
		if (one_in(random, 2))
			return written(
				random,
				near_midpoint(random, midpoint_above(f)));
		// Below the smallest subnormal, half of it and around it.
		if (one_in(random, 10))
			return written(random, near_midpoint(random, 0x1p-150));
		char text[64];
		std::snprintf(text, sizeof text, "%.*e", between(random, 0, 12),
			      double{f});
		return std::string(text);
	});
}

TEST(NumberEntryDifferential, AroundTheOverflowMidpoint)
{
	compare(cases, [](Random &random) {
		// Halfway between the largest float and 2^128, then near the
		// largest float, then anything up to a thousand times it.
		double at = midpoint_above(FLT_MAX);
		if (one_in(random, 3))
			at = double{FLT_MAX};
		else if (one_in(random, 3))
			at = std::ldexp(
				1.0 + std::uniform_real_distribution<double>(
					      0, 1)(random),
				between(random, 120, 138));
		Decimal number = near_midpoint(random, at);
		std::string tail;
		if (one_in(random, 4))
			tail = std::string(static_cast<std::size_t>(
						   between(random, 1, 300)),
					   '0') +
			       (one_in(random, 2) ? "1" : "");
		return written(random, number, tail);
	});
}

TEST(NumberEntryDifferential, LongStickyTails)
{
	compare(cases, [](Random &random) {
		// A midpoint exactly, then zeros past the digits the reader
		// keeps, and perhaps one nonzero digit that decides.
		Decimal number = exact(
			midpoint_above(any_finite_positive_float(random)));
		std::string tail(
			static_cast<std::size_t>(between(random, 0, 600)), '0');
		if (one_in(random, 2))
			tail += static_cast<char>('1' + between(random, 0, 8));
		if (one_in(random, 3))
			tail += std::string(static_cast<std::size_t>(
						    between(random, 0, 300)),
					    '0');
		if (one_in(random, 4)) {
			// Or long random digits of their own.
			number.digits = std::string(
				1,
				static_cast<char>('1' + between(random, 0, 8)));
			for (int i = between(random, 150, 400); i > 0; --i)
				number.digits += digit(random);
			number.power = between(random, -60, 50);
		}
		return written(random, number, tail);
	});
}

}  // namespace
