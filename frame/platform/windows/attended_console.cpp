#include "attended_console.h"

#include <windows.h>

namespace {

bool started_hidden()
{
	STARTUPINFOW startup;
	GetStartupInfoW(&startup);
	return asks_hidden(startup.dwFlags, startup.wShowWindow);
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

// wShowWindow means something only with its flag: without it, its 0 is
// no SW_HIDE.
bool asks_hidden(DWORD flags, WORD show_window)
{
	return (flags & STARTF_USESHOWWINDOW) != 0 && show_window == SW_HIDE;
}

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
