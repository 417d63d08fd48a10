// The notices of a refused entry, as the programs show them: indented by
// notice_indent spaces, which the library's words leave out.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::size_t notice_indent = 3;
inline constexpr std::string_view not_a_number_notice =
	"   Please enter a number.";
inline constexpr std::string_view out_of_range_notice =
	"   That number is out of range.";

// A notice's words without the indent. Every notice is a whole literal,
// so they end in its terminating NUL.
constexpr const char *notice_words(std::string_view notice)
{
	return notice.data() + notice_indent;
}
