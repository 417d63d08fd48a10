/*
 * Refuses either request and changes nothing, so callers can skip flushing checks.
 */
#include "floating_modes.h"

bool set_flush_to_zero(bool) { return false; }
