// fgcalc: the final gravity at which a beer reaches a wanted alcohol content.
#pragma once

#include "dialogue.h"

// The starting gravity less the wanted percent by volume over 131.25.
float final_gravity_for(float starting_gravity, float desired_abv);

extern const Calculator fgcalc;
