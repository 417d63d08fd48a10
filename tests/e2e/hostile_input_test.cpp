#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fed_program.h"
#include "pipe_run.h"
#include "programs.h"
#include "screens.h"
#include "text_count.h"
#include "texts.h"

namespace {

TEST(HostileInput, GarbageLinesAreRefusedOneNoticeEach)
{
	using namespace std::string_literals;
	struct Case {
		const char *name;
		std::string input;
		std::size_t notices;
	} cases[] = {
		{"a megabyte line with no number",
		 std::string(1 << 20, 'x') + "\n1.050 1.010 n", 1},
		{"NUL bytes and invalid UTF-8",
		 "\0\0\xff\xfe\xc3(\n1.050\n\xc0\x80 1.010\n1.010\0n"s, 2},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		PipeRun run = run_piped(program(texts::abvcalc), c.input);
		expect_exit(run, 0);
		EXPECT_EQ(count(run.output, texts::not_a_number), c.notices);
		EXPECT_EQ(count(run.output, "* 5.25 *"), 1u);
		EXPECT_EQ(run.errors, "");
	}
}

std::string repeated(std::string_view text, std::size_t times)
{
	std::string out;
	for (std::size_t i = 0; i < times; ++i)
		out += text;
	return out;
}

// Input that could go on for ever: a head, a piece repeated for as long as
// the test feeds it, and a tail once it stops.
struct Endless {
	const char *name;
	std::string head;
	std::string piece;
	std::size_t passes_per_piece;  // whole passes each piece answers
	std::size_t megabytes;         // of pieces, unless time runs out first
	std::string tail;
	std::size_t notices;
	std::size_t results;  // beside those of the pieces
};

void PrintTo(const Endless &input, std::ostream *out) { *out << input.name; }

const std::size_t kib = 1024, mib = 1024 * kib;

const Endless endless_inputs[] = {
	{"PassesWithNoLineBreak", "", repeated("1.050 1.010 y ", 1024), 1024, 4,
	 "", 0, 0},
	{"NulBytes", "", std::string(64 * kib, '\0'), 0, 24, "", 1, 0},
	{"LineOfLetters", "", std::string(64 * kib, 'x'), 0, 24,
	 "\n1.050 1.010 n", 1, 1},
	{"EntryOfEndlessDigits", "1.05", std::string(64 * kib, '0'), 0, 24,
	 " 1.010 n", 0, 1},
	{"ExponentOfEndlessDigits", "1.05e+", std::string(64 * kib, '0'), 0, 24,
	 " 1.010 n", 0, 1},
};

// AddressSanitizer holds freed memory back to catch late use of it; a
// small hold keeps a sanitized program's peak memory its own.
void limit_sanitizer_quarantine()
{
#ifdef __SANITIZE_ADDRESS__
	const char *options = std::getenv("ASAN_OPTIONS");
	std::string limited = options ? options : "";
	setenv("ASAN_OPTIONS", (limited + ":quarantine_size_mb=1").c_str(), 1);
#endif
}

class EndlessInput : public testing::TestWithParam<Endless> {};

TEST_P(EndlessInput, IsReadInFixedMemory)
{
	using namespace std::chrono_literals;
	using Clock = FedProgram::Clock;
	const Endless &c = GetParam();
	limit_sanitizer_quarantine();
	FedProgram run(program(texts::abvcalc),
		       {texts::not_a_number, "* 5.25 *"});
	ASSERT_TRUE(run.feed(c.head, Clock::now() + 10s));
	// Once the program has read a megabyte, its memory must not grow
	// while it reads on: two megabytes at least, however long an emulator
	// on a busy machine takes for them, and more while time allows.
	auto enough_time = Clock::now() + 10s, at_most = Clock::now() + 120s;
	auto may_stop = [&](std::size_t fed) {
		auto now = Clock::now();
		return now >= at_most || (now >= enough_time && fed >= 2 * mib);
	};
	std::size_t fed = 0, pieces = 0;
	long early_kib = -1;
	while (fed < c.megabytes * mib && !may_stop(fed)) {
		ASSERT_TRUE(run.feed(c.piece, Clock::now() + 10s));
		fed += c.piece.size();
		++pieces;
		if (early_kib < 0 && fed >= mib)
			early_kib = run.peak_kib();
	}
	long late_kib = run.peak_kib();
	ASSERT_GE(fed, 2 * mib) << "fed too slowly to tell";
	ASSERT_GT(early_kib, 0);
	EXPECT_LT(late_kib - early_kib, 1024)
		<< early_kib << " KiB after 1 MiB, " << late_kib
		<< " KiB after " << fed / mib << " MiB";
	// Every pass fed is answered while the input stays open.
	std::size_t passes = pieces * c.passes_per_piece;
	EXPECT_TRUE(run.wait_for(1, passes, Clock::now() + 10s))
		<< run.seen(1) << " of " << passes << " passes answered";

	ASSERT_TRUE(run.feed(c.tail, Clock::now() + 10s));
	int status = run.finish(Clock::now() + 20s);
	ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
	EXPECT_EQ(WEXITSTATUS(status), 0);
	EXPECT_EQ(run.seen(0), c.notices);
	EXPECT_EQ(run.seen(1), passes + c.results);
	EXPECT_TRUE(run.output_tail().ends_with(texts::date + "\n"));
	EXPECT_EQ(run.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(HostileInput, EndlessInput,
			 testing::ValuesIn(endless_inputs),
			 [](const testing::TestParamInfo<Endless> &each) {
				 return std::string(each.param.name);
			 });

TEST(HostileInput, TenThousandNumbersOnOneLine)
{
	std::string input;
	for (int pass = 0; pass < 5000; ++pass)
		input += "1.050 1.010 y ";
	input += "1.060 1.015 n";
	PipeRun run = run_piped(program(texts::abvcalc), input);
	expect_exit(run, 0);
	EXPECT_EQ(count(run.output, "* 5.25 *"), 5000u);
	EXPECT_EQ(count(run.output, "* 5.91 *"), 1u);
	EXPECT_EQ(count(run.output, texts::date), 1u);
}

// Standard input is read 8 KiB at a time: wherever a refill falls inside
// an entry, the entry reads as it would anywhere else.
TEST(HostileInput, EntryAcrossTheEdgeOfTheReadBuffer)
{
	const std::string entries = "-1.5e-1 1 n";
	const std::string plain =
		run_piped(program(texts::abvcalc), entries).output;
	for (std::size_t at = 0; at < 7; ++at) {
		SCOPED_TRACE("refill after character " + std::to_string(at));
		PipeRun run = run_piped(program(texts::abvcalc),
					std::string(8191 - at, ' ') + entries);
		expect_exit(run, 0);
		EXPECT_EQ(run.output, plain);
	}
}

TEST(HostileInput, ClosedStandardOutputIsAWriteError)
{
	PipeRun run = run_piped(program(texts::abvcalc), "1.050 1.010 n",
				Output::closed);
	expect_exit(run, 1);
	EXPECT_EQ(run.errors, "abvcalc: write error: Bad file descriptor\n");
}

TEST(HostileInput, UnreadableInputIsAReadError)
{
	struct Case {
		const char *name;
		Input from;
		const char *reason;
	} cases[] = {
		{"a folder", Input::directory, "Is a directory"},
		{"write-only, as nohup leaves it", Input::write_only,
		 "Bad file descriptor"},
		{"closed", Input::closed, "Bad file descriptor"},
	};
	for (const Case &c : cases) {
		PipeRun run = run_piped(program(texts::abvcalc), "",
					Output::captured, c.from);
		expect_exit(run, 1);
		EXPECT_EQ(run.errors, std::string("abvcalc: read error: ") +
					      c.reason + "\n")
			<< c.name;
		// The dialogue so far is out; no closing block follows.
		EXPECT_TRUE(run.output.ends_with(texts::abvcalc.prompts[0]))
			<< c.name << ":\n"
			<< run.output;
	}
}

// Feeds passes without end until the program ends; its wait status, or
// -1 if it is still running at the deadline.
int feed_until_ended(const PipedProgram &child,
		     std::chrono::steady_clock::time_point deadline)
{
	const std::string passes = "1.050 1.010 y 1.050 1.010 y\n";
	int status = -1;
	while (waitpid(child.pid, &status, WNOHANG) == 0) {
		if (std::chrono::steady_clock::now() >= deadline) {
			kill(child.pid, SIGKILL);
			waitpid(child.pid, nullptr, 0);
			return -1;
		}
		if (write(child.input, passes.data(), passes.size()) < 0)
			usleep(1000);  // the pipe is full: let it read
	}
	return status;
}

std::string read_all(int fd)
{
	std::string text;
	char chunk[4096];
	ssize_t n;
	while ((n = read(fd, chunk, sizeof chunk)) > 0)
		text.append(chunk, static_cast<std::size_t>(n));
	return text;
}

// Output that can never go out must not keep an endless input going: the
// program ends within a second.
TEST(HostileInput, WriteErrorEndsEndlessInput)
{
	struct Case {
		const char *name;
		Output output;
		const char *reason;
	} cases[] = {
		{"a full disk", Output::full, "No space left on device"},
		{"the reader gone, SIGPIPE ignored",
		 Output::reader_quits_unsignalled, "Broken pipe"},
	};
	for (const Case &c : cases) {
		PipedProgram child =
			start_piped(program(texts::abvcalc), c.output);
		if (child.output >= 0)
			close(child.output);
		int status = feed_until_ended(child,
					      std::chrono::steady_clock::now() +
						      std::chrono::seconds(1));
		close(child.input);
		std::string errors = read_all(child.errors);
		close(child.errors);
		ASSERT_TRUE(WIFEXITED(status))
			<< c.name << ": wait status " << status;
		EXPECT_EQ(WEXITSTATUS(status), 1) << c.name;
		EXPECT_EQ(errors, std::string("abvcalc: write error: ") +
					  c.reason + "\n")
			<< c.name;
	}
}

TEST(HostileInput, ReaderThatQuitsEndsTheProgramQuietly)
{
	std::string input;
	for (int pass = 0; pass < 1000; ++pass)
		input += "1.050 1.010 y ";
	PipeRun run =
		run_piped(program(texts::abvcalc), input, Output::reader_quits);
	ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
	EXPECT_EQ(WTERMSIG(run.status), SIGPIPE);
	EXPECT_EQ(run.errors, "");
}

TEST(HostileInput, EndOfInputAtEveryPrompt)
{
	for (const ProgramTexts *texts_of : texts::all) {
		const std::vector<std::string> &entries =
			texts_of->example_entries;
		std::string input;
		for (std::size_t given = 0; given < entries.size(); ++given) {
			SCOPED_TRACE(texts_of->name + " after " +
				     std::to_string(given) + " entries");
			PipeRun run = run_piped(program(*texts_of), input);
			expect_exit(run, 0);
			// The last line of the prompt, then the closing block.
			std::string prompt = texts_of->prompts[given];
			std::string ending =
				prompt.substr(prompt.rfind('\n') + 1) + "\n" +
				texts::closing_text(*texts_of);
			EXPECT_TRUE(run.output.ends_with(ending)) << run.output;
			EXPECT_FALSE(
				shows_result(*texts_of, rows_of(run.output)))
				<< run.output;
			input += entries[given] + " ";
		}
	}
}

}  // namespace
