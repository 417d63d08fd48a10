#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "launch.h"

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

// A refused entry drops its own row only, whatever ends the rows: LF,
// CR LF, or CR alone as old Mac files have it.
TEST(NoConsole, EveryLineEndingEndsARow)
{
	const std::string two_passes =
		abv_opening + abv_first_prompt + "\n" + texts::not_a_number +
		"\n" + abv.prompts[0] + abv_second_prompt +
		abv_results("5.25", "4.20") + abv_question + abv_opening +
		abv_first_prompt + abv_second_prompt +
		abv_results("5.91", "4.72") + abv_question + abv_closing;
	for (std::string end : {"\n", "\r\n", "\r"}) {
		SCOPED_TRACE(testing::PrintToString(end));
		std::string input;
		for (const char *row :
		     {"abc", "1.050", "1.010", "y", "1.060", "1.015", "n"})
			input += row + end;
		PipeRun run = run_piped(program(abv), input);
		expect_clean_exit(run);
		EXPECT_EQ(run.output, two_passes);
	}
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

// However the mark is split over reads, the program waits for the rest of
// it before it takes the first bytes for an entry. Each piece is fed once
// the program has read the one before.
TEST(NoConsole, ByteOrderMarkSplitOverReadsIsSkipped)
{
	using namespace std::chrono_literals;
	const std::vector<std::vector<std::string>> splits = {
		{"\xEF", "\xBB\xBF"},
		{"\xEF\xBB", "\xBF"},
		{"\xEF", "\xBB", "\xBF"},
	};
	for (const std::vector<std::string> &pieces : splits) {
		SCOPED_TRACE(testing::PrintToString(pieces));
		auto soon = [] { return FedProgram::Clock::now() + 10s; };
		FedProgram run(program(abv), {});
		for (const std::string &piece : pieces) {
			ASSERT_TRUE(run.feed(piece, soon()));
			ASSERT_TRUE(run.wait_until_read(soon()));
		}
		ASSERT_TRUE(run.feed("1.050\n1.010\nn\n", soon()));
		int status = run.finish(soon());
		ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
		EXPECT_EQ(WEXITSTATUS(status), 0);
		EXPECT_EQ(run.output_tail(),
			  abv_opening + abv_first_prompt + abv_second_prompt +
				  abv_results("5.25", "4.20") + abv_question +
				  abv_closing);
	}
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

// A batch's output in one piece as the program holds it: count passes,
// of which the first longer_passes show a by-volume result of two digits
// before the point, a byte longer.
std::string batch_output(std::size_t passes, std::size_t longer_passes)
{
	std::string out;
	for (std::size_t pass = 0; pass < passes; ++pass)
		out += abv_opening + abv_first_prompt + abv_second_prompt +
		       (pass < longer_passes ? abv_results("11.81", "9.45")
					     : abv_results("5.25", "4.20")) +
		       abv_question;
	return out + abv_closing;
}

std::string batch_input(std::size_t passes, std::size_t longer_passes)
{
	std::string in;
	for (std::size_t pass = 0; pass < passes; ++pass)
		in += std::string(pass < longer_passes ? "1.100" : "1.050") +
		      " 1.010 " + (pass + 1 < passes ? "y\n" : "n\n");
	return in;
}

// The same batch with standard output a file, as abvcalc < in > out.
std::string run_to_file(const std::string &input)
{
	std::FILE *in = std::tmpfile();
	std::FILE *out = std::tmpfile();
	std::fwrite(input.data(), 1, input.size(), in);
	std::fflush(in);
	std::rewind(in);
	pid_t child = start_batch(program(abv), fileno(in), fileno(out));
	int status = -1;
	waitpid(child, &status, 0);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
		<< "wait status " << status;
	std::string text;
	std::rewind(out);
	char chunk[65536];
	for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;)
		text.append(chunk, n);
	std::fclose(in);
	std::fclose(out);
	return ends_lines_with_cr(program(abv)) ? without_crlf(text) : text;
}

// Output held in blocks goes out whole and in order, through a pipe as to
// a file: many blocks, and a batch whose output ends exactly at a block's
// end or a byte either side of it.
TEST(NoConsole, BatchOfManyBlocksComesOutByteForByte)
{
	constexpr std::size_t block = 65536;
	struct Batch {
		std::size_t passes, longer_passes;
	};
	std::vector<Batch> batches = {{3000, 0}};
	const std::size_t closing = batch_output(0, 0).size();
	const std::size_t pass = batch_output(1, 0).size() - closing;
	for (std::size_t size : {block - 1, block, block + 1}) {
		std::size_t passes = (size - closing) / pass;
		batches.push_back({passes, size - closing - passes * pass});
	}
	for (const Batch &batch : batches) {
		std::string expected =
			batch_output(batch.passes, batch.longer_passes);
		std::string input =
			batch_input(batch.passes, batch.longer_passes);
		SCOPED_TRACE(std::to_string(batch.passes) + " passes, " +
			     std::to_string(expected.size()) + " bytes");
		PipeRun run = run_piped(program(abv), input);
		expect_clean_exit(run);
		EXPECT_TRUE(run.output == expected)
			<< "the pipe's output differs from byte "
			<< std::mismatch(run.output.begin(), run.output.end(),
					 expected.begin(), expected.end())
					   .first -
				   run.output.begin();
		EXPECT_TRUE(run_to_file(input) == run.output)
			<< "the file's output differs from the pipe's";
	}
}

}  // namespace
