/*
 * Clears both flushing bits of MXCSR, then sets the two together only when asked to.
 */
#include <xmmintrin.h>

#include "floating_modes.h"

bool set_flush_to_zero(bool on)
{
	constexpr unsigned flush = 0x8000;               // FTZ
	constexpr unsigned denormals_are_zero = 0x0040;  // DAZ
	unsigned state = _mm_getcsr() & ~(flush | denormals_are_zero);
	_mm_setcsr(on ? state | flush | denormals_are_zero : state);
	return true;
}
