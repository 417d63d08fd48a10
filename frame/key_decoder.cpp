#include "key_decoder.h"

#include <cstdint>

namespace {

constexpr int escape = 0x1b;

bool is_continuation(int byte) { return (byte & 0xc0) == 0x80; }

// How many continuation bytes the lead byte of a UTF-8 sequence calls
// for, judged by its bit pattern alone; 0 for a byte that leads nothing.
int continuations(int lead)
{
	if ((lead & 0xe0) == 0xc0)
		return 1;
	if ((lead & 0xf0) == 0xe0)
		return 2;
	if ((lead & 0xf8) == 0xf0)
		return 3;
	return 0;
}

// A character whose first byte is not ASCII. All the bytes its lead
// calls for are taken, even when they turn out not to belong, so that a
// broken character does not leave pieces behind.
Key decode_utf8(ByteSource &bytes, int lead)
{
	constexpr std::uint32_t shortest[] = {0, 0x80, 0x800, 0x10000};
	int more = continuations(lead);
	std::uint32_t code =
		static_cast<std::uint32_t>(lead & (0x7f >> (more + 1)));
	std::string text(1, static_cast<char>(lead));
	bool well_formed = more > 0;
	for (int i = 0; i < more; ++i) {
		int byte = bytes.next_byte();
		if (byte < 0)
			return {0, {}};
		text.push_back(static_cast<char>(byte));
		well_formed = well_formed && is_continuation(byte);
		code = code << 6 | static_cast<std::uint32_t>(byte & 0x3f);
	}
	if (!well_formed || code < shortest[more] || code > 0x10ffff ||
	    (code >= 0xd800 && code <= 0xdfff))
		return {0, {}};
	if (code < 0xa0)  // a C1 control: it would act, not show
		return {static_cast<int>(code), {}};
	return {static_cast<int>(code), text};
}

// The rest of a control sequence after ESC [ or of SS3 after ESC O:
// parameter and intermediate bytes, then one final byte. Any other byte
// ends it too, and a pause means the sender stopped short.
void skip_sequence(ByteSource &bytes)
{
	int byte;
	do
		byte = bytes.next_byte();
	while (byte >= 0x20 && byte <= 0x3f);
}

// What follows an Escape that another byte followed at once. With Alt
// held, a terminal sends Escape before the key, which may itself be a
// sequence or a character of several bytes; alt is false once that
// prefix has been taken.
void skip_escaped(ByteSource &bytes, int introducer, bool alt)
{
	if (introducer == '[') {
		// The Linux console's F1 to F5 are ESC [ [ and a letter.
		int byte = bytes.next_byte();
		if (byte == '[')
			bytes.next_byte();
		else if (byte >= 0x20 && byte <= 0x3f)
			skip_sequence(bytes);
	} else if (introducer == 'O') {
		skip_sequence(bytes);
	} else if (introducer == escape && alt) {
		int next = bytes.next_byte();
		if (next >= 0)
			skip_escaped(bytes, next, false);
	} else if (introducer >= 0x80) {
		decode_utf8(bytes, introducer);
	}
}

}  // namespace

Key decode_key(ByteSource &bytes)
{
	int byte = bytes.first_byte();
	if (byte < 0)
		return {0, {}};
	if (byte == escape) {
		int next = bytes.next_byte();
		if (next < 0)
			return {escape, {}};
		skip_escaped(bytes, next, true);
		return {0, {}};
	}
	if (byte >= 0x80)
		return decode_utf8(bytes, byte);
	if (byte < 0x20 || byte == 0x7f)
		return {byte, {}};
	return {byte, std::string(1, static_cast<char>(byte))};
}
