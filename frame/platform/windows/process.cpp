#include "process.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "console_control.h"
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

namespace {

void (*held_writer)() = nullptr;

// Held by the main thread while it writes out or moves what is held, and
// by the control handler for good once it writes it.
CRITICAL_SECTION &held_lock()
{
	struct Lock {
		Lock() { InitializeCriticalSection(&section); }
		CRITICAL_SECTION section;
	};
	static Lock lock;
	return lock.section;
}

std::atomic<bool> ending{false};

// Waits for the main thread to finish a write it has begun, as long as
// the bound allows: a reader that takes nothing does not keep the
// process from ending.
bool take_held_lock()
{
	ULONGLONG bound = GetTickCount64() + ending_write_bound_s * 1000ULL;
	while (!TryEnterCriticalSection(&held_lock())) {
		if (GetTickCount64() >= bound)
			return false;
		Sleep(1);
	}
	return true;
}

// Runs on a thread of its own, one for each event, before the handler
// that ends the process. The first event writes what is held, once the
// main thread has finished any write of its own, and the main thread
// writes nothing more; the process then ends. Later events wait for
// that, so none ends the process while the held block goes out.
BOOL WINAPI write_held_on_control(DWORD event)
{
	// While keys are read one at a time, Ctrl-C is a key, not an ending.
	if (event == CTRL_C_EVENT && console_control::ctrl_c_is_key())
		return FALSE;
	if (ending.exchange(true))
		Sleep(INFINITE);
	if (take_held_lock())
		held_writer();
	return FALSE;
}

}  // namespace

void set_ending_writer(void (*write_held)())
{
	held_writer = write_held;
	held_lock();
	// The handler installed last runs first, so this one is installed
	// after the one that ends the process.
	console_control::install();
	SetConsoleCtrlHandler(write_held_on_control, TRUE);
}

HeldOutputInUse::HeldOutputInUse() { EnterCriticalSection(&held_lock()); }

HeldOutputInUse::~HeldOutputInUse() { LeaveCriticalSection(&held_lock()); }
