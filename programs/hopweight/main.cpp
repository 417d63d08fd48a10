/*
 * Hands the arguments to answer_command_line before the hopweight dialogue starts.
 */
#include "hopweight.h"

#include "command_line.h"

int main(int argc, char **argv)
{
	answer_command_line("hopweight", argc, argv);
	run_dialogue(hopweight);
}
