/*
 * Names the fault on standard error after the held dialogue, exiting with 3.
 */
#include "fault_report.h"

#include <string>

#include "console.h"

void report_arithmetic_fault(ArithmeticFault kind)
{
	std::string lines = "Floating point error: ";
	lines += fault_word(kind);
	lines += ".\nAbnormal program termination\n";
	end_with_message(lines, 3);
}
