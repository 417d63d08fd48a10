// ibucalc: the bitterness a hop addition gives.
#pragma once

#include "dialogue.h"

extern const Calculator ibucalc;
