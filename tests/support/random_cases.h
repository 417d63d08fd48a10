// Random cases for the tests that compare with a reference: one engine,
// seeded by each test, and the few ways they draw from it.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using Random = std::mt19937_64;

inline int between(Random &random, int low, int high)
{
	return std::uniform_int_distribution<int>(low, high)(random);
}

inline double uniform(Random &random, double low, double high)
{
	return std::uniform_real_distribution<double>(low, high)(random);
}

// Any bits at all: infinities and NaNs too.
inline float any_float(Random &random)
{
	return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
}

inline float any_finite_float(Random &random)
{
	for (;;)
		if (float f = any_float(random); std::isfinite(f))
			return f;
}
