/*
 * Asks for volume, hop weight, alpha rating and boil time, then prints the bitterness that
 * bitterness_from_weight works out. The boil time goes through boil_time, which pairs it with its
 * utilization: the formula uses the utilization, the printed result the minutes. The constant
 * ibucalc joins body with its texts for run_dialogue.
 */
#include "ibucalc.h"

#include "calculation.h"
#include "console.h"
#include "entry.h"
#include "hops.h"
#include "utilization.h"

namespace {

void body()
{
	float gallons = ask_number(
		"\n\n       Enter the total water volume in Gallons: ");
	float ounces =
		ask_number("        Enter the weight of hopps used (in oz): ");
	float alpha =
		ask_number("                   Enter the Hopp Alpha rating: ");
	write_text("\n");
	BoilTime boil = ask_number(
		"  Enter the Boil Time in minutes (15,30,45,60): ", boil_time,
		boil_time_notice);
	// With 5 gallons, 1 oz, alpha 5 and 60 minutes this is 1 * 27 * 5 / (5 * 1.34), printed as
	// 20.15.
	float bitterness = calculate([&] {
		return bitterness_from_weight(gallons, ounces, alpha,
					      boil.utilization);
	});
	write_formatted("\n       Your IBU is * %.2f * if you boil %.2f oz\n",
			{bitterness, ounces});
	write_formatted("       of alpha %.2f hopps for %.2f minutes.",
			{alpha, boil.minutes});
}

constexpr std::string_view opening_lines[] = {
	"      The Quillbarrow's Beer Calculator computes IBUs",
	"      based on 2 Lbs/Gallon extract/boil water density",
	"      (For example 4 Lbs extract in 2 Gallons water)",
};

}  // namespace

const Calculator ibucalc = {
	.opening_lines = opening_lines,
	.body = body,
	.question = "\n\n   Would you like to do another (y or n)? ",
	.closing_title = " \n\n Quillbarrow's Beer IBU calculator",
};
