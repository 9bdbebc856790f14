// Combining independent distributions: a step of a term's arithmetic (a
// product or quotient of two uncertain values) and the sum of two terms.
// Internal to the odds.
#pragma once

#include <cstdint>

#include "core/dice/dice_expression.h"
#include "core/dice/distribution.h"
#include "core/dice/notation.h"

namespace korvath::odds {

// One step of a term's arithmetic, as the evaluator takes it, with a failure
// as 0. Values may be negative within a sub-code in parentheses.
inline int64_t Step(int64_t acc, bool divide, int64_t value) {
  return DiceStep(acc, divide, value).value_or(0);
}
// The same, noting a failure in `work`.
inline int64_t Step(int64_t acc, bool divide, int64_t value, Work& work,
                    DiceRounding rounding = DiceRounding::kHalfEven) {
  if (const std::optional<int64_t> result = DiceStep(acc, divide, value, rounding)) return *result;
  work.Fail(divide && value == 0 ? DiceFailure::kDivisionByZero : DiceFailure::kOutOfRange);
  return 0;
}

// acc (op) value for independent acc and value, each step as the evaluator
// takes it.
Dist Combine(const Dist& acc, bool divide, const Dist& value, Work& work,
             DiceRounding rounding = DiceRounding::kHalfEven);

// The distribution of a + b for independent a and b: summed directly or
// through transforms, whichever is less work and keeps every sum whose
// chance is in a double's range to a relative bound; or by the way named
// (for checking one against another).
enum class ConvolveWay { kCheaper, kPairs, kTilted };
Dist Convolve(const Dist& a, const Dist& b, Work& work, ConvolveWay way = ConvolveWay::kCheaper);

// The least chance above 0 of a distribution (1 when it has none).
double LeastChance(const Dist& d);

}  // namespace korvath::odds
