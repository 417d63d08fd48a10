/*
 * Reads FPSCR, sets or clears its flush bit, and writes back the rest of the register unchanged.
 */
#include <cstdint>

#include "floating_modes.h"

bool set_flush_to_zero(bool on)
{
	constexpr std::uint32_t flush = std::uint32_t{1} << 24;  // FPSCR.FZ
	std::uint32_t state;
	asm volatile("vmrs %0, fpscr" : "=r"(state));
	state = on ? state | flush : state & ~flush;
	asm volatile("vmsr fpscr, %0" : : "r"(state));
	return true;
}
