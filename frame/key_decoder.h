// One keystroke from the bytes a terminal sends for it.
#pragma once

#include <string>

// Where the bytes of keys come from.
class ByteSource {
public:
	// The first byte of a key, however long it takes to come; -1 when
	// no key will come.
	virtual int first_byte() = 0;

	// A further byte of a key already begun, only if it follows at once;
	// -1 when none does.
	virtual int next_byte() = 0;

protected:
	~ByteSource() = default;
};

struct Key {
	int code;          // the character; 0 for a key that gives none
	std::string echo;  // what the key shows on the screen; often nothing
};

// Takes one whole key from bytes, so that nothing of it is left behind:
// cursor and function keys (any control sequence, SS3, the Linux
// console's ESC [ [ letter), Alt with any key, and one UTF-8 character.
// A lone Escape gives 27. Control characters, C1 controls included, give
// their code and no echo; ill-formed UTF-8 (overlong, a surrogate, beyond
// U+10FFFF, cut short) gives 0 and no echo.
Key decode_key(ByteSource &bytes);
