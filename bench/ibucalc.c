/* Passes of the benchmarks: 5 1 5 60 | 5.5 1.25 6.2 45 | 3 0.5 12 15 */
#include "baseline.h"

/* Computes bitterness from volume, hop weight, alpha rating and boil time, repeating until the
   answer is not y or the input ends. */
int main(void)
{
	for (;;) {
		float gallons, ounces, alpha, minutes;
		fputs("\n\n"
		      "      The Quillbarrow's Beer Calculator computes IBUs\n"
		      "      based on 2 Lbs/Gallon extract/boil water density\n"
		      "      (For example 4 Lbs extract in 2 Gallons water)\n"
		      "\n\n       Enter the total water volume in Gallons: ",
		      stdout);
		if (!next_number(&gallons))
			break;
		fputs("        Enter the weight of hopps used (in oz): ",
		      stdout);
		if (!next_number(&ounces))
			break;
		fputs("                   Enter the Hopp Alpha rating: ",
		      stdout);
		if (!next_number(&alpha))
			break;
		fputs("\n  Enter the Boil Time in minutes (15,30,45,60): ",
		      stdout);
		if (!next_number(&minutes))
			break;
		/* Weight, factor and alpha multiply in long double, in this order, before the one
		   division. For 5 1 5 60, a is 1 * 27 * 5 = 135. */
		long double a = (long double)ounces * utilization(minutes);
		a = a * alpha;
		long double b = (long double)gallons * 1.34;
		/* The only rounding to float comes here: 135 / 6.7 prints 20.15. */
		float bitterness = (float)(a / b);
		printf("\n       Your IBU is * %.2f * if you boil %.2f oz\n",
		       bitterness, ounces);
		printf("       of alpha %.2f hopps for %.2f minutes.", alpha,
		       minutes);
		fputs("\n\n   Would you like to do another (y or n)? ", stdout);
		int key = next_key();
		fputs("\n\n", stdout);
		if (key != 'y' && key != 'Y') {
			closing_block(
				" \n\n Quillbarrow's Beer IBU calculator");
			return 0;
		}
	}
	/* Reached only when a number prompt meets the end of input; the newline ends the prompt left
	   open on the screen. */
	fputs("\n", stdout);
	closing_block(" \n\n Quillbarrow's Beer IBU calculator");
	return 0;
}
