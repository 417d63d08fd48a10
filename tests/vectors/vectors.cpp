/*
 * Turns the built-in table text into rows for the tests. Each line that is neither empty nor a #
 * comment is split at its tabs, and the fields are placed by position; only the entry of a read
 * row is unescaped. The table is parsed anew on every call.
 */
#include "vectors.h"

#include <sstream>
#include <string_view>

extern const char *const vectors_text;

namespace {

std::vector<std::string> fields(const std::string &line)
{
	// Starting with one empty field keeps empty columns in place: "a\t\tb" gives three fields, the
	// middle one empty.
	std::vector<std::string> out(1);
	for (char c : line)
		if (c == '\t')
			out.emplace_back();
		else
			out.back() += c;
	return out;
}

std::string unescaped(const std::string &text)
{
	std::string out;
	for (std::size_t i = 0; i < text.size(); ++i) {
		if (text[i] != '\\' || i + 1 == text.size()) {
			out += text[i];
			continue;
		}
		switch (text[++i]) {
		case 't':
			out += '\t';
			break;
		case 'n':
			out += '\n';
			break;
		case 'r':
			out += '\r';
			break;
		case 'v':
			out += '\v';
			break;
		case 'f':
			out += '\f';
			break;
		default:
			out += text[i];
			break;
		}
	}
	return out;
}

}  // namespace

std::vector<VectorRow> shared_vectors()
{
	std::vector<VectorRow> rows;
	std::istringstream text(vectors_text);
	std::string line;
	for (std::size_t number = 1; std::getline(text, line); ++number) {
		if (line.empty() || line[0] == '#')
			continue;
		std::vector<std::string> f = fields(line);
		// Pads a short line with empty fields, so that f[10] exists.
		f.resize(11);
		VectorRow row{number,
			      f[0],
			      {f[1], f[2], f[3], f[4]},
			      0,
			      std::stoi(f[5]),
			      {f[6], f[7]},
			      {f[8], f[9]},
			      f[10].empty() ? 0 : std::stoul(f[10])};
		if (row.kind == "read")
			row.entries[0] = unescaped(row.entries[0]);
		// Counting stops at the first empty entry, so a read row of empty text has a count of 0.
		while (row.entry_count < 4 &&
		       !row.entries[row.entry_count].empty())
			++row.entry_count;
		rows.push_back(row);
	}
	return rows;
}

std::uint32_t vector_bits(const std::string &hex)
{
	return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
}
