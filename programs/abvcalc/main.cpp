/*
 * Runs the abvcalc dialogue; reaching main's end gives exit status 0.
 */
#include "abvcalc.h"

int main() { run_dialogue(abvcalc); }
