/* Passes of the benchmarks: 20 5 5 60 | 35 5.5 4.5 15 | 8 3 11.5 30 */
#include "baseline.h"

/* Computes the ounces of hops that reach a wanted bitterness from the volume, alpha rating and
   boil time. It is the formula of ibucalc.c solved for weight, asked again until the answer is not
   y or the input ends. */
int main(void)
{
	for (;;) {
		float bitterness, gallons, alpha, minutes;
		fputs("\n\n"
		      "      The Quillbarrow's Beer Calculator computes Hopp "
		      "Weight\n"
		      "      based on 2 Lbs/Gallon extract/boil water density\n"
		      "      (For example 4 Lbs extract in 2 Gallons water)\n"
		      "\n\n                       Enter the desired IBU: ",
		      stdout);
		if (!next_number(&bitterness))
			break;
		fputs("     Enter the total water volume in Gallons: ", stdout);
		if (!next_number(&gallons))
			break;
		fputs("                 Enter the Hopp Alpha rating: ", stdout);
		if (!next_number(&alpha))
			break;
		fputs("\nEnter the Boil Time in minutes (15,30,45,60): ",
		      stdout);
		if (!next_number(&minutes))
			break;
		long double a = (long double)gallons * bitterness;
		/* The constant is a double, rounded before it widens to long double; an L suffix could
		   change the last bits of the result. */
		a = a * 1.34;
		/* Any time other than 15, 30 or 45 gets the 60-minute factor, 27. For 20 5 5 60, a is 134
		   and b is 135, which prints 0.99. */
		long double b = (long double)utilization(minutes) * alpha;
		float ounces = (float)(a / b);
		fputs("\n", stdout);
		printf("  Your must use * %.2f * ounces of hopps alpha rating "
		       "%.2f\n",
		       ounces, alpha);
		printf("  and boil for %.2f minutes to get an IBU rating of "
		       "%.1f.\n",
		       minutes, bitterness);
		fputs("\n   Would you like to do another (y or n)? ", stdout);
		int key = next_key();
		fputs("\n\n", stdout);
		if (key != 'y' && key != 'Y') {
			closing_block(" \n\n Quillbarrow's Beer Hopp weight "
				      "calculator");
			return 0;
		}
	}
	fputs("\n", stdout);
	closing_block(" \n\n Quillbarrow's Beer Hopp weight calculator");
	return 0;
}
