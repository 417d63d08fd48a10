// write_fixed by {fmt}, fast; the build takes it or fixed_printf.cpp.
#include "template.h"

// Only the formatting is used, with no locale; the library is header-only.
// GCC 12 for 32-bit ARM warns of an access out of bounds in the library's
// integer writer, which fills its buffer from the end: a false alarm, in
// code inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#define FMT_HEADER_ONLY
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#include <fmt/compile.h>

// One format compiled for each precision, so that no format text is
// parsed per field.
char *write_fixed(char *out, float field, int decimals)
{
	double value = widened(field);
	switch (decimals) {
	case 0:
		return fmt::format_to(out, FMT_COMPILE("{:.0f}"), value);
	case 1:
		return fmt::format_to(out, FMT_COMPILE("{:.1f}"), value);
	case 2:
		return fmt::format_to(out, FMT_COMPILE("{:.2f}"), value);
	case 3:
		return fmt::format_to(out, FMT_COMPILE("{:.3f}"), value);
	case 4:
		return fmt::format_to(out, FMT_COMPILE("{:.4f}"), value);
	case 5:
		return fmt::format_to(out, FMT_COMPILE("{:.5f}"), value);
	case 6:
		return fmt::format_to(out, FMT_COMPILE("{:.6f}"), value);
	case 7:
		return fmt::format_to(out, FMT_COMPILE("{:.7f}"), value);
	case 8:
		return fmt::format_to(out, FMT_COMPILE("{:.8f}"), value);
	default:
		return fmt::format_to(out, FMT_COMPILE("{:.9f}"), value);
	}
}

#pragma GCC diagnostic pop
