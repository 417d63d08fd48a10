// Conversions between the frame's UTF-8 and the console's UTF-16.
#pragma once

#include <string>
#include <string_view>

// Appends the UTF-8 of wide to out; a lone surrogate becomes U+FFFD.
void append_utf8(std::string &out, std::wstring_view wide);

// Appends the UTF-8 of one UTF-16 unit that a key gave: a high surrogate
// is held in pending_high until the low one that follows it, and a half
// of a pair alone gives nothing.
void append_typed_unit(std::string &out, wchar_t unit, wchar_t &pending_high);

// The longest start of text, at most limit bytes, that cuts no UTF-8
// character in two (limit itself when the character there is broken).
std::size_t whole_characters(std::string_view text, std::size_t limit);

// The UTF-16 of text; ill-formed bytes become U+FFFD.
std::wstring to_utf16(std::string_view text);
