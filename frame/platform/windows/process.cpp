#include "process.h"

#include <windows.h>

#include <string>

#include "utf.h"

namespace {

std::string own_name()
{
	wchar_t path[MAX_PATH];
	DWORD size = GetModuleFileNameW(nullptr, path, MAX_PATH);
	std::wstring_view name(path, size);
	std::size_t folder = name.find_last_of(L"\\/");
	if (folder != std::wstring_view::npos)
		name.remove_prefix(folder + 1);
	if (name.size() > 4 &&
	    CompareStringOrdinal(name.data() + name.size() - 4, 4, L".exe", 4,
				 TRUE) == CSTR_EQUAL)
		name.remove_suffix(4);
	std::string text;
	append_utf8(text, name);
	return text;
}

}  // namespace

std::string_view program_name()
{
	static const std::string name = own_name();
	return name;
}

// The system's words, without the full stop and line break it ends them
// with, so they read like the rest of the message.
std::string error_text(int error)
{
	wchar_t *words = nullptr;
	DWORD size = FormatMessageW(
		FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
			FORMAT_MESSAGE_IGNORE_INSERTS,
		nullptr, static_cast<DWORD>(error), 0,
		reinterpret_cast<wchar_t *>(&words), 0, nullptr);
	std::string text;
	if (size == 0)
		return "error " + std::to_string(error);
	append_utf8(text, {words, size});
	LocalFree(words);
	while (!text.empty() && (text.back() == '\n' || text.back() == '\r' ||
				 text.back() == ' ' || text.back() == '.'))
		text.pop_back();
	return text;
}

void write_held_before_ending(void (*)()) {}

EndingPutOff::EndingPutOff() {}
EndingPutOff::~EndingPutOff() {}
