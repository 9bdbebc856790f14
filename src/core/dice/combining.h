// Combining independent distributions: a step of a term's arithmetic (a
// product or quotient of two uncertain values) and the sum of two terms.
// Internal to the odds.
#pragma once

#include <cstdint>

#include "dice/distribution.h"
#include "dice/notation.h"

namespace korvath::odds {

// One step of a term's arithmetic, as the evaluator takes it, with a failure
// as 0.
inline int64_t Step(int64_t acc, bool divide, int64_t value) {
  using namespace dice_notation;
  if (divide) return value == 0 ? 0 : DivideRounded(acc, value);
  if (acc == 0 || value > kInt32Max || acc * value > kInt32Max) return 0;
  return acc * value;
}

// acc (op) value for independent acc and value, each step as the evaluator
// takes it.
Dist Combine(const Dist& acc, bool divide, const Dist& value, Work& work);

// The distribution of a + b for independent a and b: summed directly or
// through transforms, whichever is less work.
Dist Convolve(const Dist& a, const Dist& b, Work& work);

}  // namespace korvath::odds
