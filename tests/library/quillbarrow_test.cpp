// The C interface as a caller meets it: statuses and refusals, outputs
// left alone unless it succeeds, calculations side by side in threads,
// and the caller's floating-point modes, none of which may change a bit.
#include "quillbarrow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "floating_modes.h"
#include "formatted.h"

namespace {

const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();
// A sentinel placed in outputs before a call; finding its bits still there afterwards shows that a
// refusal wrote nothing.
constexpr float untouched = -12345.0f;

// Comparing bits tells -0.0 from 0.0 and lets identical NaNs match, which == on floats would not.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(Library, VersionAndStatusTexts)
{
	EXPECT_STREQ(qb_version(), "1.0.0");
	const std::pair<int, const char *> texts[] = {
		{QB_DOMAIN, "Domain"},
		{QB_DIVIDE_BY_ZERO, "Divide by 0"},
		{QB_OVERFLOW, "Overflow"},
		{QB_BOIL_TIME,
		 "The boil time must be 15, 30, 45 or 60 minutes."},
		{QB_NOT_A_NUMBER, "Please enter a number."},
		{QB_OUT_OF_RANGE, "That number is out of range."},
	};
	for (auto [status, text] : texts)
		EXPECT_STREQ(qb_status_text(status), text);
	EXPECT_NE(qb_status_text(QB_BAD_ARGUMENT), nullptr);
	EXPECT_NE(qb_status_text(-1), nullptr);
	EXPECT_NE(qb_status_text(99), nullptr);
}

// Each call's status, and its output written only when it is QB_OK.
TEST(Library, StatusesOfTheModels)
{
	struct Line {
		const char *what;
		int (*call)(float *);
		int status;
		const char *digits;  // of the output at two decimals
	} lines[] = {
		{"bitterness",
		 [](float *out) { return qb_bitterness(5, 1, 5, 60, out); },
		 QB_OK, "20.15"},
		{"bitterness at 45",
		 [](float *out) { return qb_bitterness(5, 2, 6.5f, 45, out); },
		 QB_OK, "46.57"},
		{"weight",
		 [](float *out) { return qb_hop_weight(20, 5, 5, 60, out); },
		 QB_OK, "0.99"},
		{"final gravity",
		 [](float *out) { return qb_final_gravity(1.05f, 5, out); },
		 QB_OK, "1.01"},
		{"no water",
		 [](float *out) { return qb_bitterness(0, 1, 5, 60, out); },
		 QB_DIVIDE_BY_ZERO, nullptr},
		{"nothing in no water",
		 [](float *out) { return qb_bitterness(0, 0, 5, 60, out); },
		 QB_DOMAIN, nullptr},
		{"no alpha",
		 [](float *out) { return qb_hop_weight(20, 5, 0, 60, out); },
		 QB_DIVIDE_BY_ZERO, nullptr},
		{"huge result",
		 [](float *out) {
			 // All the entries are finite singles, 3e38 being under the largest of about 3.4e38,
			 // so only the result can overflow.
			 return qb_bitterness(1e-30f, 3e38f, 18, 60, out);
		 },
		 QB_OVERFLOW, nullptr},
		{"boil of 20",
		 [](float *out) { return qb_bitterness(5, 1, 5, 20, out); },
		 QB_BOIL_TIME, nullptr},
		{"boil before fault",
		 [](float *out) { return qb_hop_weight(20, 0, 0, 90, out); },
		 QB_BOIL_TIME, nullptr},
		{"boil of 60.00001",
		 [](float *out) {
			 // Singles near 60 lie 2^-18 (about 0.0000038) apart, so 60.00001f is a different
			 // value, three steps above 60, and must not pass as a 60 minute boil.
			 return qb_hop_weight(20, 5, 5, 60.00001f, out);
		 },
		 QB_BOIL_TIME, nullptr},
		{"NaN gallons",
		 [](float *out) { return qb_bitterness(nan, 1, 5, 60, out); },
		 QB_OUT_OF_RANGE, nullptr},
		{"infinite boil",
		 [](float *out) { return qb_hop_weight(20, 5, 5, inf, out); },
		 QB_OUT_OF_RANGE, nullptr},
		{"infinite gravity",
		 [](float *out) { return qb_final_gravity(-inf, 5, out); },
		 QB_OUT_OF_RANGE, nullptr},
		{"NaN alcohol",
		 [](float *out) { return qb_final_gravity(1.05f, nan, out); },
		 QB_OUT_OF_RANGE, nullptr},
		{"null output",
		 [](float *) { return qb_bitterness(5, 1, 5, 60, nullptr); },
		 QB_BAD_ARGUMENT, nullptr},
	};
	for (const Line &line : lines) {
		float out = untouched;
		EXPECT_EQ(line.call(&out), line.status) << line.what;
		// Only the QB_OK rows carry digits, so a null pointer here selects the check that the
		// sentinel survived.
		if (line.digits)
			EXPECT_EQ(formatted(out, 2), line.digits) << line.what;
		else
			EXPECT_EQ(bits(out), bits(untouched)) << line.what;
	}
}

TEST(Library, AlcoholWritesBothOrNeither)
{
	float by_volume = untouched, by_weight = untouched;
	ASSERT_EQ(qb_alcohol(1.050f, 1.010f, &by_volume, &by_weight), QB_OK);
	EXPECT_EQ(formatted(by_volume, 2), "5.25");
	EXPECT_EQ(formatted(by_weight, 2), "4.20");
	// One pair of sentinels serves all four refusals, so a write by any of them shows in the two
	// checks at the end.
	float volume = untouched, weight = untouched;
	EXPECT_EQ(qb_alcohol(3e38f, 0, &volume, &weight), QB_OVERFLOW);
	EXPECT_EQ(qb_alcohol(1.05f, nan, &volume, &weight), QB_OUT_OF_RANGE);
	EXPECT_EQ(qb_alcohol(1.05f, 1.01f, &volume, nullptr), QB_BAD_ARGUMENT);
	EXPECT_EQ(qb_alcohol(1.05f, 1.01f, nullptr, &weight), QB_BAD_ARGUMENT);
	EXPECT_EQ(bits(volume), bits(untouched));
	EXPECT_EQ(bits(weight), bits(untouched));
}

TEST(Library, ReadNumberTakesWhatTheProgramsTake)
{
	struct Line {
		std::string text;
		int status;
		// 7e-46 is just under half the smallest subnormal, 2^-149 or about 1.4e-45, so it rounds
		// to zero; 1e-45 is over half and rounds up to bit pattern 1.
		float value;
		// Characters consumed, leading white space included: six blanks plus the six of -2.5e1
		// make 12. The explicit length of 2 keeps the NUL after the 5 in the text, and reading
		// stops before it.
		std::size_t taken;
	} lines[] = {
		{"1.050", QB_OK, 1.05f, 5},
		{" \t\n\r\v\f-2.5e1 and more", QB_OK, -25.0f, 12},
		{"60.000001", QB_OK, 60.0f, 9},
		{".5e", QB_OK, 0.5f, 2},
		{"1e+", QB_OK, 1.0f, 1},
		{"7e-46", QB_OK, 0.0f, 5},
		{"1e-45", QB_OK, std::bit_cast<float>(1u), 5},
		{std::string("5\0", 2), QB_OK, 5.0f, 1},
		{"  ", QB_NOT_A_NUMBER, 0, 0},
		{"", QB_NOT_A_NUMBER, 0, 0},
		{"abc", QB_NOT_A_NUMBER, 0, 0},
		{"+.e1", QB_NOT_A_NUMBER, 0, 0},
		{"inf", QB_NOT_A_NUMBER, 0, 0},
		{"nan", QB_NOT_A_NUMBER, 0, 0},
		{"1e39", QB_OUT_OF_RANGE, 0, 0},
		{"-3.5e38", QB_OUT_OF_RANGE, 0, 0},
		{"1" + std::string(400, '0'), QB_OUT_OF_RANGE, 0, 0},
	};
	for (const Line &line : lines) {
		float value = untouched;
		std::size_t taken = 99;
		EXPECT_EQ(qb_read_number(line.text.data(), line.text.size(),
					 &value, &taken),
			  line.status)
			<< line.text;
		if (line.status == QB_OK) {
			EXPECT_EQ(bits(value), bits(line.value)) << line.text;
			EXPECT_EQ(taken, line.taken) << line.text;
		} else {
			EXPECT_EQ(bits(value), bits(untouched)) << line.text;
			EXPECT_EQ(taken, 99u) << line.text;
		}
	}
	float value;
	std::size_t taken;
	// A null pointer with length 0 counts as empty text; with length 1 it is a bad argument.
	EXPECT_EQ(qb_read_number(nullptr, 0, &value, &taken), QB_NOT_A_NUMBER);
	EXPECT_EQ(qb_read_number(nullptr, 1, &value, &taken), QB_BAD_ARGUMENT);
	EXPECT_EQ(qb_read_number("1", 1, nullptr, &taken), QB_BAD_ARGUMENT);
	EXPECT_EQ(qb_read_number("1", 1, &value, nullptr), QB_BAD_ARGUMENT);
}

TEST(Library, FormatWritesThePrintedDigits)
{
	EXPECT_EQ(formatted(20.149254f, 2), "20.15");
	// 0.125 and 2.5 are exact in binary, so they are true ties and go to the even digit: 0.12 and
	// 2.
	EXPECT_EQ(formatted(0.125f, 2), "0.12");
	EXPECT_EQ(formatted(-0.0f, 1), "-0.0");
	EXPECT_EQ(formatted(2.5f, 0), "2");
	EXPECT_EQ(formatted(std::bit_cast<float>(1u), 9), "0.000000000");
	// A sign, 39 digits, a point and 9 decimals make 50 characters, so QB_FORMAT_SIZE must be at
	// least 51 to hold the NUL too.
	EXPECT_EQ(formatted(-3.4028235e38f, 9),
		  "-340282346638528859811704183484516925440.000000000");
	EXPECT_EQ(formatted(inf, 2), "status 6");
	EXPECT_EQ(formatted(nan, 2), "status 6");
	EXPECT_EQ(formatted(1, -1), "status 7");
	EXPECT_EQ(formatted(1, 10), "status 7");

	// The terminating NUL must fit too; nothing is written otherwise.
	char out[5];
	std::memset(out, 'x', sizeof out);
	// 20.15 needs six bytes with its NUL and is refused; 1.50 needs exactly five and fits, and the
	// length returned leaves the NUL out.
	EXPECT_EQ(qb_format(20.15f, 2, out, 5), -QB_BAD_ARGUMENT);
	EXPECT_EQ(std::string(out, 5), "xxxxx");
	EXPECT_EQ(qb_format(1.5f, 2, out, 5), 4);
	EXPECT_STREQ(out, "1.50");
	EXPECT_EQ(qb_format(1.5f, 2, nullptr, 5), -QB_BAD_ARGUMENT);
}

// One call of each function with its entries and what it gave.
struct Call {
	float in[4];
	int status = -1;
	std::uint32_t out[2] = {};
	std::size_t taken = 0;
	// Stays empty when formatting is refused, since status then holds the number reader's result,
	// not the formatter's.
	std::string digits;
};

// Every function, each with entries that succeed and entries that fault,
// so that a fault left pending by one call would show in the next.
std::vector<Call> run_calls(std::size_t rounds)
{
	std::vector<Call> calls;
	for (std::size_t round = 0; round < rounds; ++round) {
		// Cycles through 0 to 6, so faulting entries return every seven rounds amid good ones.
		// Sums with these steps must be exact, or entries built under another rounding direction
		// would differ: 1.05f plus a multiple of 2^-7 stays below 2 and needs no rounding.
		auto step = static_cast<float>(round % 7);
		auto with = [&](float a, float b, float c, float d) {
			Call call;
			call.in[0] = a, call.in[1] = b, call.in[2] = c,
			call.in[3] = d;
			return call;
		};
		Call c = with(step, 1.0f + step, 5.5f, 60);  // 0 gallons faults
		float f[2] = {};
		c.status = qb_bitterness(c.in[0], c.in[1], c.in[2], c.in[3], f);
		c.out[0] = bits(f[0]);
		calls.push_back(c);
		c = with(20.0f + step, 5.0f, step, 45);  // 0 alpha faults
		f[0] = 0;
		c.status = qb_hop_weight(c.in[0], c.in[1], c.in[2], c.in[3], f);
		c.out[0] = bits(f[0]);
		calls.push_back(c);
		// Sums of exact steps, which no rounding direction changes.
		c = with(step == 3 ? 3e38f : 1.05f + step * 0.0078125f,
			 step == 3 ? -3e38f : 1.01f, 0, 0);
		f[0] = f[1] = 0;
		c.status = qb_alcohol(c.in[0], c.in[1], &f[0], &f[1]);
		c.out[0] = bits(f[0]), c.out[1] = bits(f[1]);
		calls.push_back(c);
		c = with(1.06f, step == 5 ? 3e38f : step, 0, 0);
		f[0] = 0;
		c.status = qb_final_gravity(c.in[0], c.in[1], f);
		c.out[0] = bits(f[0]);
		calls.push_back(c);
		// Round 12 gives " 1.012", six characters with the blank; rounds with step 2 give 1e40,
		// past the largest single, and leave taken at 0.
		std::string text =
			step == 2 ? "1e40"
				  : " 1.0" + std::to_string(round % 1000);
		c = with(0, 0, 0, 0);
		f[0] = 0;
		c.status =
			qb_read_number(text.data(), text.size(), f, &c.taken);
		c.out[0] = bits(f[0]);
		char out[QB_FORMAT_SIZE];
		// The odd multiplier, cut to 32 bits, gives each round its own bit pattern, which may be
		// an infinity or NaN that is refused. Decimals cycle through 0 to 9.
		int length = qb_format(
			std::bit_cast<float>(static_cast<std::uint32_t>(
				round * 2654435761u)),
			static_cast<int>(round % 10), out, sizeof out);
		if (length > 0)
			c.digits.assign(out, static_cast<std::size_t>(length));
		calls.push_back(c);
	}
	return calls;
}

bool same(const std::vector<Call> &a, const std::vector<Call> &b)
{
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i)
		if (a[i].status != b[i].status || a[i].out[0] != b[i].out[0] ||
		    a[i].out[1] != b[i].out[1] || a[i].taken != b[i].taken ||
		    a[i].digits != b[i].digits)
			return false;
	return true;
}

TEST(Library, ThreadsSideBySideGetTheirOwnFaults)
{
	constexpr std::size_t rounds = 3000;
	// The baseline is made on one thread before the others start, so it can hold no interference
	// between them.
	const std::vector<Call> expected = run_calls(rounds);
	std::atomic<int> wrong = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; ++t)
		threads.emplace_back([&] {
			for (int pass = 0; pass < 4; ++pass)
				if (!same(run_calls(rounds), expected))
					++wrong;
		});
	// Joining must come before the count is read and before the locals that the threads hold by
	// reference go away.
	for (std::thread &thread : threads)
		thread.join();
	EXPECT_EQ(wrong, 0);
}

// The subnormal result of the issue that flushing to zero would lose, and
// everything else, under each rounding direction.
TEST(Library, CallersFloatingPointModesChangeNoBit)
{
	float by_volume, by_weight;
	ASSERT_EQ(qb_alcohol(1e-44f, 0, &by_volume, &by_weight), QB_OK);
	// 1e-44 is 7 units of 2^-149 and 0x2df is 735 of them, about 1.03e-42, far below the smallest
	// normal single of about 1.18e-38.
	EXPECT_EQ(bits(by_weight), 0x2dfu);
	const std::vector<Call> expected = run_calls(500);
	for (int direction : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
		ASSERT_EQ(std::fesetround(direction), 0);
		EXPECT_TRUE(same(run_calls(500), expected)) << direction;
	}
	std::fesetround(FE_TONEAREST);
	if (!set_flush_to_zero(true))
		GTEST_SKIP() << "no flush-to-zero mode here";
	// The mode is on: the hardware's own product of a subnormal is zero.
	volatile float tiny = 1e-44f;
	// The volatile read makes the processor multiply at run time; a product folded by the compiler
	// would be 14 units of 2^-149, not zero.
	float flushed = tiny * 2.0f;
	float volume, weight;
	int status = qb_alcohol(1e-44f, 0, &volume, &weight);
	bool all_same = same(run_calls(500), expected);
	// The mode goes off before the results are judged: with operands also flushed, a subnormal
	// would compare equal to zero and the check of flushed would prove nothing.
	set_flush_to_zero(false);
	EXPECT_EQ(flushed, 0.0f);
	EXPECT_EQ(status, QB_OK);
	EXPECT_EQ(bits(weight), 0x2dfu);
	EXPECT_EQ(bits(volume), bits(by_volume));
	EXPECT_TRUE(all_same);
}

}  // namespace
