/*
 * Asks for a bitterness, volume, alpha rating and boil time, then prints the hop weight that
 * weight_from_bitterness works out from them. The entries are locals of body, so no round leaves
 * values for the next. The constant hopweight hands body and its texts to the dialogue as one
 * Calculator.
 */
#include "hopweight.h"

#include "calculation.h"
#include "console.h"
#include "entry.h"
#include "hops.h"
#include "utilization.h"

namespace {

void body()
{
	float bitterness = ask_number(
		"\n\n                       Enter the desired IBU: ");
	float gallons =
		ask_number("     Enter the total water volume in Gallons: ");
	float alpha =
		ask_number("                 Enter the Hopp Alpha rating: ");
	write_text("\n");
	// boil_time turns the minutes into a BoilTime, so the calculation gets its utilization from
	// the table: 45 minutes gives 24 percent.
	BoilTime boil = ask_number(
		"Enter the Boil Time in minutes (15,30,45,60): ", boil_time,
		boil_time_notice);
	float ounces = calculate([&] {
		return weight_from_bitterness(bitterness, gallons, alpha,
					      boil.utilization);
	});
	write_text("\n");
	write_formatted("  Your must use * %.2f * ounces of hopps alpha rating "
			"%.2f\n",
			{ounces, alpha});
	write_formatted("  and boil for %.2f minutes to get an IBU rating of "
			"%.1f.\n",
			{boil.minutes, bitterness});
}

constexpr std::string_view opening_lines[] = {
	"      The Quillbarrow's Beer Calculator computes Hopp Weight",
	"      based on 2 Lbs/Gallon extract/boil water density",
	"      (For example 4 Lbs extract in 2 Gallons water)",
};

}  // namespace

const Calculator hopweight = {
	.opening_lines = opening_lines,
	.body = body,
	.question = "\n   Would you like to do another (y or n)? ",
	.closing_title = " \n\n Quillbarrow's Beer Hopp weight calculator",
};
