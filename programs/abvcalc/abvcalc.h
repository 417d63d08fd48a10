// abvcalc: alcohol by volume and by weight from two specific gravities.
#pragma once

#include "dialogue.h"

extern const Calculator abvcalc;
