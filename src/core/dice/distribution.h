// The distributions the exact odds are made of, and what making them costs.
// Internal to the odds (dice_odds.cpp and the files it uses): a code's
// computation throws TooManyOutcomes when it passes a limit of dice_odds.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/dice/dice_odds.h"
#include "core/dice/notation.h"

namespace korvath::odds {

inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The most steps of one code's work for the digits of small chances, beside
// kMaxOddsWork: about half a second here.
inline constexpr uint64_t kMaxDigitsWork = kMaxOddsWork;

// Thrown inside the computation when a limit is passed; never leaves the odds.
struct TooManyOutcomes {};

struct Mass {
  int64_t value;
  double p;
};

struct Dist {
  std::vector<Mass> masses;  // increasing values, each once
  // |error of each p| <= relative * p + absolute
  double relative = 0;
  double absolute = 0;
  // The absolute parts of the errors of all the values together are at most
  // this, where that is known to be less than absolute times their number
  // (values too small for a double, counted 0, whose sum is bounded).
  double absoluteSum = std::numeric_limits<double>::infinity();
  // When not empty, each value's own absolute part, one for each mass, in
  // place of `absolute` (which is then at least the largest of them):
  // |error of masses[i].p| <= relative * p + absoluteEach[i]. A step that does
  // not carry them drops them: `absolute` alone still bounds every value.
  std::vector<double> absoluteEach;
  // Not 0 while the chances are counted exactly: every p is a whole count
  // divided by this, near enough that round(p * denominator) is the count
  // (see CountedDenominator). The odds then add up the tails in counts.
  double denominator = 0;
  bool IsPoint() const { return masses.size() == 1; }
  double AbsoluteOf(size_t i) const { return absoluteEach.empty() ? absolute : absoluteEach[i]; }
};

inline Dist Point(int64_t value) {
  Dist point;
  point.masses.push_back({value, 1.0});
  point.denominator = 1;
  return point;
}

// -X for a distribution of X: the values negated, in increasing order again,
// the chances and their bounds as they were.
Dist Negated(const Dist& d);

// The denominator of a combination of two counted distributions (a product
// of their chances, `merged` of them at most added into one value): their
// product, while every count stays recoverable from its chance (the rounding
// of the chances and of adding them stays below a half of one count); 0
// otherwise, or when either is not counted.
inline double CountedDenominator(double a, double b, uint64_t merged) {
  constexpr double kMost = 1125899906842624.0;  // 2^50
  if (a <= 0 || b <= 0) return 0;
  const double product = a * b;
  return product * static_cast<double>(merged + 2) <= kMost ? product : 0;
}

// Work done so far, against kMaxOddsWork, and the values of every
// distribution kept, against kMaxOddsKept; and the first failure of a term
// that any step found possible.
class Work {
 public:
  // The code's term being worked out, from 1; 0 for the sum of the terms.
  void SetTerm(size_t term) { term_ = term; }
  size_t Term() const { return term_; }
  void Fail(DiceFailure::Reason reason) {
    if (!failure_) failure_ = DiceFailure{reason, term_};
  }
  const std::optional<DiceFailure>& Failure() const { return failure_; }

  void Spend(uint64_t steps) {
    used_ += steps;
    if (used_ > kMaxOddsWork) throw TooManyOutcomes{};
  }
  // Steps spent so that small chances keep their digits (tilted transforms,
  // or pairs summed where a transform would do): an allowance of their own,
  // beside kMaxOddsWork, so that no code that has odds without them loses
  // them. False, spending nothing, past it: the step is then not taken.
  bool SpendOnDigits(uint64_t steps) {
    if (steps > kMaxDigitsWork - std::min(digits_, kMaxDigitsWork)) return false;
    digits_ += steps;
    return true;
  }
  void Keep(size_t values) {
    kept_ += values;
    if (kept_ > kMaxOddsKept) throw TooManyOutcomes{};
  }

 private:
  uint64_t used_ = 0;
  uint64_t digits_ = 0;
  uint64_t kept_ = 0;
  size_t term_ = 0;
  std::optional<DiceFailure> failure_;
};

inline void CheckSize(size_t outcomes) {
  if (outcomes > kMaxOddsOutcomes) throw TooManyOutcomes{};
}

// Saturating product for the work and size checks.
inline uint64_t Times(uint64_t a, uint64_t b) {
  return b != 0 && a > std::numeric_limits<uint64_t>::max() / b ? std::numeric_limits<uint64_t>::max()
                                                                : a * b;
}

// Gathers (value, p) pairs and adds up equal values, with compensated sums so
// that merging many small probabilities stays exact to a few units in the last
// place. Remembers the most pairs merged into one value.
class Collector {
 public:
  void Add(int64_t value, double p) {
    items_.push_back({value, p, 0, 1});
    if (items_.size() >= kChunk + merged_) Compact();
  }

  // The merged values in increasing order.
  std::vector<Mass> Finish(uint64_t& mostMerged);

 private:
  struct Item {
    int64_t value;
    double sum, compensation;
    uint64_t count;
  };
  static constexpr size_t kChunk = size_t{1} << 20;

  void Compact();

  std::vector<Item> items_;
  size_t merged_ = 0;
  uint64_t mostMerged_ = 1;
};

// ---- Transforms ----------------------------------------------------------------------

// The steps of a transform of n points.
uint64_t FftWork(int64_t n);

// The distribution from the inverse transform `real` of n points: value
// first + step * i for the first `span` points (those where `occurs` is set,
// when it is given), each probability within `bound`. Values below the bound
// are rounding noise about a true value below twice the bound: they become 0,
// so that the far tails do not add noise to the mean and deviation.
Dist FromTransform(const double* real, double n, int64_t first, int64_t step, int64_t span, double bound,
                   const std::vector<uint8_t>& occurs);

}  // namespace korvath::odds
