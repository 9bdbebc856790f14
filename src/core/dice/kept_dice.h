// The odds of one dice factor with rules (core/dice/dice_expression.h): one die
// with its reroll and explode rules, then the dice kept, counted or summed.
// Internal to the odds.
//
// Keeping and dropping count over faces, never over sequences of dice: the
// faces are taken one after another from one end, and a state is how many
// dice show a face already taken, with the sum of those that count. When few
// dice are kept (1000d6kh10) the faces go from the highest and the state
// carries the kept sum; when few are dropped (100d100dl1) they go from the
// lowest, the state is a single number while only dropped dice are placed,
// and the dice still to come (all kept, all above the face) are added as
// powers of the distribution above it. Both take time polynomial in the
// count, the faces and the kept dice.
//
// While every count of sequences fits 53 bits, the faces carry whole-number
// weights and the arithmetic is exact: each probability is one division
// away from the truth.
#pragma once

#include <cstdint>

#include "core/dice/dice_expression.h"
#include "core/dice/distribution.h"

namespace korvath::odds {

// The faces of one die: whole-number weights summing to `total` when
// `counts`, else probabilities (total 1) within relative * p + absolute.
struct DieFaces {
  Dist faces;  // increasing values, each once
  double total = 1;
  bool counts = false;
};

// One die of the factor, after its reroll and explode rules.
DieFaces DieOf(const DiceRoll& dice, Work& work);

// The value of a dice factor that does not fail: its dice summed, kept or
// counted as its rules say. `dice.count` is at least 1.
Dist DiceRuleValue(const DiceRoll& dice, Work& work);

// The sum of the `kept` highest of `count` dice (0 <= kept < count), by the
// cheaper way, or by the one named (for checking one against the other).
enum class KeepWay { kCheaper, kFromTop, kFromBottom };
Dist KeepHighest(const DieFaces& die, int64_t count, int64_t kept, Work& work,
                 KeepWay way = KeepWay::kCheaper);

}  // namespace korvath::odds
