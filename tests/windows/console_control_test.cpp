// The console layer's state where Wine cannot show it: Ctrl-C as a key in
// single-key mode, and the kept mode given back on every way out, a
// control event's included.
#include "console_control.h"

#include <gtest/gtest.h>

namespace {

using namespace console_control;

TEST(ConsoleControl, SingleKeysTakeCtrlCAsAKey)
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
TEST(ConsoleControl, ModeIsGivenBackAtTheEndAndOnAControlEvent)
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

}  // namespace
