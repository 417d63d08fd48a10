/*
 * Runs the ibucalc dialogue; reaching main's end gives exit status 0.
 */
#include "ibucalc.h"

int main() { run_dialogue(ibucalc); }
