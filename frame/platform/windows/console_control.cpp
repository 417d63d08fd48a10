#include "console_control.h"

#include <atomic>

namespace {

struct Kept {
	std::atomic<HANDLE> input{nullptr};
	DWORD mode = 0;
	HANDLE ctrl_c = CreateEventW(nullptr, FALSE, FALSE, nullptr);
};

Kept &kept()
{
	static Kept state;
	return state;
}

void give_back(Kept &state)
{
	HANDLE input = state.input.exchange(nullptr);
	if (input != nullptr)
		SetConsoleMode(input, state.mode);
}

// Runs on a thread of its own, so the main thread may be anywhere,
// waiting for a line most likely; that read never returns to the frame.
BOOL WINAPI on_control(DWORD event)
{
	if (console_control::take_control_event(event))
		return TRUE;
	ExitProcess(console_control::interrupted_status);
}

}  // namespace

namespace console_control {

void install()
{
	static bool installed = SetConsoleCtrlHandler(on_control, TRUE) != 0;
	(void)installed;
}

HANDLE keep_mode(HANDLE input, DWORD mode)
{
	install();
	Kept &state = kept();
	state.mode = mode;
	ResetEvent(state.ctrl_c);
	state.input.store(input);
	return state.ctrl_c;
}

void release_mode() { give_back(kept()); }

DWORD single_key_mode(DWORD user_mode)
{
	return user_mode &
	       ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
				   ENABLE_PROCESSED_INPUT);
}

bool take_control_event(DWORD event)
{
	Kept &state = kept();
	if (event == CTRL_C_EVENT && ctrl_c_is_key()) {
		SetEvent(state.ctrl_c);
		return true;
	}
	give_back(state);
	return false;
}

bool ctrl_c_is_key() { return kept().input.load() != nullptr; }

}  // namespace console_control
