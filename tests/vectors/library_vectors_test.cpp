// The C library against the shared vectors: each entry read as the
// programs read it, each result's status, stored bits and digits.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "formatted.h"
#include "quillbarrow.h"
#include "vectors.h"

namespace {

// The checks here are EXPECTs, so a failed reading is reported and the caller carries on with
// whatever value holds, 0 unless the reader stored something. The whole text must be taken: for
// "1.050", taken has to be 5.
float read_entry(const std::string &text)
{
	float value = 0;
	std::size_t taken = 0;
	EXPECT_EQ(qb_read_number(text.data(), text.size(), &value, &taken),
		  QB_OK)
		<< text;
	EXPECT_EQ(taken, text.size()) << text;
	return value;
}

TEST(SharedVectors, ModelsGiveTheProgramsResults)
{
	int rows = 0;
	for (const VectorRow &row : shared_vectors()) {
		float in[4] = {};
		// Rows of read and format are kept out, since their entries may be texts the reader must
		// refuse, which would fail the checks in read_entry.
		for (std::size_t i = 0;
		     i < row.entry_count && row.kind != "read" &&
		     row.kind != "format";
		     ++i)
			in[i] = read_entry(row.entries[i]);
		float out[2] = {};
		int decimals = 2;
		int status;
		if (row.kind == "alcohol")
			status = qb_alcohol(in[0], in[1], &out[0], &out[1]);
		else if (row.kind == "final_gravity")
			status = qb_final_gravity(in[0], in[1], &out[0]),
			decimals = 3;
		else if (row.kind == "bitterness")
			status = qb_bitterness(in[0], in[1], in[2], in[3],
					       &out[0]);
		else if (row.kind == "hop_weight")
			status = qb_hop_weight(in[0], in[1], in[2], in[3],
					       &out[0]);
		else
			continue;
		// Only model rows get this far, the others having left by continue above, so the count
		// checked at the end shows that the table held calculations to test.
		++rows;
		SCOPED_TRACE("vectors.tsv line " + std::to_string(row.line));
		ASSERT_EQ(status, row.status);
		for (std::size_t i = 0; i < 2 && status == QB_OK; ++i) {
			// One result leaves the second bits field empty; only alcohol fills both.
			if (row.bits[i].empty())
				break;
			// Comparing the bits is stricter than comparing floats: -0 and 0 differ here, though
			// == calls them equal.
			EXPECT_EQ(std::bit_cast<std::uint32_t>(out[i]),
				  vector_bits(row.bits[i]));
			EXPECT_EQ(formatted(out[i], decimals), row.digits[i]);
		}
	}
	EXPECT_GT(rows, 0);
}

TEST(SharedVectors, EntriesAreTakenAndRefusedAsTheProgramsDo)
{
	for (const VectorRow &row : shared_vectors()) {
		if (row.kind != "read")
			continue;
		SCOPED_TRACE("vectors.tsv line " + std::to_string(row.line));
		const std::string &text = row.entries[0];
		float value = 0;
		std::size_t taken = 0;
		ASSERT_EQ(qb_read_number(text.data(), text.size(), &value,
					 &taken),
			  row.status);
		// A refused entry has no bits to convert, so only its status is compared.
		if (row.status != QB_OK)
			continue;
		EXPECT_EQ(std::bit_cast<std::uint32_t>(value),
			  vector_bits(row.bits[0]));
		EXPECT_EQ(taken, row.taken);
	}
}

TEST(SharedVectors, DigitsAreThePrintedOnes)
{
	for (const VectorRow &row : shared_vectors()) {
		if (row.kind != "format")
			continue;
		SCOPED_TRACE("vectors.tsv line " + std::to_string(row.line));
		// The value comes from its bits, not from a decimal text, so no reading can round it:
		// 3e000000 is exactly 0.125.
		float value = std::bit_cast<float>(vector_bits(row.entries[0]));
		EXPECT_EQ(formatted(value, std::stoi(row.entries[1])),
			  row.digits[0]);
	}
}

}  // namespace
