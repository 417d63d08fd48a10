// Prints the programs' texts from the tests' one table as JSON, for the
// browser tests, which are written in JavaScript.
#include <cstdio>
#include <string>

#include "texts.h"

namespace {

std::string quoted(const std::string &text)
{
	std::string out = "\"";
	for (char c : text) {
		// For a quote or backslash this adds only the escaping backslash; the character itself
		// follows from the else below. A line break is replaced whole by the two characters \n.
		if (c == '"' || c == '\\')
			out += '\\';
		if (c == '\n')
			out += "\\n";
		else
			out += c;
	}
	return out + "\"";
}

std::string list(const std::vector<std::string> &items)
{
	std::string out = "[";
	for (const std::string &item : items)
		out += (out.size() > 1 ? "," : "") + quoted(item);
	return out + "]";
}

}  // namespace

int main()
{
	std::string json = "{\"programs\":{";
	for (const ProgramTexts *program : texts::all) {
		// Tells the first program by its pointer, so the comma goes before each later one and none
		// trails.
		if (program != texts::all[0])
			json += ",";
		json += quoted(program->name) +
			":{\"opening\":" + list(program->opening) +
			",\"prompts\":" + list(program->prompts) +
			",\"title\":" + quoted(program->title) +
			",\"empty_row_above\":" +
			std::to_string(program->empty_row_above) +
			",\"results\":" + list(program->results) +
			",\"example_entries\":" +
			list(program->example_entries) +
			",\"example_figures\":" +
			list(program->example_figures) + "}";
	}
	// The first brace closes the programs object; the texts that follow are its neighbours at the
	// top level.
	json += "},\"question\":" + quoted(texts::question) +
		",\"not_a_number\":" + quoted(texts::not_a_number) +
		",\"refused_boil_time\":" + quoted(texts::refused_boil_time) +
		",\"credit\":" + quoted(texts::credit) +
		",\"date\":" + quoted(texts::date) + ",\"fault_lines\":" +
		quoted(texts::fault_lines("Divide by 0")) + "}\n";
	std::fputs(json.c_str(), stdout);
}
