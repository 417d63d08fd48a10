#include <gtest/gtest.h>
#include <sys/wait.h>

#include "fed_program.h"
#include "pipe_run.h"
#include "programs.h"
#include "texts.h"

namespace {

const ProgramTexts &abv = texts::abvcalc;

const std::string abv_opening = texts::opening_text(abv);
const std::string abv_first_prompt = "\n\n" + abv.prompts[0];
const std::string &abv_second_prompt = abv.prompts[1];

std::string abv_results(const char *by_volume, const char *by_weight)
{
	return std::string("\n   Your beer has * ") + by_volume +
	       " * percent alcohol by volume \n\n   Your beer has * " +
	       by_weight + " * percent alcohol by weight\n";
}

const std::string abv_question = "\n" + texts::question + "\n\n";
const std::string abv_closing = texts::closing_text(abv);

void expect_clean_exit(const PipeRun &run)
{
	expect_exit(run, 0);
	EXPECT_EQ(run.errors, "");
}

TEST(NoConsole, AnswersComeFromStandardInput)
{
	PipeRun run = run_piped(program(abv), "1.050 1.010 y 1.060 1.015 n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output,
		  abv_opening + abv_first_prompt + abv_second_prompt +
			  abv_results("5.25", "4.20") + abv_question +
			  abv_opening + abv_first_prompt + abv_second_prompt +
			  abv_results("5.91", "4.72") + abv_question +
			  abv_closing);
}

// A batch of passes that the pipe already holds goes out in large blocks,
// not a write per pass or per prompt.
TEST(NoConsole, BatchOutputGoesOutInBlocks)
{
	std::string passes;
	for (int i = 0; i < 2000; ++i)
		passes += "1.050 1.010 y\n";
	PipeRun run = run_piped(program(abv), passes + "n", Output::packets);
	expect_clean_exit(run);
	ASSERT_TRUE(run.output.ends_with(abv_closing));
	EXPECT_LE(run.writes, run.output.size() / 8192 + 1)
		<< run.output.size() << " bytes";
}

TEST(NoConsole, EachEntryIsTakenOnceTheCharacterAfterItArrives)
{
	using namespace std::chrono_literals;
	auto soon = [] { return FedProgram::Clock::now() + 10s; };
	FedProgram run(program(abv), {abv_second_prompt, texts::question});
	// No line break, and the input stays open: what shows is what the
	// program wrote out before it waited.
	ASSERT_TRUE(run.feed("1.050", soon()));
	ASSERT_TRUE(run.feed(" ", soon()));
	EXPECT_TRUE(run.wait_for(0, 1, soon()));
	ASSERT_TRUE(run.feed("1.010 ", soon()));
	EXPECT_TRUE(run.wait_for(1, 1, soon()));
	EXPECT_EQ(run.output_tail(),
		  abv_opening + abv_first_prompt + abv_second_prompt +
			  abv_results("5.25", "4.20") + "\n" + texts::question);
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
		SCOPED_TRACE(ending.name);
		PipeRun run = run_piped(program(abv), ending.input);
		expect_clean_exit(run);
		EXPECT_EQ(run.output, ending.output);
	}
}

TEST(NoConsole, BadEntriesAreNoticedOnARowOfTheirOwn)
{
	PipeRun run = run_piped(program(abv), "abc def\n1e39\n1,048\n1.010 n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output,
		  abv_opening + abv_first_prompt + "\n" + texts::not_a_number +
			  "\n" + abv.prompts[0] + "\n" + texts::out_of_range +
			  "\n" + abv.prompts[0] + abv_second_prompt + "\n" +
			  texts::not_a_number + "\n" + abv_second_prompt +
			  abv_results("-1.31", "-1.05") + abv_question +
			  abv_closing);
}

TEST(NoConsole, LinesEndedByCrLfReadAsAnyOther)
{
	PipeRun run = run_piped(program(abv), "1.050\r\n1.010\r\nn\r\n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output, abv_opening + abv_first_prompt +
				      abv_second_prompt +
				      abv_results("5.25", "4.20") +
				      abv_question + abv_closing);
}

// As a Windows editor saves a file: the mark is no entry.
TEST(NoConsole, ByteOrderMarkAtTheStartIsSkipped)
{
	PipeRun run = run_piped(program(abv), "\xEF\xBB\xBF"
					      "1.050\n1.010\nn\n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output, abv_opening + abv_first_prompt +
				      abv_second_prompt +
				      abv_results("5.25", "4.20") +
				      abv_question + abv_closing);
}

TEST(NoConsole, ByteOrderMarkLaterBeginsNoNumber)
{
	PipeRun run = run_piped(program(abv), "1.050\n\xEF\xBB\xBF"
					      "1.010\n1.010 n");
	expect_clean_exit(run);
	EXPECT_EQ(run.output,
		  abv_opening + abv_first_prompt + abv_second_prompt + "\n" +
			  texts::not_a_number + "\n" + abv_second_prompt +
			  abv_results("5.25", "4.20") + abv_question +
			  abv_closing);
}

TEST(NoConsole, Utf16InputIsRefusedAtOnce)
{
	const std::string one = {'1', '\0', '\n', '\0'};
	for (std::string mark : {"\xFF\xFE", "\xFE\xFF"}) {
		PipeRun run = run_piped(program(abv), mark + one);
		expect_exit(run, 1);
		EXPECT_EQ(run.errors, "abvcalc: standard input is UTF-16; save "
				      "it as UTF-8 or ASCII\n");
		EXPECT_EQ(run.output, abv_opening + abv_first_prompt);
	}
}

}  // namespace
