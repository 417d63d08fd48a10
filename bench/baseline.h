/* What the calculators' batch passes are measured against: a plain C loop
 * that reads standard input through a fixed buffer with strtof, computes
 * in long double in the calculators' order and prints with printf. It
 * trusts its input: every entry a number, every answer one letter. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char input[8192];
static size_t input_start, input_end;
static int input_ended;

/* Keeps at least a number's worth of text ahead, unless input ends. */
static void refill(void)
{
	size_t held = input_end - input_start;
	if (input_ended || held >= 128)
		return;
	memmove(input, input + input_start, held);
	input_start = 0;
	input_end = held;
	size_t n = fread(input + held, 1, sizeof input - 1 - held, stdin);
	input_end += n;
	input[input_end] = '\0';
	if (n == 0)
		input_ended = 1;
}

static int skip_white_space(void)
{
	for (;;) {
		refill();
		while (input_start < input_end &&
		       strchr(" \t\n\v\f\r", input[input_start]))
			++input_start;
		if (input_start < input_end)
			return 1;
		if (input_ended)
			return 0;
	}
}

/* The next number; 0 at the end of input. */
static int next_number(float *field)
{
	if (!skip_white_space())
		return 0;
	char *end;
	*field = strtof(input + input_start, &end);
	input_start = (size_t)(end - input);
	return 1;
}

static int next_key(void)
{
	if (!skip_white_space())
		return 0;
	return input[input_start++];
}

static void closing_block(const char *title)
{
	printf("%s\n Free calculators for extract brewers\n March 1995\n",
	       title);
}

/* The hop table; the batch inputs use only its four boil times. */
static inline float utilization(float minutes)
{
	return minutes == 15   ? 7.0f
	       : minutes == 30 ? 14.0f
	       : minutes == 45 ? 24.0f
			       : 27.0f;
}
