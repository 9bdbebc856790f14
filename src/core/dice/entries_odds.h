// The odds of the rules over several sub-codes ("{...}kh2", "max(...)",
// "min(...)", "{...}>=T" and a check "(...)>=T"), and of dice whose faces are
// written out or limited ("4dF", "d{0,1,1,2}", "4d6min3"). Internal to the
// odds.
//
// Keeping among sub-codes counts over values, never over sequences: for each
// value t that may be the lowest kept one, the entries are taken one after
// another, and a state is how many lie above t (fewer than those kept), how
// many at t, and the sum of those above. For "max" the states hold no sums at
// all, so that "{20d6,20d8}kh1" takes a few hundred steps.
//
// The error bounds: the chances of the result are sums of products of the
// entries' chances, one chance or one tail of each entry in each product. A
// relative error of each entry's chances moves every product by at most the
// sum of them, relative to it; an absolute error of an entry's chances moves
// the chance of any set of results by at most the sum of those errors over
// all of its values. The rounding of the sums and products adds a unit for
// each step along the longest chain of them. While every entry is counted and
// the product of their numbers of ways is small, the arithmetic is exact.
#pragma once

#include <cstdint>
#include <vector>

#include "core/dice/dice_expression.h"
#include "core/dice/distribution.h"
#include "core/dice/kept_dice.h"

namespace korvath::odds {

// The sum of the `kept` highest of independent values (0 < kept < their number).
Dist KeepHighestEntries(const std::vector<const Dist*>& entries, int64_t kept, Work& work);

// How many of independent values hold the condition.
Dist CountEntries(const std::vector<const Dist*>& entries, const DiceCondition& condition, Work& work);

// The sum of the `kept` highest of `count` dice of `die` (0 <= kept <
// count): KeepHighest, but for faces far apart ("d{1073741824,-7}"), whose
// sums KeepHighest would hold in an array over every value between, counted
// as entries over the values that occur.
Dist KeepHighestShaped(const DieFaces& die, int64_t count, int64_t kept, Work& work);

// One die with faces written out ("dF", "d{...}") or limits ("min3", "max5"):
// the faces as DieOf gives them, each within the limits.
DieFaces ShapedDie(const DiceRoll& dice, Work& work);

}  // namespace korvath::odds
