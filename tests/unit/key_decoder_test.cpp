/*
 * Feeds decode_key fixed byte sequences from memory and checks the key it returns and how far it
 * read. A table pairs each input with the expected code, echo and number of bytes consumed, and
 * one loop runs every row through a fresh in-memory source. The consumed count matters as much as
 * the key, since bytes left behind would be read as further keys. A second test uses one very long
 * escape sequence to check that its length does not change where it ends.
 */
#include "key_decoder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The bytes of a burst typed at once; past them, nothing follows.
class Burst : public ByteSource {
public:
	explicit Burst(std::string bytes) : bytes_(std::move(bytes)) {}
	// Shares its position with next_byte, so bytes fetched through either call count once in
	// taken().
	int first_byte() override { return next_byte(); }
	int next_byte() override
	{
		// At the end the position stays put, so repeated reads keep returning -1 and do not
		// inflate taken().
		if (taken_ == bytes_.size())
			return -1;
		// Without the cast, a platform with signed char would turn the byte 0xff into -1, and the
		// "lead FF" row would look like the end of input.
		return static_cast<unsigned char>(bytes_[taken_++]);
	}
	std::size_t taken() const { return taken_; }

private:
	std::string bytes_;
	std::size_t taken_ = 0;
};

struct Line {
	const char *name;
	// A std::string rather than a C string, because the "NUL" row needs its single zero byte to
	// count as input.
	std::string bytes;
	// The code point for a character or control, and 0 for escape sequences and ill-formed bytes.
	// The NUL key and an empty burst also give 0; of the expectations, only taken differs, 1
	// against 0.
	int code;
	// Empty does not imply code 0: Enter and the C1 controls have a code but no echo.
	std::string echo;
	// In "F5, xterm" the sequence is five bytes and the trailing y must remain, whereas in "ASCII
	// in the middle" the y after \xc3 is consumed, giving 2.
	std::size_t taken;
};

using namespace std::string_literals;

// Laid out by hand, column under column.
// clang-format off
const Line lines[] = {
	// name                    bytes                    code    echo            taken
	{"letter",                 "y",                     'y',    "y",            1},
	{"letter, then more",      "nY",                    'n',    "n",            1},
	{"Ctrl-C",                 "\x03",                  3,      "",             1},
	{"Enter",                  "\r",                    '\r',   "",             1},
	{"NUL",                    "\0"s,                   0,      "",             1},
	{"DEL",                    "\x7f",                  0x7f,   "",             1},
	{"Escape alone",           "\x1b",                  27,     "",             1},
	{"cursor up",              "\x1b[A",                0,      "",             3},
	{"F5, xterm",              "\x1b[15~y",             0,      "",             5},
	{"Ctrl-Alt-Delete",        "\x1b[3;7~",             0,      "",             6},
	{"private parameters",     "\x1b[?1;2c",            0,      "",             7},
	{"intermediate byte",      "\x1b[1 q",              0,      "",             5},
	{"F1, SS3",                "\x1bOP",                0,      "",             3},
	{"SS3 with a modifier",    "\x1bO5P",               0,      "",             4},
	{"F1, Linux console",      "\x1b[[A",               0,      "",             4},
	{"F5, Linux console",      "\x1b[[Ey",              0,      "",             4},
	{"Alt-[ alone",            "\x1b[",                 0,      "",             2},
	{"Alt-y",                  "\x1by",                 0,      "",             2},
	{"Alt-e acute",            "\x1b\xc3\xa9y",         0,      "",             3},
	{"Alt-euro",               "\x1b\xe2\x82\xac",      0,      "",             4},
	{"Alt-cursor up",          "\x1b\x1b[A",            0,      "",             4},
	{"Alt-Escape",             "\x1b\x1b",              0,      "",             2},
	{"e acute",                "\xc3\xa9",              0xe9,   "\xc3\xa9",     2},
	{"euro",                   "\xe2\x82\xac",          0x20ac, "\xe2\x82\xac", 3},
	{"last code point",        "\xf4\x8f\xbf\xbf",      0x10ffff, "\xf4\x8f\xbf\xbf", 4},
	{"no-break space",         "\xc2\xa0",              0xa0,   "\xc2\xa0",     2},
	// C1 controls act on a terminal rather than show.
	{"8-bit CSI",              "\xc2\x9b",              0x9b,   "",             2},
	{"first C1 control",       "\xc2\x80",              0x80,   "",             2},
	// Ill-formed UTF-8 is no character; all of it is taken.
	{"overlong y",             "\xe0\x81\xb9",          0,      "",             3},
	{"overlong e acute",       "\xe0\x83\xa9",          0,      "",             3},
	{"overlong slash",         "\xc0\xaf",              0,      "",             2},
	{"overlong NUL",           "\xc0\x80",              0,      "",             2},
	{"overlong, four bytes",   "\xf0\x82\x82\xac",      0,      "",             4},
	{"surrogate",              "\xed\xa0\x80",          0,      "",             3},
	{"last surrogate",         "\xed\xbf\xbf",          0,      "",             3},
	{"beyond U+10FFFF",        "\xf4\x90\x80\x80",      0,      "",             4},
	{"lead F5",                "\xf5\x80\x80\x80",      0,      "",             4},
	{"lead F8",                "\xf8y",                 0,      "",             1},
	{"lead FF",                "\xff",                  0,      "",             1},
	{"lone continuation",      "\xa9y",                 0,      "",             1},
	{"cut short",              "\xe2\x82",              0,      "",             2},
	{"ASCII in the middle",    "\xc3y",                 0,      "",             2},
	{"nothing at all",         "",                      0,      "",             0},
};
// clang-format on

TEST(KeyDecoder, KeysAreTakenWhole)
{
	for (const Line &line : lines) {
		Burst burst(line.bytes);
		Key key = decode_key(burst);
		EXPECT_EQ(key.code, line.code) << line.name;
		EXPECT_EQ(key.echo, line.echo) << line.name;
		EXPECT_EQ(burst.taken(), line.taken) << line.name;
	}
}

// Parameters without end take time in proportion and no memory.
TEST(KeyDecoder, EndlessParametersEndWhenTheBytesDo)
{
	Burst burst("\x1b[" + std::string(1 << 20, ';') + "Ay");
	Key key = decode_key(burst);
	EXPECT_EQ(key.code, 0);
	// Two bytes of introducer, 1,048,576 semicolons and the final A make 2^20 + 3; the y after
	// them stays unread.
	EXPECT_EQ(burst.taken(), (1u << 20) + 3);
}

}  // namespace
