// The floating-point status flags of the processor.
#pragma once

#include "arithmetic_fault.h"

// Lowers every raised flag.
void clear_arithmetic_conditions();

// The conditions raised since the last clearing.
ArithmeticConditions pending_arithmetic_conditions();
