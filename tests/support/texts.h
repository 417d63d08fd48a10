// What the calculators write, as a brewer reads it: the one place the tests
// take the programs' texts from, so that a changed text changes here only.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ProgramTexts {
	std::string name;
	std::vector<std::string> opening;  // the lines between the empty rows
	// Each entry's prompt as written; a line break splits one over two
	// rows.
	std::vector<std::string> prompts;
	std::string title;  // the first line of the closing block
	// The prompt with an empty row above it; -1 for none.
	int empty_row_above = -1;
	// The rows of a result, from the one below the last entry to the one
	// above the question's empty row, with "{}" for each figure.
	std::vector<std::string> results = {};
	// One pass as a brewer types it, and the figures it shows.
	std::vector<std::string> example_entries = {};
	std::vector<std::string> example_figures = {};
	// The example pass with each notice the program gives met on the
	// way, one entry a row.
	std::string with_every_notice = "";
	// Entries that fault, each with the word it is reported by.
	std::vector<std::pair<std::string, std::string>> faults = {};
};

namespace texts {

inline const std::string question =
	"   Would you like to do another (y or n)? ";
inline const std::string not_a_number = "   Please enter a number.";
inline const std::string out_of_range = "   That number is out of range.";
inline const std::string refused_boil_time =
	"   The boil time must be 15, 30, 45 or 60 minutes.";
inline const std::string credit = " Free calculators for extract brewers";
inline const std::string date = " March 1995";
// Windows only, where a window would close with the program.
inline const std::string close_window = "Press any key to close this window.";

inline const ProgramTexts abvcalc = {
	"abvcalc",
	{"      The Quillbarrow's Beer Calculator computes alcohol percent by",
	 "      volume and weight using starting and final specific "
	 "gravities."},
	{"   Enter the starting specific gravity: ",
	 "      Enter the final specific gravity: "},
	" Quillbarrow's Beer Alcohol calculator",
	-1,
	{"", "   Your beer has * {} * percent alcohol by volume ", "",
	 "   Your beer has * {} * percent alcohol by weight"},
	{"1.050", "1.010"},
	{"5.25", "4.20"},
	"x\n1e39\n1.050\n1.010\n",
	{{"3e38 0", "Overflow"}},
};

inline const ProgramTexts fgcalc = {
	"fgcalc",
	{"   The Quillbarrow's Beer Calculator II computes final gravity "
	 "needed",
	 "   to produce a specified alcohol content (by volume)."},
	{"   Enter the starting specific gravity: ",
	 "      Enter alcohol percent content by \n"
	 "                 volume you would like: "},
	" Quillbarrow's Beer Alcohol Calculator II",
	-1,
	{"", "   The final gravity reading to have {}% alcohol by volume", "",
	 "   in your beer is * {} * "},
	{"1.050", "5"},
	{"5.00", "1.012"},
	"x\n1e39\n1.050\n5\n",
	{{"3.4e38 -1e38", "Overflow"}, {"-3.4e38 3e38", "Overflow"}},
};

inline const ProgramTexts ibucalc = {
	"ibucalc",
	{"      The Quillbarrow's Beer Calculator computes IBUs",
	 "      based on 2 Lbs/Gallon extract/boil water density",
	 "      (For example 4 Lbs extract in 2 Gallons water)"},
	{"       Enter the total water volume in Gallons: ",
	 "        Enter the weight of hopps used (in oz): ",
	 "                   Enter the Hopp Alpha rating: ",
	 "  Enter the Boil Time in minutes (15,30,45,60): "},
	" Quillbarrow's Beer IBU calculator",
	3,
	{"", "       Your IBU is * {} * if you boil {} oz",
	 "       of alpha {} hopps for {} minutes."},
	{"5", "1", "5", "60"},
	{"20.15", "1.00", "5.00", "60.00"},
	"x\n1e39\n5\n1\n5\n50\n60\n",
	{{"0 1 5 60", "Divide by 0"}, {"0 0 5 60", "Domain"}},
};

inline const ProgramTexts hopweight = {
	"hopweight",
	{"      The Quillbarrow's Beer Calculator computes Hopp Weight",
	 "      based on 2 Lbs/Gallon extract/boil water density",
	 "      (For example 4 Lbs extract in 2 Gallons water)"},
	{"                       Enter the desired IBU: ",
	 "     Enter the total water volume in Gallons: ",
	 "                 Enter the Hopp Alpha rating: ",
	 "Enter the Boil Time in minutes (15,30,45,60): "},
	" Quillbarrow's Beer Hopp weight calculator",
	3,
	{"", "  Your must use * {} * ounces of hopps alpha rating {}",
	 "  and boil for {} minutes to get an IBU rating of {}."},
	{"20", "5", "5", "60"},
	{"0.99", "5.00", "60.00", "20.0"},
	"x\n1e39\n20\n5\n5\n50\n60\n",
	{{"20 5 0 60", "Divide by 0"}, {"0 5 0 60", "Domain"}},
};

inline const ProgramTexts *const all[] = {&abvcalc, &fgcalc, &ibucalc,
					  &hopweight};

// The row of the table for the program named; nullptr for none.
inline const ProgramTexts *of(std::string_view name)
{
	for (const ProgramTexts *program : all)
		if (program->name == name)
			return program;
	return nullptr;
}

// The opening block as written: two empty lines, then the opening lines.
inline std::string opening_text(const ProgramTexts &program)
{
	std::string text = "\n\n";
	for (const std::string &line : program.opening)
		text += line + "\n";
	return text;
}

// The closing block as written.
inline std::string closing_text(const ProgramTexts &program)
{
	return " \n\n" + program.title + "\n" + credit + "\n" + date + "\n";
}

// The two lines on standard error when a calculation faults.
inline std::string fault_lines(std::string_view word)
{
	return "Floating point error: " + std::string(word) +
	       ".\nAbnormal program termination\n";
}

}  // namespace texts
