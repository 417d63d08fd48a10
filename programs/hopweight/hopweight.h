// hopweight: the ounces of hops that give a wanted bitterness.
#pragma once

#include "dialogue.h"

extern const Calculator hopweight;
