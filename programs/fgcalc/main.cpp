/*
 * Runs the fgcalc dialogue; reaching main's end gives exit status 0.
 */
#include "fgcalc.h"

int main() { run_dialogue(fgcalc); }
