/*
 * Converts between UTF-8 and UTF-16 through the Windows API, asking first for the size and then
 * filling a string resized to it. Typed units go through append_typed_unit, which joins surrogate
 * pairs across calls before append_utf8 encodes them.
 */
#include "utf.h"

#include <windows.h>

void append_utf8(std::string &out, std::wstring_view wide)
{
	if (wide.empty())
		return;
	int wide_size = static_cast<int>(wide.size());
	int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size,
				       nullptr, 0, nullptr, nullptr);
	std::size_t at = out.size();
	out.resize(at + static_cast<std::size_t>(size));
	WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, out.data() + at,
			    size, nullptr, nullptr);
}

std::size_t whole_characters(std::string_view text, std::size_t limit)
{
	if (text.size() <= limit)
		return text.size();
	// Back off over at most three continuation bytes to a lead byte.
	std::size_t end = limit;
	// With the character E2 82 AC at bytes 1 to 3 and a limit of 3, end moves back to 1, just
	// before it.
	for (int i = 0; i < 3 && end > 0 &&
			(static_cast<unsigned char>(text[end]) & 0xc0) == 0x80;
	     ++i)
		--end;
	return end > 0 ? end : limit;
}

std::wstring to_utf16(std::string_view text)
{
	std::wstring wide;
	if (text.empty())
		return wide;
	int text_size = static_cast<int>(text.size());
	int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), text_size,
				       nullptr, 0);
	wide.resize(static_cast<std::size_t>(size));
	MultiByteToWideChar(CP_UTF8, 0, text.data(), text_size, wide.data(),
			    size);
	return wide;
}

void append_typed_unit(std::string &out, wchar_t unit, wchar_t &pending_high)
{
	bool high = unit >= 0xd800 && unit <= 0xdbff;
	bool low = unit >= 0xdc00 && unit <= 0xdfff;
	wchar_t before = pending_high;
	// Replacing the held unit on each call drops a high surrogate that no low one follows; D83D
	// then DE00 gives U+1F600.
	pending_high = high ? unit : 0;
	if (high || (low && before == 0))
		return;
	if (low) {
		wchar_t pair[] = {before, unit};
		append_utf8(out, {pair, 2});
	} else {
		append_utf8(out, {&unit, 1});
	}
}
