// The Windows platform layer in-process, where Wine's console cannot show
// it: Ctrl-C as a key in single-key mode, the kept mode given back on
// every way out, a control event's included, how a hidden start is told,
// the two halves of a character typed as one key, and the end of a pipe.
#include <gtest/gtest.h>

#include "attended_console.h"
#include "console_control.h"
#include "descriptor.h"
#include "utf.h"

namespace {

using namespace console_control;

TEST(WindowsPlatform, SingleKeysTakeCtrlCAsAKey)
{
	constexpr DWORD kept_flags = ENABLE_INSERT_MODE |
				     ENABLE_QUICK_EDIT_MODE |
				     ENABLE_EXTENDED_FLAGS;
	EXPECT_EQ(single_key_mode(kept_flags | ENABLE_LINE_INPUT |
				  ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT),
		  kept_flags);
}

// No console is needed: the mode is kept for a handle that is none, and
// giving it back fails quietly.
TEST(WindowsPlatform, ModeIsGivenBackAtTheEndAndOnAControlEvent)
{
	HANDLE ctrl_c = keep_mode(INVALID_HANDLE_VALUE, ENABLE_LINE_INPUT);
	EXPECT_TRUE(ctrl_c_is_key());
	EXPECT_TRUE(take_control_event(CTRL_C_EVENT));
	EXPECT_EQ(WaitForSingleObject(ctrl_c, 0), WAIT_OBJECT_0);
	EXPECT_FALSE(take_control_event(CTRL_BREAK_EVENT));
	EXPECT_FALSE(ctrl_c_is_key()) << "a control event left it kept";

	keep_mode(INVALID_HANDLE_VALUE, ENABLE_LINE_INPUT);
	release_mode();
	EXPECT_FALSE(ctrl_c_is_key()) << "kept after it was given back";
	EXPECT_FALSE(take_control_event(CTRL_C_EVENT))
		<< "Ctrl-C a key once the mode is back";
}

// SW_HIDE is 0, as is a show state that no flag made meaningful.
TEST(WindowsPlatform, HiddenStartNeedsItsFlag)
{
	EXPECT_TRUE(asks_hidden(STARTF_USESHOWWINDOW, SW_HIDE));
	EXPECT_FALSE(asks_hidden(0, SW_HIDE));
	EXPECT_FALSE(asks_hidden(STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE));
}

// An emoji comes as two key events, one surrogate each.
TEST(WindowsPlatform, CharacterOfTwoUnitsIsTypedWhole)
{
	const struct {
		const char *name;
		std::wstring units;
		std::string bytes;
	} cases[] = {
		{"a letter", L"y", "y"},
		{"a pair", L"\xd83c\xdf7a", "\xf0\x9f\x8d\xba"},
		{"a low half alone", L"\xdf7a", ""},
		{"a high half, then a letter", L"\xd83cy", "y"},
	};
	for (const auto &c : cases) {
		std::string bytes;
		wchar_t pending = 0;
		for (wchar_t unit : c.units)
			append_typed_unit(bytes, unit, pending);
		EXPECT_EQ(bytes, c.bytes) << c.name;
	}
}

// A pipe whose writer has gone is the end of the input, not a failure.
TEST(WindowsPlatform, PipeWhoseWriterHasGoneEndsTheInput)
{
	HANDLE reader, writer;
	ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
	CloseHandle(writer);
	HANDLE standard = GetStdHandle(STD_INPUT_HANDLE);
	SetStdHandle(STD_INPUT_HANDLE, reader);
	char byte;
	int error = -1;
	EXPECT_EQ(read_some(standard_input_fd, &byte, 1, error), 0u);
	EXPECT_EQ(error, 0);
	SetStdHandle(STD_INPUT_HANDLE, standard);
	CloseHandle(reader);
}

}  // namespace
