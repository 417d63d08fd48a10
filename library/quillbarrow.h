/* The brewing calculators' models as a C library: the same entries, the
 * same arithmetic and the same digits as the programs print, in any
 * thread and under any floating-point mode of the caller's. */
#ifndef QUILLBARROW_H
#define QUILLBARROW_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What every function but qb_version and qb_status_text returns. The
 * faults, in the priority the programs report them in, come first; then
 * the refusals of an entry, then a call that is wrong in itself. */
enum {
	QB_OK = 0,
	/* An invalid operation, as 0 / 0. */
	QB_DOMAIN = 1,
	/* A non-zero value divided by zero. */
	QB_DIVIDE_BY_ZERO = 2,
	/* A result beyond single precision. */
	QB_OVERFLOW = 3,
	/* A boil time other than 15, 30, 45 or 60 minutes. */
	QB_BOIL_TIME = 4,
	/* A text that begins with no number. */
	QB_NOT_A_NUMBER = 5,
	/* A number beyond single precision; any NaN or infinite argument. */
	QB_OUT_OF_RANGE = 6,
	/* A null pointer, a buffer too small, decimals outside 0 to 9. */
	QB_BAD_ARGUMENT = 7
};

/* Enough for any text qb_format writes, its terminating NUL included. */
#define QB_FORMAT_SIZE 51

/* The library's version, "1.0.0". */
const char *qb_version(void);

/* The words for a status: the fault line's word ("Domain", "Divide by
 * 0", "Overflow") or the refusal the programs show. Never null. */
const char *qb_status_text(int status);

/* Alcohol in percent by volume and by weight from two specific
 * gravities, as abvcalc computes them. */
int qb_alcohol(float starting_gravity, float final_gravity, float *by_volume,
	       float *by_weight);

/* The final gravity at which a beer of the starting gravity holds the
 * desired percent of alcohol by volume, as fgcalc computes it. */
int qb_final_gravity(float starting_gravity, float desired_by_volume,
		     float *final_gravity);

/* The bitterness in IBU of ounces of hops of an alpha rating in percent
 * boiled for 15, 30, 45 or 60 minutes in gallons of water (ibucalc). */
int qb_bitterness(float gallons, float ounces, float alpha, float boil_minutes,
		  float *ibu);

/* The ounces of hops that give the bitterness in IBU (hopweight). */
int qb_hop_weight(float ibu, float gallons, float alpha, float boil_minutes,
		  float *ounces);

/* Reads a number from the head of length bytes of text as the programs
 * read an entry: white space first, then the longest decimal number,
 * rounded correctly to single precision. *taken counts every byte read,
 * the white space included; the rest of the text is not looked at. text
 * may be null when length is 0. */
int qb_read_number(const char *text, size_t length, float *value,
		   size_t *taken);

/* Writes value with decimals (0 to 9) digits after the point, as the
 * programs print a result, and a terminating NUL into out, which holds
 * size bytes. Returns the length written, or minus the status. */
int qb_format(float value, int decimals, char *out, size_t size);

#ifdef __cplusplus
}
#endif

#endif
