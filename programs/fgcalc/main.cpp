/*
 * Hands the arguments to answer_command_line before the fgcalc dialogue starts.
 */
#include "fgcalc.h"

#include "command_line.h"

int main(int argc, char **argv)
{
	answer_command_line("fgcalc", argc, argv);
	run_dialogue(fgcalc);
}
