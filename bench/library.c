/* The C library one call at a time against the naive double formula of
 * the same model, on the same rows of realistic brews, in one run: the
 * median time of each over a number of rounds, their ratio, and how many
 * rows print other digits naively. A benchmark, not a test.
 *
 * usage: library ROWS ROUNDS */
#include <quillbarrow.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

struct row {
	float a, b, c, d;
	int starting, final; /* the gravities in thousandths, as typed */
};

static double seconds(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static uint64_t state = 0x9e3779b97f4a7c15u;
static double uniform(double low, double high)
{
	state ^= state << 13;
	state ^= state >> 7;
	state ^= state << 17;
	return low + (high - low) * (double)(state >> 11) / 9007199254740992.0;
}

static int by_value(const void *x, const void *y)
{
	double a = *(const double *)x, b = *(const double *)y;
	return (a > b) - (a < b);
}

static volatile float sink;

/* Each model over every row, through the library or naively. */
static double run(int model, int naive, const struct row *rows, size_t n)
{
	double start = seconds();
	float out = 0, other = 0;
	for (size_t i = 0; i < n; ++i) {
		const struct row *r = &rows[i];
		if (!naive) {
			switch (model) {
			case 0:
				qb_alcohol(r->a, r->b, &out, &other);
				break;
			case 1:
				qb_final_gravity(r->a, r->c, &out);
				break;
			case 2:
				qb_bitterness(r->c, r->d, r->b, 60, &out);
				break;
			default:
				qb_hop_weight(r->d, r->c, r->b, 45, &out);
				break;
			}
		} else {
			double a = r->a, b = r->b, c = r->c, d = r->d;
			switch (model) {
			case 0:
				out = (float)((a - b) * 131.25);
				other = (float)((a - b) * 105);
				break;
			case 1:
				out = (float)(a - c / 131.25);
				break;
			case 2:
				out = (float)(d * 27 * b / (c * 1.34));
				break;
			default:
				out = (float)(c * d * 1.34 / (24 * b));
				break;
			}
		}
		sink = out + other;
	}
	return seconds() - start;
}

int main(int argc, char **argv)
{
	size_t n = argc > 1 ? strtoul(argv[1], NULL, 10) : 1000000;
	int rounds = argc > 2 ? atoi(argv[2]) : 7;
	struct row *rows = malloc(n * sizeof *rows);
	double *times = malloc((size_t)rounds * sizeof *times);
	static const char *const names[] = {"alcohol", "final gravity",
					    "bitterness", "hop weight"};
	if (!rows || !times || rounds < 1)
		return 1;
	for (size_t i = 0; i < n; ++i) {
		/* Gravities 1.030 to 1.120 over 0.996 to 1.030, to three
		 * decimals as a hydrometer reads; 1 to 15 gallons, alpha 2 to
		 * 18 percent (or percent alcohol), 0.1 to 8 ounces. */
		rows[i].starting = 1030 + (int)uniform(0, 91);
		rows[i].final = 996 + (int)uniform(0, 35);
		rows[i].a = (float)rows[i].starting / 1000;
		rows[i].b = (float)rows[i].final / 1000;
		rows[i].c = (float)uniform(1, 15);
		rows[i].d = (float)uniform(0.1, 8);
		if (i % 2)
			rows[i].b = (float)uniform(2, 18);
	}
	printf("%-14s %12s %12s %7s %s\n", "model", "library", "naive", "ratio",
	       "rows naive prints otherwise (two decimals)");
	for (int model = 0; model < 4; ++model) {
		double median[2];
		for (int naive = 0; naive < 2; ++naive) {
			for (int k = 0; k < rounds; ++k)
				times[k] = run(model, naive, rows, n);
			qsort(times, (size_t)rounds, sizeof *times, by_value);
			median[naive] = times[rounds / 2];
		}
		size_t differ = 0;
		for (size_t i = 0; model == 0 && i < n; i += 2) {
			float volume, weight;
			char ours[QB_FORMAT_SIZE], theirs[64];
			if (qb_alcohol(rows[i].a, rows[i].b, &volume, &weight))
				continue;
			qb_format(volume, 2, ours, sizeof ours);
			/* The decimal entries in double, as a naive program
			 * holds them. */
			snprintf(theirs, sizeof theirs, "%.2f",
				 (rows[i].starting / 1000.0 -
				  rows[i].final / 1000.0) *
					 131.25);
			differ += strcmp(ours, theirs) != 0;
		}
		printf("%-14s %9.3f ms %9.3f ms %7.2f", names[model],
		       median[0] * 1e3, median[1] * 1e3, median[0] / median[1]);
		if (model == 0)
			printf(" %zu of %zu", differ, (n + 1) / 2);
		printf("\n");
	}
	free(rows);
	free(times);
	return 0;
}
