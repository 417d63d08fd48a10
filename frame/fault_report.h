// How a program ends on an arithmetic fault.
#pragma once

#include "arithmetic_fault.h"

// Writes any results already held for standard output, then the fault
// line and "Abnormal program termination" to standard error, and ends the
// process with exit status 3.
[[noreturn]] void report_arithmetic_fault(ArithmeticFault kind);
