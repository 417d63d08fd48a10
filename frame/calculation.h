// The one door through which every program's arithmetic passes.
#pragma once

#include <type_traits>

// Runs a pass's calculation with the floating-point status cleared before
// it and tested after its results are stored; a division by zero, an
// invalid operation or an overflow ends the process as an arithmetic fault.
template <typename Steps> void calculate(Steps &&steps);

namespace detail {
// Out of line on purpose: the compiler cannot see through the call, so it
// can neither start the arithmetic before the status is cleared nor finish
// it after the status is tested.
void run_calculation(void (*trampoline)(void *), void *steps);
}  // namespace detail

template <typename Steps> void calculate(Steps &&steps)
{
	using Callable = std::remove_reference_t<Steps>;
	detail::run_calculation(
		[](void *callable) { (*static_cast<Callable *>(callable))(); },
		&steps);
}
