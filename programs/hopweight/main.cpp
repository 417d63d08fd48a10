/*
 * Runs the hopweight dialogue; reaching main's end gives exit status 0.
 */
#include "hopweight.h"

int main() { run_dialogue(hopweight); }
