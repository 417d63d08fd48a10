#include "descriptor.h"

#include <windows.h>

#include <array>
#include <string>

#include "console_control.h"
#include "utf.h"

namespace {

HANDLE handle(int fd)
{
	constexpr DWORD standard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE,
				      STD_ERROR_HANDLE};
	if (fd < 0 || fd > 2)
		return INVALID_HANDLE_VALUE;
	return GetStdHandle(standard[fd]);
}

bool console_mode(HANDLE h, DWORD &mode)
{
	return h != nullptr && h != INVALID_HANDLE_VALUE &&
	       GetConsoleMode(h, &mode) != 0;
}

// A console line as the console's own editing handed it over, in UTF-8,
// with the line break as on every other platform: one LF.
struct ConsoleLine {
	std::string held;
	std::size_t taken = 0;
	bool at_line_start = true;
	bool ended = false;

	std::size_t waiting() const { return held.size() - taken; }
	bool read(HANDLE input, int &error);
};

// ReadConsoleW hands over at most this many UTF-16 units at a time; a
// longer line comes in several pieces.
constexpr DWORD console_read_units = 1024;

// False at the end of input, and with error set when the console failed.
bool ConsoleLine::read(HANDLE input, int &error)
{
	std::array<wchar_t, console_read_units> units;
	for (;;) {
		DWORD got = 0;
		SetLastError(ERROR_SUCCESS);
		bool read = ReadConsoleW(input, units.data(),
					 console_read_units, &got, nullptr);
		// Ctrl-C interrupts the read with nothing read; the control
		// handler is ending the program, so this is no end of input.
		if (GetLastError() == ERROR_OPERATION_ABORTED)
			continue;
		if (!read) {
			error = static_cast<int>(GetLastError());
			return false;
		}
		// A console that gives nothing has ended, as Ctrl-Z does.
		if (got == 0)
			return false;
		std::wstring_view line(units.data(), got);
		// Ctrl-Z at the start of a line ends the input, as Ctrl-D does
		// on a terminal.
		if (at_line_start && line.front() == L'\x1a')
			return false;
		bool ends_line = line.back() == L'\n';
		if (line.size() >= 2 && line.substr(line.size() - 2) == L"\r\n")
			line = line.substr(0, line.size() - 2);
		else if (ends_line)
			line.remove_suffix(1);
		held.clear();
		taken = 0;
		append_utf8(held, line);
		if (ends_line)
			held.push_back('\n');
		at_line_start = ends_line;
		if (!held.empty())
			return true;
	}
}

ConsoleLine &console_line()
{
	static ConsoleLine line;
	return line;
}

std::size_t read_console(HANDLE input, char *into, std::size_t size, int &error)
{
	ConsoleLine &line = console_line();
	if (line.waiting() == 0 && (line.ended || !line.read(input, error))) {
		line.ended = true;
		return 0;
	}
	std::size_t n = size < line.waiting() ? size : line.waiting();
	line.held.copy(into, n, line.taken);
	line.taken += n;
	return n;
}

// A pipe whose writer has gone is at its end, as on Linux.
std::size_t read_stream(HANDLE input, char *into, std::size_t size, int &error)
{
	DWORD got = 0;
	DWORD want = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
	if (ReadFile(input, into, want, &got, nullptr))
		return got;
	DWORD failure = GetLastError();
	if (failure != ERROR_BROKEN_PIPE && failure != ERROR_HANDLE_EOF)
		error = static_cast<int>(failure);
	return 0;
}

int write_console(HANDLE output, std::string_view text)
{
	constexpr std::size_t piece = 1024;
	while (!text.empty()) {
		std::size_t n = whole_characters(text, piece);
		std::wstring wide = to_utf16(text.substr(0, n));
		std::wstring_view rest = wide;
		while (!rest.empty()) {
			DWORD written = 0;
			if (!WriteConsoleW(output, rest.data(),
					   static_cast<DWORD>(rest.size()),
					   &written, nullptr))
				return static_cast<int>(GetLastError());
			rest.remove_prefix(written);
		}
		text.remove_prefix(n);
	}
	return 0;
}

int write_bytes(HANDLE output, std::string_view bytes)
{
	while (!bytes.empty()) {
		DWORD written = 0;
		if (!WriteFile(output, bytes.data(),
			       static_cast<DWORD>(bytes.size()), &written,
			       nullptr))
			return static_cast<int>(GetLastError());
		if (written == 0)
			return ERROR_WRITE_FAULT;
		bytes.remove_prefix(written);
	}
	return 0;
}

// Files and pipes get the platform's line ending, CR LF, and each text in
// one write, so that a control event that ends the process meanwhile
// leaves the block written whole or not at all, never cut where a piece
// ended.
int write_stream(HANDLE output, std::string_view text)
{
	std::string lines;
	lines.reserve(text.size() + text.size() / 8);
	for (char c : text) {
		if (c == '\n')
			lines.push_back('\r');
		lines.push_back(c);
	}
	return write_bytes(output, lines);
}

}  // namespace

bool is_terminal(int fd)
{
	DWORD mode;
	return console_mode(handle(fd), mode);
}

bool echoes_input(int fd)
{
	DWORD mode;
	return console_mode(handle(fd), mode) &&
	       (mode & ENABLE_ECHO_INPUT) != 0;
}

std::size_t bytes_waiting(int fd)
{
	HANDLE h = handle(fd);
	DWORD mode;
	if (console_mode(h, mode))
		return fd == standard_input_fd ? console_line().waiting() : 0;
	DWORD available = 0;
	if (GetFileType(h) == FILE_TYPE_PIPE &&
	    PeekNamedPipe(h, nullptr, 0, nullptr, &available, nullptr))
		return available;
	return 0;
}

std::size_t read_some(int fd, char *into, std::size_t size, int &error)
{
	error = 0;
	HANDLE h = handle(fd);
	DWORD mode;
	console_control::install();
	if (console_mode(h, mode))
		return read_console(h, into, size, error);
	return read_stream(h, into, size, error);
}

int write_all(int fd, std::string_view text)
{
	console_control::install();
	HANDLE h = handle(fd);
	if (h == nullptr || h == INVALID_HANDLE_VALUE)
		return ERROR_INVALID_HANDLE;
	DWORD mode;
	if (console_mode(h, mode))
		return write_console(h, text);
	return write_stream(h, text);
}
