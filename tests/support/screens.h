// Rows every run of a calculator shows, for building expected screens.
#pragma once

#include <string>

#include "terminal_session.h"

// The top of every pass: two empty rows, the opening lines, two empty rows.
inline Rows opening_rows(const std::string &program)
{
	Rows lines;
	if (program == "abvcalc")
		lines = {"      The Quillbarrow's Beer Calculator computes alcohol percent by",
			 "      volume and weight using starting and final specific gravities."};
	else if (program == "fgcalc")
		lines = {"   The Quillbarrow's Beer Calculator II computes final gravity needed",
			 "   to produce a specified alcohol content (by volume)."};
	else
		lines = {program == "ibucalc"
				 ? "      The Quillbarrow's Beer Calculator computes IBUs"
				 : "      The Quillbarrow's Beer Calculator computes Hopp Weight",
			 "      based on 2 Lbs/Gallon extract/boil water density",
			 "      (For example 4 Lbs extract in 2 Gallons water)"};
	Rows rows = {"", ""};
	rows.insert(rows.end(), lines.begin(), lines.end());
	rows.insert(rows.end(), {"", ""});
	return rows;
}

// The end of every run: a row with one space, an empty row, the title,
// the credit line and the date line.
inline Rows closing_rows(const std::string &title)
{
	return {" ", "", title, " Free calculators for extract brewers",
		" March 1995"};
}

inline Rows operator+(Rows top, const Rows &rest)
{
	top.insert(top.end(), rest.begin(), rest.end());
	return top;
}
