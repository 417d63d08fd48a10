// The gravity model shared by abvcalc and fgcalc: the alcohol that a drop
// in specific gravity makes, and the final gravity for a wanted content.
#pragma once

struct AlcoholContent {
	float by_weight;  // percent
	float by_volume;  // percent
};

// Percent by weight is the gravity drop times 105; by volume, the stored
// weight figure times 1.25.
AlcoholContent alcohol_content(float starting_gravity, float final_gravity);

// The starting gravity less the wanted percent by volume over 131.25.
float final_gravity_for(float starting_gravity, float desired_abv);
