// The shared test vectors (vectors.tsv), as the tests of every language
// read them: one row per calculation, reading or formatting.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VectorRow {
	std::size_t line;  // in vectors.tsv
	std::string kind;  // alcohol, final_gravity, bitterness, hop_weight,
			   // read or format
	// Entries as typed; for read, the text with \t, \n, \r, \v, \f and
	// \\ unescaped; for format, the value's bits and the decimals.
	std::array<std::string, 4> entries;
	std::size_t entry_count;
	int status;
	// Stored bits and printed digits of each result on success: by
	// volume and by weight for alcohol, the value for read.
	std::array<std::string, 2> bits;
	std::array<std::string, 2> digits;
	std::size_t taken;  // for read
};

// The table, built into the test from the file.
std::vector<VectorRow> shared_vectors();

std::uint32_t vector_bits(const std::string &hex);
