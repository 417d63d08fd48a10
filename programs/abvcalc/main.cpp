/*
 * Hands the arguments to answer_command_line before the abvcalc dialogue starts.
 */
#include "abvcalc.h"

#include "command_line.h"

int main(int argc, char **argv)
{
	answer_command_line("abvcalc", argc, argv);
	run_dialogue(abvcalc);
}
