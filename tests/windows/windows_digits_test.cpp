// The Windows edition against the Linux build, through pipes: every pass
// must print the same digits, the same fault lines and end with the same
// status, the CR of each CR LF being the only difference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "pipe_run.h"
#include "programs.h"
#include "random_cases.h"
#include "text_count.h"

namespace {

std::string printed(const char *layout, double value)
{
	char text[64];
	std::snprintf(text, sizeof text, layout, value);
	return text;
}

// A value whose printing with two or three decimals is decided by its
// last bits: a decimal midpoint, or the float next to one on either side.
std::string at_midpoint(Random &random, double low, double high)
{
	int decimals = between(random, 2, 3);
	double step = std::pow(10.0, -decimals);
	double midpoint =
		(std::floor(uniform(random, low, high) / step) + 0.5) * step;
	float value = static_cast<float>(midpoint);
	switch (between(random, 0, 2)) {
	case 0:
		value = std::nextafter(value, 0.0f);
		break;
	case 1:
		value = std::nextafter(value, 1e30f);
		break;
	}
	return printed("%.9g", static_cast<double>(value));
}

// Any float, from the denormals to the largest, either sign.
std::string any_float_entry(Random &random)
{
	int exponent = between(random, -45, 38);
	double value = uniform(random, 1.0, 9.99) * std::pow(10.0, exponent);
	if (random() % 4 == 0)
		value = -value;
	return printed("%.8e", value);
}

// What a brewer, or someone testing the program, might type.
const std::vector<std::string> odd_entries = {
	"0",     "-0",
	"1e39",  "-1e39",
	"3e38",  "1,048",
	"abc",   ".5",
	"5.",    "+15",
	"1.5e1", "0.0000001",
	"1e-45", "340282346638528859811704183484516925440",
};

// One entry for a field whose everyday values lie between low and high.
std::string entry(Random &random, double low, double high, const char *layout)
{
	switch (random() % 20) {
	case 0:
		return odd_entries[random() % odd_entries.size()];
	case 1:
		return any_float_entry(random);
	case 2:
	case 3:
	case 4:
		return at_midpoint(random, low, high);
	default:
		return printed(layout, uniform(random, low, high));
	}
}

std::string boil_time(Random &random)
{
	static const char *times[] = {"15",   "30",    "45", "60",
				      "60.0", "1.5e1", "50", "0"};
	return times[random() % 8];
}

using PassMaker = std::vector<std::string> (*)(Random &);

std::vector<std::string> abvcalc_pass(Random &random)
{
	double start = uniform(random, 1.020, 1.120);
	return {entry(random, 1.020, 1.120, "%.3f"),
		random() % 10 == 0
			? entry(random, 0.990, 1.030, "%.3f")
			: printed("%.3f", start - uniform(random, 0.0, 0.1))};
}

std::vector<std::string> fgcalc_pass(Random &random)
{
	return {entry(random, 1.020, 1.120, "%.3f"),
		entry(random, 0.0, 15.0, "%.1f")};
}

std::vector<std::string> ibucalc_pass(Random &random)
{
	return {entry(random, 1.0, 15.0, "%.1f"),
		entry(random, 0.25, 5.0, "%.2f"),
		entry(random, 2.0, 18.0, "%.1f"), boil_time(random)};
}

std::vector<std::string> hopweight_pass(Random &random)
{
	return {entry(random, 5.0, 100.0, "%.0f"),
		entry(random, 1.0, 15.0, "%.1f"),
		entry(random, 2.0, 18.0, "%.1f"), boil_time(random)};
}

// Passes answered y, one entry a line, the last answered n: a fault or a
// refused entry may end the run or shift the rest, the same way for both.
std::string run_input(Random &random, PassMaker make_pass, int passes)
{
	std::string input;
	for (int pass = 0; pass < passes; ++pass) {
		for (const std::string &text : make_pass(random))
			input += text + "\n";
		input += pass + 1 < passes ? "y\n" : "n\n";
	}
	return input;
}

struct Case {
	const char *name;
	PassMaker make_pass;
	bool faults;  // whether its entries can make the calculation fault
};

class Digits : public testing::TestWithParam<Case> {};

TEST_P(Digits, AreTheLinuxBuildsInFiveThousandPasses)
{
	const Case &c = GetParam();
	Random random(20260101u + static_cast<unsigned>(c.name[0]));
	std::size_t passes = 0, faults = 0;
	while (passes < 5000) {
		std::string input = run_input(random, c.make_pass, 40);
		PipeRun windows = run_piped(program(c.name), input);
		PipeRun linux = run_piped(linux_program(c.name), input);
		// A run that did not start at all shows as no output: its
		// status and errors say why.
		ASSERT_EQ(windows.output, linux.output)
			<< "status " << windows.status << ", errors:\n"
			<< windows.errors << "input:\n"
			<< input;
		ASSERT_EQ(windows.errors, linux.errors) << "input:\n" << input;
		ASSERT_EQ(windows.status, linux.status) << "input:\n" << input;
		passes += count(linux.output, texts::question);
		if (!linux.errors.empty()) {
			++passes;
			++faults;
		}
	}
	// Faults must have been met where they can be, but not so often that
	// runs are short.
	if (c.faults) {
		EXPECT_GT(faults, 10u);
	}
	EXPECT_LT(faults, passes / 10);
}

INSTANTIATE_TEST_SUITE_P(
	Programs, Digits,
	testing::Values(Case{"abvcalc", abvcalc_pass, true},
			Case{"fgcalc", fgcalc_pass, false},
			Case{"ibucalc", ibucalc_pass, true},
			Case{"hopweight", hopweight_pass, true}),
	[](const auto &param) { return std::string(param.param.name); });

}  // namespace
