// fgcalc: the final gravity at which a beer reaches a wanted alcohol content.
#pragma once

#include "dialogue.h"

extern const Calculator fgcalc;
