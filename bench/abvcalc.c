/* Passes of the benchmarks: 1.050 1.010 | 1.062 1.012 | 1.044 1.008 */
#include "baseline.h"

/* Turns a starting and a final gravity into alcohol by weight and by volume, and repeats until the
   answer is not y or the input ends. Both ways out print the closing block and return 0. */
int main(void)
{
	for (;;) {
		float starting, final;
		fputs("\n\n"
		      "      The Quillbarrow's Beer Calculator computes "
		      "alcohol percent by\n"
		      "      volume and weight using starting and final "
		      "specific gravities.\n"
		      "\n\n   Enter the starting specific gravity: ",
		      stdout);
		if (!next_number(&starting))
			break;
		fputs("      Enter the final specific gravity: ", stdout);
		if (!next_number(&final))
			break;
		fputs("\n", stdout);
		/* The cast makes the subtraction and product run in long double, rounding once to float:
		   1.050 and 1.010 print 4.20. */
		float by_weight =
			(float)(((long double)starting - final) * 105.0L);
		/* Starts from the weight already rounded to float: 4.20 gives 5.25. */
		float by_volume = (float)((long double)by_weight * 1.25L);
		printf("   Your beer has * %.2f * percent alcohol by volume "
		       "\n\n",
		       by_volume);
		printf("   Your beer has * %.2f * percent alcohol by weight\n",
		       by_weight);
		fputs("\n   Would you like to do another (y or n)? ", stdout);
		int key = next_key();
		fputs("\n\n", stdout);
		if (key != 'y' && key != 'Y') {
			closing_block(
				" \n\n Quillbarrow's Beer Alcohol calculator");
			return 0;
		}
	}
	fputs("\n", stdout);
	closing_block(" \n\n Quillbarrow's Beer Alcohol calculator");
	return 0;
}
