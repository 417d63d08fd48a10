/*
 * Hands the arguments to answer_command_line before the ibucalc dialogue starts.
 */
#include "ibucalc.h"

#include "command_line.h"

int main(int argc, char **argv)
{
	answer_command_line("ibucalc", argc, argv);
	run_dialogue(ibucalc);
}
