#include "fgcalc.h"

#include "calculation.h"
#include "console.h"
#include "entry.h"
#include "gravity.h"

namespace {

void body()
{
	float starting_gravity =
		ask_number("\n\n   Enter the starting specific gravity: ");
	float desired_abv =
		ask_number("      Enter alcohol percent content by \n"
			   "                 volume you would like: ");
	write_text("\n");
	float final_gravity = calculate([&] {
		return final_gravity_for(starting_gravity, desired_abv);
	});
	// The "% a" after the value is no conversion: it prints as a percent
	// sign followed by the rest of the text.
	write_formatted("   The final gravity reading to have %.2f% alcohol by "
			"volume\n\n",
			{desired_abv});
	write_formatted("   in your beer is * %.3f * ", {final_gravity});
}

constexpr std::string_view opening_lines[] = {
	"   The Quillbarrow's Beer Calculator II computes final gravity needed",
	"   to produce a specified alcohol content (by volume).",
};

}  // namespace

const Calculator fgcalc = {
	.opening_lines = opening_lines,
	.body = body,
	.question = "\n\n   Would you like to do another (y or n)? ",
	.closing_title = " \n\n Quillbarrow's Beer Alcohol Calculator II",
};
