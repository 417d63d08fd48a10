// The results' fixed-point digits against C's printf, which rounds the
// exact binary value and breaks exact ties to even: ten million floats at
// each of the precisions 0 to 9, from random bits, brewing values, and
// every kind of exact tie and its neighbours. std::to_chars runs beside,
// where the library has it, as the other candidate for the job.
#include "template.h"

#include <gtest/gtest.h>

#include "random_cases.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(SAMPLED_CASES)
constexpr long cases = 200'000;
#else
constexpr long cases = 10'000'000;
#endif

// A value that lies exactly halfway between two decimals of some
// precision p: an odd multiple of 2^-(p+1), since 5^p divides the rest.
float exact_tie(Random &random)
{
	int p = between(random, 0, 9);
	auto odd = static_cast<float>(
		(random() % (std::uint64_t{1} << between(random, 1, 23))) | 1);
	return std::ldexp(odd, -(p + 1));
}

// A gravity, a volume, an alpha rating or a result, as typed or stored.
float brewing_value(Random &random)
{
	double scale = std::pow(10.0, between(random, 0, 4));
	double value = std::uniform_real_distribution<double>(0, 200)(random);
	return static_cast<float>(std::round(value * scale) / scale);
}

// One in four random bits; the rest ties, their neighbours one unit
// either side, and brewing values; half of them negative.
float next_case(Random &random)
{
	float f;
	switch (between(random, 0, 3)) {
	case 0:
		f = any_finite_float(random);
		break;
	case 1:
		f = exact_tie(random);
		break;
	case 2:
		f = std::nextafter(exact_tie(random),
				   random() & 1 ? INFINITY : 0.0f);
		break;
	default:
		f = brewing_value(random);
		break;
	}
	return random() & 1 ? -f : f;
}

class FixedFormatDifferential : public testing::TestWithParam<int> {};

TEST_P(FixedFormatDifferential, MatchesPrintf)
{
	const int decimals = GetParam();
	Random random(20261223);
	long fmt_failures = 0;
	long to_chars_failures = 0;
	for (long i = 0; i < cases; ++i) {
		float f = next_case(random);
		char want[max_field_length + 1];
		int n = std::snprintf(want, sizeof want, "%.*f", decimals,
				      static_cast<double>(f));
		std::string_view expected(want, static_cast<std::size_t>(n));

		char ours[max_field_length];
		std::string_view got(ours, write_fixed(ours, f, decimals));
		if (got != expected && ++fmt_failures <= 10)
			ADD_FAILURE()
				<< std::hexfloat << f << " at " << decimals
				<< ": " << got << ", printf " << expected;

		char other[max_field_length];
		auto end = std::to_chars(other, other + sizeof other,
					 static_cast<double>(f),
					 std::chars_format::fixed, decimals)
				   .ptr;
		if (std::string_view(other, end) != expected &&
		    ++to_chars_failures <= 10)
			ADD_FAILURE() << "std::to_chars: " << std::hexfloat << f
				      << " at " << decimals << ": "
				      << std::string_view(other, end)
				      << ", printf " << expected;
	}
	EXPECT_EQ(fmt_failures, 0) << "of " << cases;
	EXPECT_EQ(to_chars_failures, 0) << "of " << cases;
}

INSTANTIATE_TEST_SUITE_P(Decimals, FixedFormatDifferential,
			 testing::Range(0, 10));

}  // namespace
