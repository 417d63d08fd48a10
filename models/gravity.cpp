/*
 * Computes alcohol content from a gravity drop, and the final gravity from a wanted content.
 */
#include "gravity.h"

#include "extended.h"

AlcoholContent alcohol_content(float starting_gravity, float final_gravity)
{
	constexpr float weight_per_gravity = 105.0f;
	constexpr float volume_per_weight = 1.25f;
	AlcoholContent content;
	content.by_weight = ((wide(starting_gravity) - wide(final_gravity)) *
			     wide(weight_per_gravity))
				    .stored();
	// Starts from the weight figure already rounded to float: a drop of 0.040 gives 4.2, then
	// 5.25.
	content.by_volume =
		(wide(content.by_weight) * wide(volume_per_weight)).stored();
	return content;
}

float final_gravity_for(float starting_gravity, float desired_abv)
{
	// This is 105 times 1.25.
	constexpr float volume_per_gravity = 131.25f;
	return (wide(starting_gravity) -
		wide(desired_abv) / wide(volume_per_gravity))
		.stored();
}
