/*
 * Runs abvcalc with pipes in place of a terminal and compares its output byte for byte. The
 * expected text is put together from the pieces below, in the order of the dialogue: opening,
 * prompts, results, question, closing. Entries are not echoed here, so line breaks that a typed
 * return key would give on a terminal are absent or come from the program. One test feeds the
 * input bit by bit to see what is written before each wait.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "fed_program.h"
#include "pipe_run.h"
#include "programs.h"

namespace {

const std::string abv_opening =
	"\n\n"
	"      The Quillbarrow's Beer Calculator computes alcohol percent by\n"
	"      volume and weight using starting and final specific gravities.\n";

const std::string abv_first_prompt =
	"\n\n   Enter the starting specific gravity: ";
const std::string abv_second_prompt =
	"      Enter the final specific gravity: ";

std::string abv_results(const char *by_volume, const char *by_weight)
{
	return std::string("\n   Your beer has * ") + by_volume +
	       " * percent alcohol by volume \n\n   Your beer has * " +
	       by_weight + " * percent alcohol by weight\n";
}

// The line breaks after the question are written only once it is answered or the input ends; while
// the program waits, its output stops at "? ".
const std::string abv_question =
	"\n   Would you like to do another (y or n)? \n\n";

const std::string abv_closing = " \n\n Quillbarrow's Beer Alcohol calculator\n"
				" Free calculators for extract brewers\n"
				" March 1995\n";

void expect_clean_exit(const PipeRun &run)
{
	expect_exit(run, 0);
	EXPECT_EQ(run.errors, "");
}

TEST(NoConsole, AnswersComeFromStandardInput)
{
	PipeRun run = run_piped(program("abvcalc"),
				"1.050 1.010 y 1.060 1.015 n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output,
		  abv_opening + abv_first_prompt + abv_second_prompt +
			  abv_results("5.25", "4.20") + abv_question +
			  abv_opening + abv_first_prompt + abv_second_prompt +
			  abv_results("5.91", "4.72") + abv_question +
			  abv_closing);
}

TEST(NoConsole, EachEntryIsTakenOnceTheCharacterAfterItArrives)
{
	using namespace std::chrono_literals;
	// Each call gives a new deadline, so every step has ten seconds of its own.
	auto soon = [] { return FedProgram::Clock::now() + 10s; };
	FedProgram run(program("abvcalc"), {abv_second_prompt, "(y or n)? "});
	// No line break, and the input stays open: what shows is what the
	// program wrote out before it waited.
	ASSERT_TRUE(run.feed("1.050", soon()));
	// After 1.050 another digit could still follow, so it takes this space to end the number and
	// bring the second prompt.
	ASSERT_TRUE(run.feed(" ", soon()));
	EXPECT_TRUE(run.wait_for(0, 1, soon()));
	ASSERT_TRUE(run.feed("1.010 ", soon()));
	EXPECT_TRUE(run.wait_for(1, 1, soon()));
	EXPECT_EQ(run.output_tail(),
		  abv_opening + abv_first_prompt + abv_second_prompt +
			  abv_results("5.25", "4.20") +
			  "\n   Would you like to do another (y or n)? ");
	ASSERT_TRUE(run.feed("n", soon()));
	int status = run.finish(soon());
	ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
	EXPECT_EQ(WEXITSTATUS(status), 0);
	EXPECT_TRUE(run.output_tail().ends_with(abv_closing));
}

struct Ending {
	const char *name;
	const char *input;
	std::string output;
};

TEST(NoConsole, EndOfInputClosesTheDialogue)
{
	// The end of input also ends a number, so 1.010 in the first case is taken and its results are
	// shown. At the question it counts as a no. At an entry the program adds a line break after
	// the waiting prompt before it closes.
	const Ending endings[] = {
		{"at the question", "1.050 1.010",
		 abv_opening + abv_first_prompt + abv_second_prompt +
			 abv_results("5.25", "4.20") + abv_question +
			 abv_closing},
		{"at an entry", "1.050\n",
		 abv_opening + abv_first_prompt + abv_second_prompt + "\n" +
			 abv_closing},
		{"before any entry", "",
		 abv_opening + abv_first_prompt + "\n" + abv_closing},
	};
	for (const Ending &ending : endings) {
		PipeRun run = run_piped(program("abvcalc"), ending.input);
		expect_clean_exit(run);
		EXPECT_EQ(run.output, ending.output) << ending.name;
	}
}

TEST(NoConsole, BadEntriesAreNoticedOnARowOfTheirOwn)
{
	// The first line gets one notice, as def is dropped along with abc. From 1,048 the 1 is taken
	// as the starting gravity, and the comma is then refused at the second prompt. With 1.010 as
	// the final gravity the content is negative: -0.010 gives -1.05 by weight and -1.31 by volume.
	PipeRun run = run_piped(program("abvcalc"),
				"abc def\n1e39\n1,048\n1.010 n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output,
		  abv_opening + abv_first_prompt +
			  "\n   Please enter a number.\n" +
			  "   Enter the starting specific gravity: " +
			  "\n   That number is out of range.\n" +
			  "   Enter the starting specific gravity: " +
			  abv_second_prompt + "\n   Please enter a number.\n" +
			  abv_second_prompt + abv_results("-1.31", "-1.05") +
			  abv_question + abv_closing);
}

// As a Windows editor saves a file: the mark is no entry.
TEST(NoConsole, ByteOrderMarkAtTheStartIsSkipped)
{
	// The literal is split after the mark because the 1 would otherwise be read as part of the
	// hexadecimal escape.
	PipeRun run =
		run_piped(program("abvcalc"), "\xEF\xBB\xBF" "1.050\r\n1.010\r\nn\r\n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output, abv_opening + abv_first_prompt +
				      abv_second_prompt +
				      abv_results("5.25", "4.20") +
				      abv_question + abv_closing);
}

TEST(NoConsole, ByteOrderMarkLaterBeginsNoNumber)
{
	PipeRun run = run_piped(program("abvcalc"),
				"1.050\n\xEF\xBB\xBF" "1.010\n1.010 n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output,
		  abv_opening + abv_first_prompt + abv_second_prompt +
			  "\n   Please enter a number.\n" + abv_second_prompt +
			  abv_results("5.25", "4.20") + abv_question +
			  abv_closing);
}

TEST(NoConsole, Utf16InputIsRefusedAtOnce)
{
	for (const char *mark : {"\xFF\xFE", "\xFE\xFF"}) {
		std::string input = std::string(mark) + "1\0.\0" "0\0";
		PipeRun run = run_piped(program("abvcalc"), input);
		expect_exit(run, 1);
		EXPECT_EQ(run.errors, "abvcalc: standard input is UTF-16; save "
				      "it as UTF-8 or ASCII\n");
		// The opening and first prompt are written before any input is read, so they still appear;
		// the closing does not.
		EXPECT_EQ(run.output, abv_opening + abv_first_prompt);
	}
}

} // namespace
