// The answer key and the keys around it: what was typed ahead of the
// question, and what is typed the moment the answer is taken.
#include "proc_field.h"
#include "programs.h"
#include "screens.h"

#include <string>

namespace {

const ProgramTexts &abv = texts::abvcalc;

// The bytes the process has read so far, from any descriptor.
long bytes_read(pid_t pid)
{
	return static_cast<long>(proc_number(pid, "io", "rchar:"));
}

// A pass's entries, then the question waiting for a single key.
void pass_to_question(TerminalSession &session)
{
	ASSERT_NO_FATAL_FAILURE(type_entries(session, {"1.050", "1.010"}));
	ASSERT_TRUE(session.wait_for_text(texts::question));
	ASSERT_TRUE(session.wait_for_single_keys());
}

// Only what follows an Escape may be the rest of a key; an entry typed
// the moment a plain answer is taken is the next pass's.
TEST(AnswerTyping, EntryTypedRightAfterTheAnswerIsKept)
{
	TerminalSession session(program(abv));
	ASSERT_NO_FATAL_FAILURE(pass_to_question(session));
	long before = bytes_read(session.pid());
	session.type("y");
	// The first sleep after the y is read: at the next pass's first
	// prompt, or in a drain of the terminal after the key, were there
	// one. The terminal may not have the y yet when the test looks, so
	// what the program has read is counted.
	ASSERT_TRUE(session.wait_until([&](const Rows &) {
		return bytes_read(session.pid()) > before &&
		       TerminalSession::process_state(session.pid()) == 'S';
	}));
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
