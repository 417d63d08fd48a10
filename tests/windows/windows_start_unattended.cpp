// usage: windows_start_unattended.exe hidden|hidden-batch|no-window INPUT
//        OUTPUT PROGRAM
// Starts PROGRAM as a batch job on Windows starts it: with INPUT as its
// standard input and OUTPUT as its standard output and error, on a
// console that no one can type at: hidden from the start, as
// PowerShell's Start-Process -WindowStyle Hidden makes it, the same but
// shared with the batch file that runs it (cmd /c OUTPUT.bat, as a
// scheduled task starts one), or without a window, as a build server
// does. Ends with the program's status.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

HANDLE open_inherited(const wchar_t *path, DWORD access, DWORD creation)
{
	SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
	return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE,
			   &inherited, creation, FILE_ATTRIBUTE_NORMAL,
			   nullptr);
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
	if (argc != 5) {
		std::fputs("usage: windows_start_unattended "
			   "hidden|hidden-batch|no-window INPUT OUTPUT "
			   "PROGRAM\n",
			   stderr);
		return 2;
	}
	bool batch = std::wcscmp(argv[1], L"hidden-batch") == 0;
	std::wstring command = std::wstring(L"\"") + argv[4] + L"\"";
	if (batch) {
		std::wstring script = std::wstring(argv[3]) + L".bat";
		std::FILE *file = _wfopen(script.c_str(), L"w");
		if (file == nullptr)
			return 2;
		std::fprintf(file, "@%ls\r\n", command.c_str());
		std::fclose(file);
		command = L"cmd.exe /c \"" + script + L"\"";
	}
	STARTUPINFOW startup = {};
	startup.cb = sizeof startup;
	startup.dwFlags = STARTF_USESTDHANDLES;
	startup.hStdInput =
		open_inherited(argv[2], GENERIC_READ, OPEN_EXISTING);
	startup.hStdOutput =
		open_inherited(argv[3], GENERIC_WRITE, CREATE_ALWAYS);
	startup.hStdError = startup.hStdOutput;
	DWORD flags = CREATE_NO_WINDOW;
	if (batch || std::wcscmp(argv[1], L"hidden") == 0) {
		flags = CREATE_NEW_CONSOLE;
		startup.dwFlags |= STARTF_USESHOWWINDOW;
		startup.wShowWindow = SW_HIDE;
	}
	PROCESS_INFORMATION process;
	if (startup.hStdInput == INVALID_HANDLE_VALUE ||
	    startup.hStdOutput == INVALID_HANDLE_VALUE ||
	    !CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
			    flags, nullptr, nullptr, &startup, &process)) {
		std::fprintf(stderr, "cannot start it: error %lu\n",
			     GetLastError());
		return 2;
	}
	WaitForSingleObject(process.hProcess, INFINITE);
	DWORD status = 2;
	GetExitCodeProcess(process.hProcess, &status);
	return static_cast<int>(status);
}
