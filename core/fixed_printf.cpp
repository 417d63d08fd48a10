// write_fixed by the C library's printf, for a build where a small
// program counts more than speed; the build takes it or fixed_fmt.cpp.
#include "template.h"

#include <cstdio>

char *write_fixed(char *out, float field, int decimals)
{
	int n = std::snprintf(out, max_field_length, "%.*f", decimals,
			      widened(field));
	return out + (n > 0 ? n : 0);
}
