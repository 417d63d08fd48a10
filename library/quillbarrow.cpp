// The C interface over the brewing models and the arithmetic core. Each
// call checks its arguments, runs one calculation on its own thread's
// conditions and writes its outputs only when it succeeds.
#include "quillbarrow.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "arithmetic_fault.h"
#include "checked.h"
#include "gravity.h"
#include "hops.h"
#include "notices.h"
#include "number_entry.h"
#include "template.h"
#include "utilization.h"

namespace {

int status_of(ArithmeticFault fault)
{
	switch (fault) {
	case ArithmeticFault::domain:
		return QB_DOMAIN;
	case ArithmeticFault::divide_by_zero:
		return QB_DIVIDE_BY_ZERO;
	default:
		return QB_OVERFLOW;
	}
}

// Bits, not the hardware's classification, which a caller's
// denormals-are-zero mode could not change but a compiler's assumptions
// about finite arithmetic could.
bool finite(float value)
{
	return (__builtin_bit_cast(unsigned, value) & 0x7f800000u) !=
	       0x7f800000u;
}

template <typename... Values> bool all_finite(Values... values)
{
	return (finite(values) && ...);
}

// Runs a model's calculation and stores what it gives only when it meets
// no fault.
template <typename Steps, typename Store>
int calculated(Steps steps, Store store)
{
	auto outcome = checked(steps);
	if (outcome.fault)
		return status_of(*outcome.fault);
	store(outcome.value);
	return QB_OK;
}

// A hop model: its arguments, then the boil time, then the formula, as
// the programs refuse an entry before they calculate.
int hop_model(float (*formula)(float, float, float, float), float first,
	      float second, float alpha, float boil_minutes, float *out)
{
	if (!out)
		return QB_BAD_ARGUMENT;
	if (!all_finite(first, second, alpha, boil_minutes))
		return QB_OUT_OF_RANGE;
	std::optional<BoilTime> boil = boil_time(boil_minutes);
	if (!boil)
		return QB_BOIL_TIME;
	return calculated(
		[&] {
			return formula(first, second, alpha, boil->utilization);
		},
		[&](float result) { *out = result; });
}

}  // namespace

extern "C" {

const char *qb_version(void) { return QUILLBARROW_VERSION; }

const char *qb_status_text(int status)
{
	switch (status) {
	case QB_OK:
		return "OK";
	case QB_DOMAIN:
		return fault_word(ArithmeticFault::domain);
	case QB_DIVIDE_BY_ZERO:
		return fault_word(ArithmeticFault::divide_by_zero);
	case QB_OVERFLOW:
		return fault_word(ArithmeticFault::overflow);
	case QB_BOIL_TIME:
		return notice_words(boil_time_notice);
	case QB_NOT_A_NUMBER:
		return notice_words(not_a_number_notice);
	case QB_OUT_OF_RANGE:
		return notice_words(out_of_range_notice);
	case QB_BAD_ARGUMENT:
		return "Bad argument: a null pointer, a buffer too small or "
		       "decimals outside 0 to 9.";
	default:
		return "Unknown status";
	}
}

int qb_alcohol(float starting_gravity, float final_gravity, float *by_volume,
	       float *by_weight)
{
	if (!by_volume || !by_weight)
		return QB_BAD_ARGUMENT;
	if (!all_finite(starting_gravity, final_gravity))
		return QB_OUT_OF_RANGE;
	auto outcome = checked([&] {
		return alcohol_content(starting_gravity, final_gravity);
	});
	if (outcome.fault)
		return status_of(*outcome.fault);
	*by_volume = outcome.value.by_volume;
	*by_weight = outcome.value.by_weight;
	return QB_OK;
}

int qb_final_gravity(float starting_gravity, float desired_by_volume,
		     float *final_gravity)
{
	if (!final_gravity)
		return QB_BAD_ARGUMENT;
	if (!all_finite(starting_gravity, desired_by_volume))
		return QB_OUT_OF_RANGE;
	return calculated(
		[&] {
			return final_gravity_for(starting_gravity,
						 desired_by_volume);
		},
		[&](float result) { *final_gravity = result; });
}

int qb_bitterness(float gallons, float ounces, float alpha, float boil_minutes,
		  float *ibu)
{
	return hop_model(bitterness_from_weight, gallons, ounces, alpha,
			 boil_minutes, ibu);
}

int qb_hop_weight(float ibu, float gallons, float alpha, float boil_minutes,
		  float *ounces)
{
	return hop_model(weight_from_bitterness, ibu, gallons, alpha,
			 boil_minutes, ounces);
}

int qb_read_number(const char *text, size_t length, float *value, size_t *taken)
{
	if ((!text && length != 0) || !value || !taken)
		return QB_BAD_ARGUMENT;
	std::string_view rest(text ? text : "", length);
	std::size_t blank = 0;
	while (blank < rest.size() && is_entry_white_space(rest[blank]))
		++blank;
	ScannedNumber number = scan_number(rest.substr(blank));
	switch (number.outcome) {
	case NumberScan::stored:
		*value = number.value;
		*taken = blank + number.length;
		return QB_OK;
	case NumberScan::out_of_range:
		return QB_OUT_OF_RANGE;
	case NumberScan::not_a_number:
		break;
	}
	return QB_NOT_A_NUMBER;
}

int qb_format(float value, int decimals, char *out, size_t size)
{
	if (!out || decimals < 0 || decimals > 9)
		return -QB_BAD_ARGUMENT;
	if (!finite(value))
		return -QB_OUT_OF_RANGE;
	char digits[max_field_length];
	auto length = static_cast<std::size_t>(
		write_fixed(digits, value, decimals) - digits);
	if (length >= size)
		return -QB_BAD_ARGUMENT;
	std::memcpy(out, digits, length);
	out[length] = '\0';
	return static_cast<int>(length);
}

}  // extern "C"
