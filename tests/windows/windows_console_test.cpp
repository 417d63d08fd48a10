// The Windows edition in a console: each program run under Wine in a
// pseudo-terminal, its screen rendered and compared whole with the screen
// that the Linux build shows for the same keys, which the Linux tests hold
// to the expected screens. What Wine's console does its own way is said
// where it matters.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <termios.h>
#include <vector>

#include "launch.h"
#include "programs.h"
#include "screens.h"

namespace {

// Wine's console draws the blanks at the end of a row by erasing to its
// end, so a written space there (after a prompt, in the closing block)
// shows as an erased cell. Screens are compared without them.
Rows without_trailing_blanks(Rows screen)
{
	for (std::string &row : screen)
		row.erase(row.find_last_not_of(' ') + 1);
	return screen;
}

// A prompt or the question as its row shows while it waits: its last row,
// without the blanks after it.
std::string waiting(const std::string &text)
{
	std::string row = text.substr(text.rfind('\n') + 1);
	return row.erase(row.find_last_not_of(' ') + 1);
}

// What the user waits for at the end of the screen, then the keys typed.
struct Step {
	std::string shown;
	std::string keys;
	std::string linux_keys = keys;  // where Linux takes another key
};

const std::string question = waiting(texts::question);

std::string prompt(const ProgramTexts &program, std::size_t entry)
{
	return waiting(program.prompts[entry]);
}

// Each entry typed at its prompt, then the answer at the question.
std::vector<Step> pass(const ProgramTexts &program,
		       const std::vector<std::string> &entries,
		       const std::string &answer)
{
	std::vector<Step> steps;
	for (std::size_t i = 0; i < entries.size(); ++i)
		steps.push_back({prompt(program, i), entries[i] + "\r"});
	steps.push_back({question, answer});
	return steps;
}

// Waits until the program reads from the console. Wine's console takes
// the terminal over (no line editing, no echo of its own) once it starts,
// and a key typed before it does is echoed twice. Then the program must
// be asleep, all typed input taken, with the screen still: a program that
// only waits for its prompt to be drawn sleeps too, but not for long, and
// a key typed then may show late or, if Ctrl-C, end it.
bool wait_reading(TerminalSession &session)
{
	using Clock = std::chrono::steady_clock;
	constexpr auto settled = std::chrono::milliseconds(150);
	if (!session.wait_until([&](const Rows &) {
		    return (session.current_mode().c_lflag & (ICANON | ECHO)) ==
			   0;
	    }) ||
	    !session.wait_asleep_with_input_read())
		return false;
	Rows last = session.screen();
	auto since = Clock::now();
	return session.wait_until([&](const Rows &screen) {
		if (screen != last ||
		    TerminalSession::process_state(session.pid()) != 'S') {
			last = screen;
			since = Clock::now();
		}
		return Clock::now() - since >= settled;
	});
}

struct Ending {
	Rows screen;
	int status;
	std::string errors;
};

// Runs the steps in a session of program and returns its last screen,
// once it has ended.
Ending run_steps(const std::string &program_path,
		 const std::vector<Step> &steps, bool windows)
{
	TerminalSession session(program_path);
	if (windows) {
		// Wine leaves the terminal's signal keys on; Ctrl-Z must reach
		// the console as a key, as it does on Windows.
		EXPECT_TRUE(wait_reading(session));
		struct termios mode = session.current_mode();
		mode.c_cc[VSUSP] = _POSIX_VDISABLE;
		session.set_mode(mode);
	}
	for (const Step &step : steps) {
		EXPECT_TRUE(session.wait_until([&](const Rows &screen) {
			return waits_at(screen, step.shown);
		})) << "waiting for "
		    << step.shown << "\n"
		    << show(session.screen());
		if (windows) {
			EXPECT_TRUE(wait_reading(session)) << step.shown;
			session.type(step.keys);
		} else {
			if (step.shown == question) {
				EXPECT_TRUE(session.wait_for_single_keys());
			}
			session.type(step.linux_keys);
		}
		// An entry shows at its prompt before the next step looks.
		if (step.keys.ends_with("\r") && step.keys[0] > ' ') {
			std::string echo =
				step.shown + " " +
				step.keys.substr(0, step.keys.size() - 1);
			EXPECT_TRUE(session.wait_until([&](const Rows &screen) {
				for (const std::string &row : screen)
					if (row.ends_with(echo))
						return true;
				return false;
			})) << "waiting for "
			    << echo << "\n"
			    << show(session.screen());
		}
	}
	int status = session.wait_exit();
	return {without_trailing_blanks(session.screen()), status,
		session.error_output()};
}

struct Case {
	const char *name;
	const char *program;
	std::vector<Step> steps;
	int status;          // the exit status on both
	const char *result;  // a part of the screen that must show
};

// Compares the last screens after the same keys. errors are compared with
// the CR of Windows' line breaks taken out.
void expect_same_screens(const Case &c)
{
	Ending windows = run_steps(program(c.program), c.steps, true);
	Ending linux = run_steps(linux_program(c.program), c.steps, false);
	EXPECT_EQ(show(windows.screen), show(linux.screen)) << c.name;
	EXPECT_TRUE(shows(windows.screen, c.result)) << c.name << "\n"
						     << show(windows.screen);
	EXPECT_TRUE(WIFEXITED(windows.status)) << c.name;
	EXPECT_EQ(WEXITSTATUS(windows.status), c.status) << c.name;
	EXPECT_TRUE(WIFEXITED(linux.status)) << c.name;
	EXPECT_EQ(WEXITSTATUS(linux.status), c.status) << c.name;
	EXPECT_EQ(without_crlf(windows.errors), linux.errors) << c.name;
}

TEST(WindowsConsole, ExamplePassesAnsweredNo)
{
	const Case cases[] = {
		{"abvcalc",
		 "abvcalc",
		 {{prompt(texts::abvcalc, 0), "1.050\r"},
		  {prompt(texts::abvcalc, 1), "1.010\r"},
		  {question, "n"}},
		 0,
		 "* 5.25 *"},
		{"fgcalc",
		 "fgcalc",
		 {{prompt(texts::abvcalc, 0), "1.050\r"},
		  {prompt(texts::fgcalc, 1), "5\r"},
		  {question, "n"}},
		 0,
		 "* 1.012 *"},
		{"ibucalc", "ibucalc",
		 pass(texts::ibucalc, {"5", "1", "5", "60"}, "n"), 0,
		 "* 20.15 *"},
		{"hopweight", "hopweight",
		 pass(texts::hopweight, {"20", "5", "5", "60"}, "n"), 0,
		 "* 0.99 *"},
	};
	for (const Case &c : cases)
		expect_same_screens(c);
}

TEST(WindowsConsole, DialogueAndEntries)
{
	const Case cases[] = {
		{"y then a second pass",
		 "abvcalc",
		 {{prompt(texts::abvcalc, 0), "1.050\r"},
		  {prompt(texts::abvcalc, 1), "1.010\r"},
		  {question, "y"},
		  {prompt(texts::abvcalc, 0), "1.060\r"},
		  {prompt(texts::abvcalc, 1), "1.015\r"},
		  {question, "n"}},
		 0,
		 "* 5.91 *"},
		{"several numbers on one row", "ibucalc",
		 pass(texts::ibucalc, {"5 1 5 60"}, "n"), 0, "* 20.15 *"},
		{"a refused entry and its notice",
		 "abvcalc",
		 {{prompt(texts::abvcalc, 0), "abc\r"},
		  {prompt(texts::abvcalc, 0), "1.050\r"},
		  {prompt(texts::abvcalc, 1), "1.010\r"},
		  {question, "n"}},
		 0,
		 "* 5.25 *"},
		{"a boil time refused",
		 "ibucalc",
		 {{prompt(texts::ibucalc, 0), "5\r"},
		  {prompt(texts::ibucalc, 1), "1\r"},
		  {prompt(texts::ibucalc, 2), "5\r"},
		  {prompt(texts::ibucalc, 3), "50\r"},
		  {prompt(texts::ibucalc, 3), "60\r"},
		  {question, "n"}},
		 0,
		 "* 20.15 *"},
	};
	for (const Case &c : cases)
		expect_same_screens(c);
}

TEST(WindowsConsole, AnswerKeysThatEndTheRun)
{
	const std::vector<Step> pass = {{prompt(texts::abvcalc, 0), "1.050\r"},
					{prompt(texts::abvcalc, 1), "1.010\r"}};
	const struct {
		const char *name;
		const char *keys;
		std::string shown;
	} answers[] = {
		{"a letter that shows", "\xc3\xa9", question + " \xc3\xa9"},
		{"a cursor key", "\x1b[A", question},
		{"Ctrl-C", "\x03", question},
	};
	for (const auto &answer : answers) {
		std::vector<Step> steps = pass;
		steps.push_back({question, answer.keys});
		expect_same_screens({answer.name, "abvcalc", steps, 0,
				     answer.shown.c_str()});
	}
}

// Wine makes the console for this process alone, as Windows does for a
// double-click, so the program asks for a key before it closes the
// window; Linux shows the same screen without that row.
TEST(WindowsConsole, ArithmeticFaultShowsNoResult)
{
	const std::string boil_prompt = prompt(texts::ibucalc, 3);
	const std::string &key_row = texts::close_window;
	Ending windows = run_steps(
		program("ibucalc"),
		{{prompt(texts::ibucalc, 0), "0 1 5 60\r"}, {"ow.", "x"}},
		true);
	Ending linux =
		run_steps(linux_program("ibucalc"),
			  {{prompt(texts::ibucalc, 0), "0 1 5 60\r"}}, false);
	Rows expected = linux.screen;
	// The key row follows the boil time's prompt, wrapped at 80 columns.
	for (std::size_t row = 0; row + 1 < expected.size(); ++row)
		if (expected[row] == boil_prompt) {
			std::string joined = boil_prompt + " " + key_row;
			expected[row] = joined.substr(0, 80);
			expected[row + 1] = joined.substr(80);
		}
	EXPECT_EQ(show(windows.screen), show(expected));
	ASSERT_TRUE(WIFEXITED(windows.status));
	EXPECT_EQ(WEXITSTATUS(windows.status), 3);
	EXPECT_EQ(WEXITSTATUS(linux.status), 3);
	EXPECT_EQ(without_crlf(windows.errors), linux.errors);
	EXPECT_EQ(linux.errors, "Floating point error: Divide by 0.\n"
				"Abnormal program termination\n");
}

// Ctrl-C among the steps ends abvcalc in both editions. Windows' status
// for a program that Ctrl-C ended is 0xC000013A, whose low byte a Linux
// parent sees; Linux itself ends by SIGINT. Linux's terminal echoes the ^C
// that interrupts; the console does not.
void expect_ended_by_ctrl_c(const std::vector<Step> &steps)
{
	Ending windows = run_steps(program("abvcalc"), steps, true);
	Ending linux = run_steps(linux_program("abvcalc"), steps, false);
	ASSERT_TRUE(WIFEXITED(windows.status)) << windows.status;
	EXPECT_EQ(WEXITSTATUS(windows.status), 0x3a);
	EXPECT_TRUE(WIFSIGNALED(linux.status));
	Rows expected = linux.screen;
	for (std::string &row : expected)
		if (row.ends_with(" ^C"))
			row.resize(row.size() - 3);
	EXPECT_EQ(show(windows.screen), show(expected));
	EXPECT_EQ(windows.errors, "");
}

TEST(WindowsConsole, CtrlCAtANumberEndsTheProgram)
{
	expect_ended_by_ctrl_c({{prompt(texts::abvcalc, 0), "\x03"}});
}

// After "yes" and a line end (Ctrl-J, which the steps take for no entry),
// typed in one go, the next pass starts clean, and the console's mode is
// the user's again: Ctrl-C at its first prompt ends the program, as it
// would have at the first pass.
TEST(WindowsConsole, YesTakesItsRestAndGivesCtrlCBack)
{
	expect_ended_by_ctrl_c({{prompt(texts::abvcalc, 0), "1.050\r"},
				{prompt(texts::abvcalc, 1), "1.010\r"},
				{question, "yes\n"},
				{prompt(texts::abvcalc, 0), "\x03"}});
}

// Ctrl-Z and Enter end the input on Windows as Ctrl-D does on Linux.
TEST(WindowsConsole, CtrlZAndEnterEndTheInput)
{
	Ending windows =
		run_steps(program("abvcalc"),
			  {{prompt(texts::abvcalc, 0), "\x1a\r"}}, true);
	Ending linux = run_steps(linux_program("abvcalc"),
				 {{prompt(texts::abvcalc, 0), "\x04"}}, false);
	EXPECT_TRUE(WIFEXITED(windows.status));
	EXPECT_EQ(WEXITSTATUS(windows.status), 0);
	// Wine's console shows the Ctrl-Z as ^Z, and the Enter after it
	// moves the cursor on: one more row before the closing block.
	Rows expected = linux.screen;
	for (std::size_t row = 0; row < expected.size(); ++row)
		if (expected[row].ends_with("gravity:")) {
			expected[row] += " ^Z";
			expected.insert(expected.begin() +
						static_cast<long>(row) + 1,
					"");
			expected.pop_back();
			break;
		}
	EXPECT_EQ(show(windows.screen), show(expected));
}

}  // namespace
