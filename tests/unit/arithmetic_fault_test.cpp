/*
 * Checks by table which one fault is reported when several arithmetic conditions are pending
 * together, and the exact word for each fault.
 */
#include "arithmetic_fault.h"

#include <gtest/gtest.h>

namespace {

using Kind = ArithmeticFault;

TEST(ArithmeticFault, HighestPriorityPendingConditionIsReported)
{
	// Joined into one mask to show that these two report nothing by themselves and do not hide an
	// overflow pending with them.
	const ArithmeticConditions silent =
		condition(Kind::underflow) |
		condition(Kind::partial_loss_of_precision);
	// The mixed rows fix the ranking: domain beats divide by zero, and both beat overflow.
	// Denormal alone yields nullopt, just as an empty mask does.
	struct Line {
		ArithmeticConditions pending;
		std::optional<Kind> reported;
	} lines[] = {
		{0, std::nullopt},
		{silent, std::nullopt},
		{condition(Kind::denormal), std::nullopt},
		{condition(Kind::domain), Kind::domain},
		{condition(Kind::divide_by_zero), Kind::divide_by_zero},
		{condition(Kind::overflow) | silent, Kind::overflow},
		{condition(Kind::overflow) | condition(Kind::divide_by_zero),
		 Kind::divide_by_zero},
		{condition(Kind::overflow) | condition(Kind::domain),
		 Kind::domain},
		{condition(Kind::divide_by_zero) | condition(Kind::domain) |
			 condition(Kind::denormal),
		 Kind::domain},
	};
	for (const Line &line : lines)
		EXPECT_EQ(fault_to_report(line.pending), line.reported)
			<< line.pending;
}

TEST(ArithmeticFault, Words)
{
	const std::pair<Kind, const char *> words[] = {
		{Kind::domain, "Domain"},
		{Kind::denormal, "Denormal"},
		{Kind::divide_by_zero, "Divide by 0"},
		{Kind::overflow, "Overflow"},
		{Kind::underflow, "Underflow"},
		{Kind::partial_loss_of_precision, "Partial loss of precision"},
		{Kind::stack_fault, "Stack fault"},
	};
	// Compares characters; EXPECT_EQ would compare the pointers.
	for (auto [kind, word] : words)
		EXPECT_STREQ(fault_word(kind), word);
}

}  // namespace
