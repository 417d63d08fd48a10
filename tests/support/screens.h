// Rows every run of a calculator shows, for building expected screens, and
// rows found on a screen by what they show.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_session.h"
#include "texts.h"

inline Rows operator+(Rows top, const Rows &rest)
{
	top.insert(top.end(), rest.begin(), rest.end());
	return top;
}

// The top of every pass: two empty rows, the opening lines, two empty rows.
inline Rows opening_rows(const ProgramTexts &program)
{
	return Rows{"", ""} + program.opening + Rows{"", ""};
}

// The end of every run: a row with one space, an empty row, the title,
// the credit line and the date line.
inline Rows closing_rows(const ProgramTexts &program)
{
	return {" ", "", program.title, texts::credit, texts::date};
}

// A prompt's rows with the entry echoed after it.
inline Rows prompt_rows(std::string_view prompt, std::string_view entry = "")
{
	Rows rows;
	for (std::size_t start = 0;;) {
		std::size_t end = prompt.find('\n', start);
		if (end == std::string_view::npos) {
			rows.emplace_back(prompt.substr(start));
			break;
		}
		rows.emplace_back(prompt.substr(start, end - start));
		start = end + 1;
	}
	rows.back() += entry;
	return rows;
}

// The rows of the entries typed at each prompt in turn.
inline Rows entry_rows(const ProgramTexts &program,
		       const std::vector<std::string> &entries)
{
	Rows rows;
	for (std::size_t i = 0; i < entries.size(); ++i) {
		if (static_cast<int>(i) == program.empty_row_above)
			rows.emplace_back();
		rows = rows + prompt_rows(program.prompts[i], entries[i]);
	}
	return rows;
}

// A result's rows with its figures in turn.
inline Rows result_rows(const ProgramTexts &program,
			const std::vector<std::string> &figures)
{
	Rows rows;
	std::size_t next = 0;
	for (std::string row : program.results) {
		for (std::size_t at;
		     (at = row.find("{}")) != std::string::npos;)
			row.replace(at, 2, figures.at(next++));
		rows.push_back(row);
	}
	return rows;
}

// Output through a pipe as rows: its lines, without the CR of a CR LF.
inline Rows rows_of(const std::string &output)
{
	Rows rows;
	for (std::size_t start = 0; start < output.size();) {
		std::size_t end =
			std::min(output.find('\n', start), output.size());
		std::string row = output.substr(start, end - start);
		if (row.ends_with('\r'))
			row.pop_back();
		rows.push_back(row);
		start = end + 1;
	}
	return rows;
}

// True if a row reads as one of the program's result rows, whatever its
// figures: it starts as the row's text before its first figure and ends
// as the text after its last.
inline bool shows_result(const ProgramTexts &program, const Rows &screen)
{
	for (const std::string &result : program.results) {
		std::size_t first = result.find("{}");
		if (first == std::string::npos)
			continue;
		std::string_view head(result.data(), first);
		std::string_view tail(result);
		tail.remove_prefix(result.rfind("{}") + 2);
		for (const std::string &row : screen)
			if (row.size() >= head.size() + tail.size() &&
			    row.starts_with(head) && row.ends_with(tail))
				return true;
	}
	return false;
}

// The question's row with the answer shown after it.
inline std::string question_row(std::string_view answer = "")
{
	return texts::question + std::string(answer);
}

// True if any row shows text.
inline bool shows(const Rows &screen, std::string_view text)
{
	for (const std::string &row : screen)
		if (row.find(text) != std::string::npos)
			return true;
	return false;
}

// True when the last row with anything on it ends with text, the blanks
// after each left out: a prompt or the question waiting, with nothing
// typed at it yet.
inline bool waits_at(const Rows &screen, std::string_view text)
{
	text = text.substr(0, text.find_last_not_of(' ') + 1);
	for (auto row = screen.rbegin(); row != screen.rend(); ++row) {
		std::size_t end = row->find_last_not_of(' ');
		if (end != std::string::npos)
			return std::string_view(*row)
				.substr(0, end + 1)
				.ends_with(text);
	}
	return false;
}

// The index of the first row that starts with text; -1 if none does.
inline int row_starting(const Rows &screen, std::string_view text)
{
	for (std::size_t row = 0; row < screen.size(); ++row)
		if (screen[row].starts_with(text))
			return static_cast<int>(row);
	return -1;
}

// Every row that starts with text, top to bottom.
inline Rows rows_starting(const Rows &screen, std::string_view text)
{
	Rows found;
	for (const std::string &row : screen)
		if (row.starts_with(text))
			found.push_back(row);
	return found;
}

// The rows below row, without the empty rows at the bottom.
inline Rows rows_below(const Rows &screen, int row)
{
	Rows below(screen.begin() + row + 1, screen.end());
	while (!below.empty() && below.back().empty())
		below.pop_back();
	return below;
}
