// abvcalc: alcohol by volume and by weight from two specific gravities.
#pragma once

#include "dialogue.h"

struct AlcoholContent {
	float by_weight;  // percent
	float by_volume;  // percent
};

// Percent by weight is the gravity drop times 105; by volume, the stored
// weight figure times 1.25.
AlcoholContent alcohol_content(float starting_gravity, float final_gravity);

extern const Calculator abvcalc;
