#include "abvcalc.h"

#include "calculation.h"
#include "console.h"
#include "entry.h"
#include "extended.h"

AlcoholContent alcohol_content(float starting_gravity, float final_gravity)
{
	constexpr float weight_per_gravity = 105.0f;
	constexpr float volume_per_weight = 1.25f;
	AlcoholContent content;
	content.by_weight = ((wide(starting_gravity) - wide(final_gravity)) *
			     wide(weight_per_gravity))
				    .stored();
	content.by_volume =
		(wide(content.by_weight) * wide(volume_per_weight)).stored();
	return content;
}

namespace {

void body()
{
	float starting_gravity =
		ask_number("\n\n   Enter the starting specific gravity: ");
	float final_gravity =
		ask_number("      Enter the final specific gravity: ");
	write_text("\n");
	AlcoholContent content = calculate([&] {
		return alcohol_content(starting_gravity, final_gravity);
	});
	write_formatted("   Your beer has * %.2f * percent alcohol by volume "
			"\n\n",
			{content.by_volume});
	write_formatted("   Your beer has * %.2f * percent alcohol by weight\n",
			{content.by_weight});
}

constexpr std::string_view opening_lines[] = {
	"      The Quillbarrow's Beer Calculator computes alcohol percent by",
	"      volume and weight using starting and final specific gravities.",
};

}  // namespace

const Calculator abvcalc = {
	.opening_lines = opening_lines,
	.body = body,
	.question = "\n   Would you like to do another (y or n)? ",
	.closing_title = " \n\n Quillbarrow's Beer Alcohol calculator",
};
