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

}  // namespace

bool console_of_its_own()
{
	DWORD processes[2];
	return GetConsoleProcessList(processes, 2) == 1;
}

bool console_is_attended()
{
	if (GetConsoleWindow() == nullptr)
		return false;
	return !(console_of_its_own() && started_hidden());
}
