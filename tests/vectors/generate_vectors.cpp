// Works out the shared test vectors by a path of its own, apart from the
// suite's code: entries read by the C library's strtof, the formulas in
// the x87 unit's extended precision with its status flags as the judge of
// the faults, the digits by the C library's printf. Writes the table to
// standard output; vectors.tsv is what it wrote.
#include <cfenv>
#include <cinttypes>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

#ifdef __clang__
#pragma STDC FENV_ACCESS ON
#endif

namespace {

using Long = long double;
static_assert(sizeof(Long) >= 10, "the x87 unit's extended format");

// The statuses of the library, in the order the faults are reported.
enum Status {
	ok = 0,
	domain = 1,
	divide_by_zero = 2,
	overflow = 3,
	boil_time = 4,
	not_a_number = 5,
	out_of_range = 6,
};

locale_t c_locale;

// Operands and results pass through volatile objects, so that no x87
// operation moves out from between the clearing and the testing of the
// flags.
volatile float in[4];
volatile float result[2];

template <typename Steps> int x87_status(Steps steps)
{
	std::feclearexcept(FE_ALL_EXCEPT);
	steps();
	int raised = std::fetestexcept(FE_ALL_EXCEPT);
	if (raised & FE_INVALID)
		return domain;
	if (raised & FE_DIVBYZERO)
		return divide_by_zero;
	if (raised & FE_OVERFLOW)
		return overflow;
	return ok;
}

Long x(int i) { return static_cast<Long>(in[i]); }

// The utilization in percent of the four boil times, or 0 for any other.
float utilization(float minutes)
{
	const float table[][2] = {{15, 7}, {30, 14}, {45, 24}, {60, 27}};
	for (const auto &row : table)
		if (minutes == row[0])
			return row[1];
	return 0;
}

std::uint32_t bits(float value)
{
	std::uint32_t word;
	std::memcpy(&word, &value, sizeof word);
	return word;
}

float from_bits(std::uint32_t word)
{
	float value;
	std::memcpy(&value, &word, sizeof value);
	return value;
}

std::string digits(float value, int decimals)
{
	char text[64];
	std::snprintf(text, sizeof text, "%.*f", decimals,
		      static_cast<double>(value));
	return text;
}

std::string hex(std::uint32_t word)
{
	char text[16];
	std::snprintf(text, sizeof text, "%08" PRIx32, word);
	return text;
}

struct Row {
	std::string kind;
	std::vector<std::string> entries;
	int status = ok;
	std::vector<std::string> bits;
	std::vector<std::string> digits;
	std::string taken;
};

void write(const Row &row)
{
	std::string line = row.kind;
	for (std::size_t i = 0; i < 4; ++i)
		line.append("\t").append(i < row.entries.size() ? row.entries[i]
								: "");
	line.append("\t").append(std::to_string(row.status));
	for (std::size_t i = 0; i < 2; ++i)
		line.append("\t").append(i < row.bits.size() ? row.bits[i]
							     : "");
	for (std::size_t i = 0; i < 2; ++i)
		line.append("\t").append(i < row.digits.size() ? row.digits[i]
							       : "");
	line.append("\t").append(row.taken);
	std::puts(line.c_str());
}

float entry(const std::string &text)
{
	return strtof_l(text.c_str(), nullptr, c_locale);
}

// One row of a model: its entries as typed, what the program computes
// from them, and the result lines' digits.
void model(const std::string &kind, const std::vector<std::string> &entries)
{
	for (std::size_t i = 0; i < entries.size(); ++i)
		in[i] = entry(entries[i]);
	Row row{kind, entries, ok, {}, {}, {}};
	int decimals = 2;
	std::size_t results = 1;
	if (kind == "alcohol") {
		results = 2;
		row.status = x87_status([] {
			float by_weight = static_cast<float>(
				(x(0) - x(1)) * static_cast<Long>(105.0f));
			result[1] = by_weight;
			result[0] = static_cast<float>(
				static_cast<Long>(by_weight) *
				static_cast<Long>(1.25f));
		});
	} else if (kind == "final_gravity") {
		decimals = 3;
		row.status = x87_status([] {
			result[0] = static_cast<float>(
				x(0) - x(1) / static_cast<Long>(131.25f));
		});
	} else {
		float percent = utilization(in[3]);
		if (percent == 0) {
			row.status = boil_time;
		} else if (kind == "bitterness") {
			in[3] = percent;
			row.status = x87_status([] {
				Long a = x(1) * x(3);
				a = a * x(2);
				Long b = x(0) * static_cast<Long>(1.34);
				result[0] = static_cast<float>(a / b);
			});
		} else {
			in[3] = percent;
			row.status = x87_status([] {
				Long a = x(1) * x(0);
				a = a * static_cast<Long>(1.34);
				Long b = x(3) * x(2);
				result[0] = static_cast<float>(a / b);
			});
		}
	}
	if (row.status == ok)
		for (std::size_t i = 0; i < results; ++i) {
			row.bits.push_back(hex(bits(result[i])));
			row.digits.push_back(digits(result[i], decimals));
		}
	write(row);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text with its tabs, line breaks and backslashes escaped, as the
// table holds an entry.
std::string escaped(const std::string &text)
{
	std::string out;
	for (char c : text) {
		const char *escape = nullptr;
		switch (c) {
		case '\t':
			escape = "\\t";
			break;
		case '\n':
			escape = "\\n";
			break;
		case '\r':
			escape = "\\r";
			break;
		case '\v':
			escape = "\\v";
			break;
		case '\f':
			escape = "\\f";
			break;
		case '\\':
			escape = "\\\\";
			break;
		default:
			break;
		}
		if (escape)
			out += escape;
		else
			out += c;
	}
	return out;
}

// An entry as the programs read it: white space, then the longest run of
// a sign, digits with a point and a fraction (one digit at least) and an
// exponent that has a digit; strtof rounds what that takes.
void reading(const std::string &text)
{
	Row row{"read", {escaped(text)}, ok, {}, {}, {}};
	std::size_t at = text.find_first_not_of(" \t\n\r\v\f");
	if (at == std::string::npos)
		at = text.size();
	std::size_t start = at;
	if (at < text.size() && (text[at] == '+' || text[at] == '-'))
		++at;
	std::size_t digits_before = at;
	while (at < text.size() && is_digit(text[at]))
		++at;
	std::size_t mantissa_digits = at - digits_before;
	if (at < text.size() && text[at] == '.') {
		std::size_t point = at++;
		while (at < text.size() && is_digit(text[at]))
			++at;
		mantissa_digits += at - point - 1;
		if (mantissa_digits == 0)
			at = point;
	}
	if (mantissa_digits == 0) {
		row.status = not_a_number;
		write(row);
		return;
	}
	if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
		std::size_t exponent = at + 1;
		if (exponent < text.size() &&
		    (text[exponent] == '+' || text[exponent] == '-'))
			++exponent;
		if (exponent < text.size() && is_digit(text[exponent])) {
			at = exponent;
			while (at < text.size() && is_digit(text[at]))
				++at;
		}
	}
	float value = entry(text.substr(start, at - start));
	if (std::isinf(value)) {
		row.status = out_of_range;
	} else {
		row.bits.push_back(hex(bits(value)));
		row.taken = std::to_string(at);
	}
	write(row);
}

void formatting(std::uint32_t word, int decimals)
{
	Row row{"format", {hex(word), std::to_string(decimals)}, ok, {}, {},
		{}};
	row.digits.push_back(digits(from_bits(word), decimals));
	write(row);
}

// A fixed sequence, the same on every run.
std::uint64_t state = 0x9e3779b97f4a7c15;
std::uint32_t next()
{
	state ^= state << 13;
	state ^= state >> 7;
	state ^= state << 17;
	return static_cast<std::uint32_t>(state >> 16);
}
// A whole number from low to high.
int between(int low, int high)
{
	return low + static_cast<int>(next() % static_cast<std::uint32_t>(
						       high - low + 1));
}
// A decimal text of the number with the decimals given.
std::string decimal(int whole, int decimals)
{
	char text[32];
	int scale = 1;
	for (int i = 0; i < decimals; ++i)
		scale *= 10;
	std::snprintf(text, sizeof text, "%s%d.%0*d", whole < 0 ? "-" : "",
		      std::abs(whole) / scale, decimals,
		      std::abs(whole) % scale);
	return decimals == 0 ? std::to_string(whole) : text;
}
const char *const boil_times[] = {"15", "30", "45", "60"};

}  // namespace

int main()
{
	c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
	std::puts(
		"# The suite's shared test vectors, worked out by the x87 unit "
		"and the C library (tests/vectors/generate_vectors.cpp).");
	std::puts("# kind\tentry 1\tentry 2\tentry 3\tentry 4\tstatus\tbits 1\t"
		  "bits 2\tdigits 1\tdigits 2\ttaken");

	// The figures the programs' documents state, and their faults.
	const std::vector<std::vector<std::string>> stated[] = {
		{{"1.050", "1.010"},
		 {"1.030", "1.010"},
		 {"1.060", "1.015"},
		 {"1.040", "1.050"},
		 {"3e38", "0"},
		 {"1e-44", "0"},
		 {"1.000", "1.000"},
		 {"-3e38", "3e38"},
		 {"3.4028234e38", "-0"}},
		{{"1.048", "4.5"},
		 {"1.065", "7.5"},
		 {"1.040", "4"},
		 {"1.050", "0"},
		 {"1.050", "5"},
		 {"3e38", "-3e38"},
		 {"-3.4e38", "3e38"},
		 {"1e-45", "1e-45"}},
		{{"5", "1", "5", "60"},
		 {"5", "2", "6.5", "45"},
		 {"0", "1", "5", "60"},
		 {"0", "0", "5", "60"},
		 {"1e-30", "3e38", "18", "60"},
		 {"-0", "1", "5", "15"},
		 {"5", "1e-45", "1e-45", "30"},
		 {"3e38", "3e38", "3e38", "60"}},
		{{"20", "5", "5", "60"},
		 {"20", "5", "0", "60"},
		 {"0", "5", "0", "45"},
		 {"3e38", "3e38", "1e-30", "15"},
		 {"1e-45", "1e-45", "1e38", "60"},
		 {"40", "-5", "12", "30"}},
	};
	const char *const kinds[] = {"alcohol", "final_gravity", "bitterness",
				     "hop_weight"};
	for (int k = 0; k < 4; ++k)
		for (const auto &entries : stated[k])
			model(kinds[k], entries);

	// The edges of the boil-time table, for both hop models.
	for (const char *minutes :
	     {"15", "30", "45", "60", "60.0", "60.000001", "59.9999999",
	      "60.00001", "59.99999", "20", "90", "0", "-60", "14.999999",
	      "1e-45", "6e1", "4.5e+1"}) {
		model("bitterness", {"5", "1", "5", minutes});
		model("hop_weight", {"20", "5", "5", minutes});
	}

	// Random brews of the sizes brewers make.
	for (int i = 0; i < 300; ++i)
		model("alcohol", {decimal(between(1030, 1120), 3),
				  decimal(between(996, 1030), 3)});
	for (int i = 0; i < 250; ++i)
		model("final_gravity", {decimal(between(1030, 1120), 3),
					decimal(between(0, 150), 1)});
	for (int i = 0; i < 250; ++i)
		model("bitterness",
		      {decimal(between(10, 150), 1),
		       decimal(between(1, 160), 2),
		       decimal(between(20, 180), 1), boil_times[next() % 4]});
	for (int i = 0; i < 250; ++i)
		model("hop_weight",
		      {decimal(between(5, 120), 0),
		       decimal(between(10, 150), 1),
		       decimal(between(20, 180), 1), boil_times[next() % 4]});

	// Entries as typed: what is taken and what is refused.
	for (const char *text :
	     {"1.050",
	      "  1.050\n",
	      "\t\n\r\v\f-2.5e1 and more",
	      "+7",
	      "-0",
	      ".5",
	      "5.",
	      "-.5e-3",
	      "1e",
	      "1e+",
	      "1E-x",
	      "2e3e4",
	      "0x10",
	      "1,5",
	      "1e39",
	      "-3.5e38",
	      "3.4028235e38",
	      "3.40282357e38",
	      "3.4028236e38",
	      "1e-45",
	      "7e-46",
	      "7.1e-46",
	      "1e-50",
	      "1.17549435e-38",
	      "00000000000000000000000000001.5",
	      "0.000000000000000000000000000000000000000000001",
	      "123456789012345678901234567890",
	      "16777217",
	      "16777219",
	      "0.1",
	      "abc",
	      "",
	      "   ",
	      "+",
	      "-",
	      ".",
	      "+.e1",
	      "e5",
	      "inf",
	      "nan",
	      "\xef\xbb\xbf"
	      "1",
	      "y",
	      "1.5.5",
	      "99999e-99999",
	      "1e99999"})
		reading(text);
	// A long entry rounds as its first digits and the rest say.
	reading(std::string("1.").append(300, '0').append("1"));
	reading(std::string("0.").append(120, '9'));
	reading(std::string("1").append(38, '0'));
	reading(std::string("1").append(39, '0'));

	// The digits at each precision, ties among them.
	for (float value : {0.125f, 0.375f, 2.5f, 3.5f, 0.5f, 1.005f, -0.0f,
			    1e-45f, 3.4028235e38f, -1.5f, 20.149254f})
		for (int decimals = 0; decimals <= 9; ++decimals)
			formatting(bits(value), decimals);
	for (int i = 0; i < 100; ++i) {
		std::uint32_t word = next() << 16 ^ next();
		if ((word & 0x7f800000u) == 0x7f800000u)
			word ^= 0x40000000u;
		formatting(word, between(0, 9));
	}
	return 0;
}
