/* Passes of the benchmarks: 1.050 5 | 1.070 6.5 | 1.044 4.2 */
#include "baseline.h"

/* Works out the final gravity that yields a wanted alcohol percent by volume, one pair of entries
   per pass, until the answer is not y or a prompt meets the end of input. */
int main(void)
{
	for (;;) {
		float starting, wanted;
		fputs("\n\n"
		      "   The Quillbarrow's Beer Calculator II computes final "
		      "gravity needed\n"
		      "   to produce a specified alcohol content (by volume).\n"
		      "\n\n   Enter the starting specific gravity: ",
		      stdout);
		if (!next_number(&starting))
			break;
		fputs("      Enter alcohol percent content by \n"
		      "                 volume you would like: ",
		      stdout);
		if (!next_number(&wanted))
			break;
		fputs("\n", stdout);
		/* The divisor is 105 times 1.25, the two factors of abvcalc.c combined. For 1.050 and 5
		   percent, 5 / 131.25 is about 0.0381, which prints 1.012. */
		float final = (float)(starting - (long double)wanted / 131.25L);
		printf("   The final gravity reading to have %.2f%% alcohol by "
		       "volume\n\n",
		       wanted);
		printf("   in your beer is * %.3f * ", final);
		fputs("\n\n   Would you like to do another (y or n)? ", stdout);
		int key = next_key();
		fputs("\n\n", stdout);
		/* At the end of input next_key returns 0, which closes the program like any answer but y. */
		if (key != 'y' && key != 'Y') {
			closing_block(" \n\n Quillbarrow's Beer Alcohol "
				      "Calculator II");
			return 0;
		}
	}
	fputs("\n", stdout);
	closing_block(" \n\n Quillbarrow's Beer Alcohol Calculator II");
	return 0;
}
