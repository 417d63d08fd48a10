#include "attended_console.h"

#include <windows.h>

namespace {

// The window was to be hidden from its first showing.
bool started_hidden()
{
	STARTUPINFOW startup;
	GetStartupInfoW(&startup);
	return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 &&
	       startup.wShowWindow == SW_HIDE;
}

// Through user32, loaded only for this: a program that never needs it
// starts without it.
bool window_visible(HWND window)
{
	HMODULE user = LoadLibraryExW(L"user32.dll", nullptr,
				      LOAD_LIBRARY_SEARCH_SYSTEM32);
	FARPROC found =
		user ? GetProcAddress(user, "IsWindowVisible") : nullptr;
	if (found == nullptr)
		return true;
	auto visible = reinterpret_cast<BOOL(WINAPI *)(HWND)>(
		reinterpret_cast<void (*)()>(found));
	return visible(window) != 0;
}

}  // namespace

bool console_of_its_own()
{
	DWORD processes[2];
	return GetConsoleProcessList(processes, 2) == 1;
}

// A console shared with the batch file or shell that started the program
// tells nothing by how the program was started, but its window shows
// whether anyone can see it to type.
bool console_is_attended()
{
	HWND window = GetConsoleWindow();
	if (window == nullptr)
		return false;
	if (console_of_its_own())
		return !started_hidden();
	return window_visible(window);
}
