// The dice-code evaluator: turns a code such as "3d6", "d100" or "2d6*10+5"
// into one whole number, drawing one random number per die.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/random.h"

namespace korvath {

// Evaluates a dice code. Never fails: a code that cannot be read gives 0, and a
// term that fails (division by zero, a value out of range, too many dice) counts
// 0 while the other terms still count.
int32_t RollDiceCode(std::string_view code, Random& random);

}  // namespace korvath
