#include "process.h"

#include <cstring>
#include <emscripten.h>

EM_JS(int, web_program_name, (char *into, int size),
      { return stringToUTF8(Module['platform']['name'], into, size); });

std::string_view program_name()
{
	static char name[64];
	static int length = web_program_name(name, sizeof name);
	return {name, static_cast<std::size_t>(length)};
}

std::string error_text(int error) { return std::strerror(error); }

// A page has no signals; closing it ends everything at once.
void set_ending_writer(void (*)()) {}

HeldOutputInUse::HeldOutputInUse() {}
HeldOutputInUse::~HeldOutputInUse() {}
