// Fuzzes the extended arithmetic against the x87 unit: the first byte picks
// a formula or a basic operation, the rest are its operands' bits. Any
// difference in a stored bit or in the faults met ends the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "differential.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
				      std::size_t size)
{
	if (size < 1)
		return 0;
	unsigned choice = data[0] % 9;
	++data;
	--size;
	Outcome suite, unit;
	if (choice < 4) {
		FormulaInputs in{};
		std::memcpy(in.data(), data, std::min(size, sizeof in));
		auto formula = static_cast<Formula>(choice);
		suite = suite_formula(formula, in);
		unit = x87_formula(formula, in);
	} else {
		OperationInputs in{};
		std::memcpy(in.data(), data, std::min(size, sizeof in));
		auto operation = static_cast<Operation>(choice - 4);
		suite = suite_operation(operation, in);
		unit = x87_operation(operation, in);
	}
	if (!agree(suite, unit)) {
		std::fprintf(stderr, "choice %u\n  suite %s\n  x87   %s\n",
			     choice, show(suite).c_str(), show(unit).c_str());
		std::abort();
	}
	return 0;
}
