/*
 * Defines the dice-code evaluator entry point with its declared signature.
 */
#include "dice/dice.h"

namespace korvath {

int32_t RollDiceCode(std::string_view, Random&) { return 0; }

}  // namespace korvath
