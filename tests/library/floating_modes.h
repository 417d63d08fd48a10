// The caller's floating-point modes that the library must not feel: the
// rounding direction, which <cfenv> sets everywhere, and flushing
// subnormal results and operands to zero, which each processor sets its
// own way.
#pragma once

// Turns flush-to-zero and denormals-are-zero on or off for this thread;
// false where the processor has no such mode.
bool set_flush_to_zero(bool on);
