// The programs' texts wherever the documents copy them. A screen shown in
// the README, in docs/ or in a manual page carries a note that names its
// program and what was typed into it:
//
//   <!-- abvcalc screen, typed: 1.050 | 1.010 | n -->     (Markdown)
//   .\" abvcalc screen, typed: 1.050 | 1.010 | n           (man(7))
//
// right before the block. The test types that into the program in a
// terminal and expects the block's rows, one after the other, on the
// screen then, without the spaces at the rows' ends. A text quoted in the
// prose (in double quotes in the README, between \(lq and \(rq in a manual
// page) must be one that the programs print.
#include "programs.h"
#include "screens.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = SOURCE_DIR;

// A block of rows as a document shows it, and the note before it.
struct Block {
	fs::path file;
	std::size_t first;  // the index of its first row's line
	std::string note;
	Rows rows;
	std::string where(std::size_t row = 0) const;
};

std::vector<std::string> lines_of(const fs::path &path)
{
	std::ifstream file(path);
	std::vector<std::string> lines;
	for (std::string line; std::getline(file, line);)
		lines.push_back(line);
	return lines;
}

// file:line, for the line at index.
std::string where(const fs::path &file, std::size_t index)
{
	return fs::relative(file, source_dir).string() + ":" +
	       std::to_string(index + 1);
}

std::string Block::where(std::size_t row) const
{
	return ::where(file, first + row);
}

std::string between(const std::string &text, std::string_view open,
		    std::string_view close)
{
	if (!text.starts_with(open) || !text.ends_with(close) ||
	    text.size() < open.size() + close.size())
		return "";
	return text.substr(open.size(),
			   text.size() - open.size() - close.size());
}

std::string trimmed_start(const std::string &line)
{
	std::size_t text = line.find_first_not_of(' ');
	return text == std::string::npos ? "" : line.substr(text);
}

// A line that opens or closes a code block, in a list item too.
bool is_fence(const std::string &line)
{
	std::size_t text = line.find_first_not_of(' ');
	return text != std::string::npos && line.compare(text, 3, "```") == 0;
}

std::vector<Block> markdown_blocks(const fs::path &file)
{
	std::vector<std::string> lines = lines_of(file);
	std::vector<Block> blocks;
	for (std::size_t i = 0; i < lines.size(); ++i) {
		if (!is_fence(lines[i]))
			continue;
		Block block{file, i + 1, "", {}};
		if (i > 0)
			block.note = between(trimmed_start(lines[i - 1]),
					     "<!-- ", " -->");
		for (++i; i < lines.size() && !is_fence(lines[i]); ++i)
			block.rows.push_back(lines[i]);
		blocks.push_back(block);
	}
	return blocks;
}

// A line of man(7) as it reads, for the escapes the pages use.
std::string unescaped(std::string line)
{
	static const std::pair<std::string_view, std::string_view> escapes[] = {
		{"\\(aq", "'"}, {"\\(lq", "\""}, {"\\(rq", "\""},
		{"\\-", "-"},   {"\\&", ""},     {"\\e", "\\"},
	};
	for (auto [escape, text] : escapes)
		for (std::size_t at = line.find(escape);
		     at != std::string::npos;
		     at = line.find(escape, at + text.size()))
			line.replace(at, escape.size(), text);
	return line;
}

std::vector<Block> manual_blocks(const fs::path &file)
{
	std::vector<std::string> lines = lines_of(file);
	std::vector<Block> blocks;
	for (std::size_t i = 0; i < lines.size(); ++i) {
		if (lines[i] != ".EX")
			continue;
		Block block{file, i + 1, "", {}};
		if (i > 0 && lines[i - 1].starts_with(".\\\" "))
			block.note = lines[i - 1].substr(4);
		for (++i; i < lines.size() && lines[i] != ".EE"; ++i)
			block.rows.push_back(unescaped(lines[i]));
		blocks.push_back(block);
	}
	return blocks;
}

std::vector<fs::path> markdown_files()
{
	std::vector<fs::path> files = {source_dir / "README.md"};
	std::error_code no_folder;
	for (const auto &entry :
	     fs::directory_iterator(source_dir / "docs", no_folder))
		if (entry.path().extension() == ".md")
			files.push_back(entry.path());
	return files;
}

std::vector<fs::path> manual_pages()
{
	std::vector<fs::path> pages;
	for (const ProgramTexts *texts : texts::all)
		pages.push_back(fs::path(MANUAL_DIR) / (texts->name + ".1"));
	return pages;
}

std::string trimmed_end(std::string row)
{
	row.erase(row.find_last_not_of(' ') + 1);
	return row;
}

// What a note says: the program, and each row or key typed in turn.
struct Typing {
	std::string program;
	std::vector<std::string> typed;
};

std::optional<Typing> typing(const std::string &note)
{
	const std::string_view mark = " screen, typed: ";
	std::size_t at = note.find(mark);
	if (at == std::string::npos)
		return std::nullopt;
	Typing typing{note.substr(0, at), {}};
	std::string rest = note.substr(at + mark.size());
	for (std::size_t start = 0;;) {
		std::size_t end = rest.find(" | ", start);
		typing.typed.push_back(rest.substr(start, end - start));
		if (end == std::string::npos)
			break;
		start = end + 3;
	}
	return typing;
}

bool is_program(const std::string &name)
{
	for (const ProgramTexts *texts : texts::all)
		if (texts->name == name)
			return true;
	return false;
}

// The screen's rows down to the last that holds anything, as a document
// shows them.
Rows as_documented(const Rows &screen)
{
	Rows rows;
	for (const std::string &row : screen)
		rows.push_back(trimmed_end(row));
	while (!rows.empty() && rows.back().empty())
		rows.pop_back();
	return rows;
}

Rows documented_rows(const Block &block)
{
	Rows rows;
	for (const std::string &row : block.rows)
		rows.push_back(trimmed_end(row));
	return rows;
}

// How many of the block's rows the screen shows from its row offset on.
std::size_t rows_alike(const Rows &screen, const Rows &block,
		       std::size_t offset)
{
	std::size_t alike = 0;
	for (std::size_t i = 0; i < block.size(); ++i)
		alike += offset + i < screen.size() &&
			 screen[offset + i] == block[i];
	return alike;
}

// The row of the screen where the block fits best.
std::size_t best_offset(const Rows &screen, const Rows &block)
{
	std::size_t best = 0;
	for (std::size_t offset = 1; offset + block.size() <= screen.size();
	     ++offset)
		if (rows_alike(screen, block, offset) >
		    rows_alike(screen, block, best))
			best = offset;
	return best;
}

bool shows_rows(const Rows &screen, const Rows &block)
{
	return rows_alike(screen, block, best_offset(screen, block)) ==
	       block.size();
}

bool in_single_keys(const TerminalSession &session)
{
	return !(session.current_mode().c_lflag & ICANON);
}

// The last row that holds anything is a prompt: it ends in a colon and the
// space written after it.
bool prompt_at_bottom(const Rows &screen)
{
	for (auto row = screen.rbegin(); row != screen.rend(); ++row)
		if (!trimmed_end(*row).empty())
			return row->ends_with(": ");
	return false;
}

// Types what the note says, a row with Enter at a number prompt and a key
// alone at the question, each once the program has taken what came before
// and waits for it; ended tells whether the last was a key that ends the
// run.
void type_into(TerminalSession &session, const Typing &typing, bool &ended)
{
	for (const std::string &text : typing.typed) {
		ASSERT_TRUE(session.wait_until([&](const Rows &screen) {
			return in_single_keys(session) ||
			       prompt_at_bottom(screen);
		})) << "a prompt or the question for "
		    << text;
		ASSERT_TRUE(session.wait_asleep_with_input_read())
			<< "a wait before " << text;
		// Asleep, it may still be taking the mode for the key.
		ASSERT_TRUE(session.wait_until([&](const Rows &screen) {
			return in_single_keys(session) ||
			       prompt_at_bottom(screen);
		})) << "a prompt or the question for "
		    << text;
		bool at_question = in_single_keys(session);
		std::size_t before = session.terminal_output().size();
		session.type(at_question ? text : text + "\r");
		ended = at_question && text != "y" && text != "Y";
		// The echo, of the terminal or of the key's reader, shows that
		// the text has arrived.
		ASSERT_TRUE(session.wait_until([&](const Rows &) {
			return session.terminal_output().size() > before;
		})) << "the echo of "
		    << text;
	}
}

// Each row where the block and the screen differ, where it fits best.
void report_differences(const Block &block, const std::string &program,
			const Rows &screen)
{
	Rows shown = as_documented(screen);
	Rows rows = documented_rows(block);
	std::size_t offset = best_offset(shown, rows);
	std::string differences;
	for (std::size_t i = 0; i < rows.size(); ++i) {
		std::string there =
			offset + i < shown.size() ? shown[offset + i] : "";
		if (there != rows[i])
			differences += block.where(i) + ": shows \"" + rows[i] +
				       "\" where " + program + " shows \"" +
				       there + "\"\n";
	}
	ADD_FAILURE() << "the " << program << " screen at " << block.where()
		      << " is not what " << program << " shows:\n"
		      << differences << "the screen:\n"
		      << show(screen);
}

void check_screen(const Block &block, const Typing &typing)
{
	SCOPED_TRACE(block.where());
	TerminalSession session(program(typing.program));
	bool ended = false;
	ASSERT_NO_FATAL_FAILURE(type_into(session, typing, ended));
	if (ended)
		EXPECT_NE(session.wait_exit(), -1) << "the end of the run";
	else
		ASSERT_TRUE(session.wait_asleep_with_input_read());
	Rows rows = documented_rows(block);
	// The program has written all it will; what is left is rendering.
	if (!session.wait_until(
		    [&](const Rows &screen) {
			    return shows_rows(as_documented(screen), rows);
		    },
		    std::chrono::milliseconds(2000)))
		report_differences(block, typing.program, session.screen());
}

// Checks every block with a note and counts them.
int check_screens(const std::vector<Block> &blocks)
{
	int screens = 0;
	for (const Block &block : blocks) {
		if (block.note.empty())
			continue;
		std::optional<Typing> note = typing(block.note);
		if (!note || !is_program(note->program)) {
			ADD_FAILURE()
				<< block.where() << ": the note \""
				<< block.note << "\" names no program's screen";
			continue;
		}
		check_screen(block, *note);
		++screens;
	}
	return screens;
}

TEST(DocumentedScreens, AreWhatTheProgramsShow)
{
	for (const fs::path &file : markdown_files())
		check_screens(markdown_blocks(file));
}

TEST(DocumentedScreens, OfEachManualPageAreWhatItsProgramShows)
{
	for (const fs::path &page : manual_pages()) {
		int screens = check_screens(manual_blocks(page));
		EXPECT_GE(screens, 1) << page << " shows no screen";
	}
}

// What each program prints through pipes, on a pass that meets every
// notice, and on the entries that fault.
struct Printed {
	std::string output;  // standard output
	std::string all;     // standard output and error
};

const std::map<std::string, Printed> &printed()
{
	static const std::map<std::string, Printed> printed = [] {
		std::vector<std::pair<std::string, std::string>> runs;
		for (const ProgramTexts *program : texts::all) {
			runs.emplace_back(program->name,
					  program->with_every_notice + "n\n");
			for (const auto &[entries, word] : program->faults)
				runs.emplace_back(program->name,
						  entries + "\n");
		}
		std::map<std::string, Printed> texts;
		for (const auto &[name, input] : runs) {
			PipeRun run = run_piped(program(name), input);
			texts[name].output += run.output;
			texts[name].all += run.output + run.errors;
		}
		return texts;
	}();
	return printed;
}

bool printed_by_any(const std::string &text)
{
	for (const auto &[name, texts] : printed())
		if (texts.all.find(text) != std::string::npos)
			return true;
	return false;
}

// True when a program writes text on its screen.
bool printed_on_screen(const std::string &text)
{
	for (const auto &[name, texts] : printed())
		if (texts.output.find(text) != std::string::npos)
			return true;
	return false;
}

// A row as the programs print it: without what was typed after its
// prompt or question.
std::string printed_part(const std::string &row)
{
	std::string text = trimmed_end(row);
	for (std::string_view end : {": ", "? "})
		if (std::size_t at = text.rfind(end); at != std::string::npos)
			text.erase(at + 2);
	text.erase(0, text.find_first_not_of(' '));
	return text;
}

// A block without a note that shows rows the programs print is a screen
// that nothing checks.
TEST(DocumentedScreens, EachSaysWhatWasTypedIntoIt)
{
	std::vector<Block> blocks;
	for (const fs::path &file : markdown_files())
		for (const Block &block : markdown_blocks(file))
			blocks.push_back(block);
	for (const fs::path &page : manual_pages())
		for (const Block &block : manual_blocks(page))
			blocks.push_back(block);
	for (const Block &block : blocks) {
		if (!block.note.empty())
			continue;
		for (std::size_t row = 0; row < block.rows.size(); ++row) {
			std::string text = printed_part(block.rows[row]);
			if (text.size() >= 12 && printed_on_screen(text)) {
				ADD_FAILURE()
					<< block.where(row)
					<< ": shows a program's row (\"" << text
					<< "\") in a block without a "
					   "note of what was typed";
				break;
			}
		}
	}
}

// A double-quoted text of the prose and the line where it begins.
struct Quote {
	std::size_t line;
	std::string text;
};

// The double-quoted texts of a Markdown file, outside code blocks and code
// spans; a quote may go on over a line break.
std::vector<Quote> markdown_quotes(const std::vector<std::string> &lines)
{
	std::string prose;
	std::vector<std::size_t> line_of;  // of each character of prose
	bool in_block = false;
	for (std::size_t i = 0; i < lines.size(); ++i) {
		if (is_fence(lines[i]))
			in_block = !in_block;
		if (in_block || is_fence(lines[i]))
			continue;
		// A line goes on from the last after one space.
		std::string line = lines[i].substr(std::min(
			lines[i].find_first_not_of(' '), lines[i].size()));
		bool in_code = false;
		for (char c : line + " ") {
			if (c == '`')
				in_code = !in_code;
			else if (!in_code) {
				prose += c;
				line_of.push_back(i);
			}
		}
	}
	std::vector<Quote> quotes;
	for (std::size_t open = prose.find('"'); open != std::string::npos;) {
		std::size_t close = prose.find('"', open + 1);
		if (close == std::string::npos)
			break;
		quotes.push_back({line_of[open],
				  prose.substr(open + 1, close - open - 1)});
		open = prose.find('"', close + 1);
	}
	return quotes;
}

TEST(QuotedTexts, InTheReadmeAreWhatTheProgramsPrint)
{
	fs::path readme = source_dir / "README.md";
	for (const Quote &quote : markdown_quotes(lines_of(readme)))
		EXPECT_TRUE(printed_by_any(quote.text))
			<< where(readme, quote.line) << ": quotes \""
			<< quote.text << "\", which no program prints";
}

// The texts of a line of man(7) between \\(lq and \\(rq, as they read.
std::vector<std::string> manual_quotes(const std::string &line)
{
	std::vector<std::string> quotes;
	for (std::size_t open = line.find("\\(lq"); open != std::string::npos;
	     open = line.find("\\(lq", open + 1)) {
		std::size_t close = line.find("\\(rq", open);
		if (close == std::string::npos)
			break;
		std::string quote = line.substr(open + 4, close - open - 4);
		// The macros' own quotes and spaces around it.
		std::size_t first = quote.find_first_not_of(" \"");
		std::size_t last = quote.find_last_not_of(" \"");
		if (first != std::string::npos)
			quotes.push_back(unescaped(
				quote.substr(first, last - first + 1)));
	}
	return quotes;
}

TEST(QuotedTexts, InEachManualPageAreWhatItsProgramPrints)
{
	for (const fs::path &page : manual_pages()) {
		const Printed &texts = printed().at(page.stem().string());
		std::vector<std::string> lines = lines_of(page);
		for (std::size_t i = 0; i < lines.size(); ++i)
			for (const std::string &quote : manual_quotes(lines[i]))
				EXPECT_NE(texts.all.find(quote),
					  std::string::npos)
					<< where(page, i) << ": quotes \""
					<< quote << "\", which "
					<< page.stem().string()
					<< " does not print";
	}
}

}  // namespace
