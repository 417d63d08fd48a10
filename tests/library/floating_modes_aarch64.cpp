/*
 * Changes only the flush bit of the thread's FPCR, writing the other bits back as read.
 */
#include <cstdint>

#include "floating_modes.h"

bool set_flush_to_zero(bool on)
{
	constexpr std::uint64_t flush = std::uint64_t{1} << 24;  // FPCR.FZ
	std::uint64_t state;
	asm volatile("mrs %0, fpcr" : "=r"(state));
	state = on ? state | flush : state & ~flush;
	asm volatile("msr fpcr, %0" : : "r"(state));
	return true;
}
