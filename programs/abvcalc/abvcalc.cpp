/*
 * Asks for two gravities, computes the alcohol content and prints it by volume, then by weight.
 * The Calculator at the end hands this body and its texts to the dialogue.
 */
#include "abvcalc.h"

#include "calculation.h"
#include "console.h"
#include "entry.h"
#include "gravity.h"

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
	// One line break ends this line and the one that begins the question leaves an empty row
	// between them.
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
