#include "terminal.h"

#include <windows.h>

#include <deque>
#include <string>

#include "attended_console.h"
#include "console_control.h"
#include "descriptor.h"
#include "utf.h"

namespace {

HANDLE open_console(const wchar_t *name)
{
	return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
			   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
			   OPEN_EXISTING, 0, nullptr);
}

// The console itself, whatever the standard streams are.
struct Console {
	HANDLE input = open_console(L"CONIN$");
	HANDLE output = open_console(L"CONOUT$");
	// Decided once, so that the answers come from one place all run.
	bool attended = console_is_attended();
	bool present() const
	{
		DWORD mode;
		return input != INVALID_HANDLE_VALUE &&
		       output != INVALID_HANDLE_VALUE &&
		       GetConsoleMode(input, &mode) != 0 && attended;
	}
};

const Console &console()
{
	static Console handles;
	return handles;
}

bool is_modifier(WORD key)
{
	switch (key) {
	case VK_SHIFT:
	case VK_CONTROL:
	case VK_MENU:
	case VK_LWIN:
	case VK_RWIN:
	case VK_CAPITAL:
	case VK_NUMLOCK:
	case VK_SCROLL:
		return true;
	default:
		return false;
	}
}

}  // namespace

namespace terminal {

// Key events turned into the bytes a terminal sends for the same keys.
struct SingleKeyMode::State {
	State();
	~State();
	bool take_event(DWORD wait_ms);
	void add_key(const KEY_EVENT_RECORD &key);

	HANDLE input = console().input;
	DWORD user_mode = 0;
	// Single keys' mode is set, and the user's must come back.
	bool changed = false;
	HANDLE ctrl_c = nullptr;
	wchar_t high_surrogate = 0;
	std::deque<char> bytes;
	int failure = 0;
};

SingleKeyMode::State::State()
{
	if (!GetConsoleMode(input, &user_mode))
		return;
	ctrl_c = console_control::keep_mode(input, user_mode);
	changed = SetConsoleMode(input, console_control::single_key_mode(
						user_mode)) != 0;
	// Unchanged, the mode has nothing to give back, and Ctrl-C stays
	// the control event it is.
	if (!changed)
		console_control::release_mode();
}

SingleKeyMode::State::~State()
{
	if (changed)
		console_control::release_mode();
}

// A key with no character becomes a short control sequence and Alt with
// a key an Escape before it, as a terminal sends them, so that both
// decode to 0.
void SingleKeyMode::State::add_key(const KEY_EVENT_RECORD &key)
{
	wchar_t unit = key.uChar.UnicodeChar;
	std::string text;
	if (unit == 0) {
		text = "\x1b[~";
		high_surrogate = 0;
	} else {
		append_typed_unit(text, unit, high_surrogate);
		if (text.empty())
			return;
	}
	DWORD state = key.dwControlKeyState;
	bool alt = state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
	bool ctrl = state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
	// AltGr is Ctrl and Alt together and types a character of its own.
	if (alt && !ctrl && unit != 0)
		bytes.push_back('\x1b');
	bytes.insert(bytes.end(), text.begin(), text.end());
}

// Waits for one input event, wait_ms at most, and takes it. False when
// none came in time, or the console gives no more (failure set).
bool SingleKeyMode::State::take_event(DWORD wait_ms)
{
	HANDLE waits[] = {input, ctrl_c};
	DWORD count = ctrl_c != nullptr ? 2 : 1;
	DWORD which = WaitForMultipleObjects(count, waits, FALSE, wait_ms);
	if (which == WAIT_TIMEOUT)
		return false;
	if (which == WAIT_OBJECT_0 + 1) {
		bytes.push_back('\x03');
		return true;
	}
	INPUT_RECORD record;
	DWORD got = 0;
	if (which != WAIT_OBJECT_0 ||
	    !ReadConsoleInputW(input, &record, 1, &got) || got == 0) {
		failure = static_cast<int>(GetLastError());
		if (failure == 0)
			failure = ERROR_READ_FAULT;
		return false;
	}
	if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
	    !is_modifier(record.Event.KeyEvent.wVirtualKeyCode))
		add_key(record.Event.KeyEvent);
	return true;
}

SingleKeyMode::SingleKeyMode() : state_(std::make_unique<State>()) {}
SingleKeyMode::~SingleKeyMode() = default;

// The deadline is set once, so that events that give no byte (a key let
// go, a modifier) do not restart it.
int SingleKeyMode::read_byte(int timeout_ms)
{
	ULONGLONG deadline =
		GetTickCount64() +
		static_cast<ULONGLONG>(timeout_ms < 0 ? 0 : timeout_ms);
	while (state_->bytes.empty()) {
		DWORD wait = INFINITE;
		if (timeout_ms >= 0) {
			ULONGLONG now = GetTickCount64();
			wait = now >= deadline
				       ? 0
				       : static_cast<DWORD>(deadline - now);
		}
		if (!state_->take_event(wait))
			return -1;
	}
	unsigned char byte = static_cast<unsigned char>(state_->bytes.front());
	state_->bytes.pop_front();
	return byte;
}

std::int64_t SingleKeyMode::now_ms()
{
	return static_cast<std::int64_t>(GetTickCount64());
}

// Keys typed ahead wait in the console's buffer unechoed.
std::size_t SingleKeyMode::echoed_ahead() const { return 0; }

int SingleKeyMode::failure() const { return state_->failure; }

void SingleKeyMode::drop_pending()
{
	state_->bytes.clear();
	FlushConsoleInputBuffer(state_->input);
}

bool present() { return console().present(); }

// As cls does: blanks in the current colours over the whole buffer.
void clear()
{
	HANDLE output = console().output;
	CONSOLE_SCREEN_BUFFER_INFO info;
	if (!present() || !GetConsoleScreenBufferInfo(output, &info))
		return;
	DWORD cells = static_cast<DWORD>(info.dwSize.X) *
		      static_cast<DWORD>(info.dwSize.Y);
	COORD home = {0, 0};
	DWORD done;
	FillConsoleOutputCharacterW(output, L' ', cells, home, &done);
	FillConsoleOutputAttribute(output, info.wAttributes, cells, home,
				   &done);
	SetConsoleCursorPosition(output, home);
}

// A console of the program's own closes as it ends, so its last lines are
// kept on screen until a key.
void hold_window_for_key()
{
	if (!present() || !console_of_its_own())
		return;
	write("Press any key to close this window.");
	SingleKeyMode keys;
	keys.read_byte(wait_forever);
}

void write(std::string_view text)
{
	if (!present() || text.empty())
		return;
	std::wstring wide = to_utf16(text);
	DWORD written;
	WriteConsoleW(console().output, wide.data(),
		      static_cast<DWORD>(wide.size()), &written, nullptr);
}

}  // namespace terminal
