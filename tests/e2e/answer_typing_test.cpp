// The answer key and the keys around it: what was typed ahead of the
// question, and what is typed the moment the answer is taken.
#include "programs.h"
#include "screens.h"

#include <poll.h>
#include <string>

namespace {

const ProgramTexts &abv = texts::abvcalc;

// Types keys one at a time, every ms_per_key, as a person does.
void type_slowly(TerminalSession &session, std::string_view keys,
		 int ms_per_key)
{
	for (char key : keys) {
		session.type(std::string(1, key));
		struct pollfd none = {-1, 0, 0};
		poll(&none, 0, ms_per_key);
	}
}

// The whole word of an answer and its Enter, typed fast or at a person's
// pace, are all taken with it: none of "no" is left for the shell, none
// of "yes" greets the next pass with a notice.
TEST(AnswerTyping, WholeWordAndEnterAreTakenAtAnySpeed)
{
	for (int ms_per_key : {1, 80, 200}) {
		SCOPED_TRACE(std::to_string(ms_per_key) + " ms a key");
		{
			TerminalSession session(program(abv));
			ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
			type_slowly(session, "no\r", ms_per_key);
			ASSERT_TRUE(session.wait_for_text(texts::date));
			expect_exit(session, 0);
			EXPECT_EQ(session.unread_input(), "");
		}
		TerminalSession session(program(abv));
		ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
		type_slowly(session, "yes\r", ms_per_key);
		const Rows fresh_pass =
			opening_rows(abv) + Rows{abv.prompts[0]};
		expect_screen(session, fresh_pass);
		EXPECT_TRUE(session.wait_asleep_with_input_read());
		EXPECT_EQ(session.screen(), whole_screen(fresh_pass));
	}
}

// An entry typed right after a yes is the next pass's, and shows at its
// prompt.
TEST(AnswerTyping, EntryTypedRightAfterTheAnswerIsKept)
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	// 20 ms apart, or in one read if the program is slow to take the y.
	type_slowly(session, "y", 20);
	session.type("1.060\r");
	ASSERT_TRUE(session.wait_until([](const Rows &screen) {
		int row = waiting_prompt(screen);
		return row > 0 &&
		       screen[static_cast<std::size_t>(row)] ==
			       abv.prompts[1] &&
		       screen[static_cast<std::size_t>(row) - 1] ==
			       abv.prompts[0] + "1.060";
	}));
	ASSERT_NO_FATAL_FAILURE(type_entries(session, {"1.015"}));
	ASSERT_TRUE(session.wait_for_text("* 5.91 *"));
	ASSERT_TRUE(session.wait_for_single_keys());
	session.type("n");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
}

// Typed with the last entry, the answer is on the screen already, as the
// terminal echoed it, before the question shows: it answers without
// showing a second time.
TEST(AnswerTyping, AnswerTypedAheadShowsOnce)
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(type_entries(session, {"1.050"}));
	ASSERT_TRUE(session.wait_until([](const Rows &screen) {
		int row = waiting_prompt(screen);
		return row >= 0 &&
		       screen[static_cast<std::size_t>(row)] == abv.prompts[1];
	}));
	// In one write, so the terminal takes in and echoes the n along
	// with the line, before the program reads that line.
	session.type("1.010\rn");
	ASSERT_TRUE(session.wait_for_text(texts::date));
	expect_exit(session, 0);
	Rows screen = session.screen();
	int entry = row_starting(screen, abv.prompts[1]);
	ASSERT_GE(entry, 0) << show(screen);
	EXPECT_EQ(screen[static_cast<std::size_t>(entry) + 1], "n")
		<< show(screen);
	EXPECT_EQ(rows_starting(screen, texts::question), Rows{question_row()})
		<< show(screen);
}

}  // namespace
