#include "core/dice/dice_odds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>

#include "core/common/random.h"
#include "core/dice/combining.h"
#include "core/dice/dice.h"
#include "core/dice/dice_expression.h"
#include "core/dice/dice_sums.h"
#include "core/dice/distribution.h"
#include "core/dice/entries_odds.h"
#include "core/dice/kept_dice.h"
#include "core/dice/notation.h"

// How the odds are worked out.
//
// A code is read exactly as RollDiceCode reads it: both take its terms and
// factors from the notation's readers (core/dice/notation.h), and the tests
// compare the two on every draw sequence of many codes.
// A code that draws no dice has one result, which RollDiceCode itself gives.
//
// The dice of different terms are different draws, so terms are independent
// and the result is their sum: the convolution of the terms' distributions,
// then every sum outside the 32-bit range counted as 0. Inside a term, the
// value starts at 1 and each factor in turn multiplies or divides it; a dice
// factor is independent of the value so far, so each step combines two
// independent distributions. A failure makes the term worth 0 and 0 stays 0
// through every later step (0 times anything is 0; 0 divided by a factor is 0,
// or a failure, which is 0 again), so a failure is just the value 0.
//
// The total of n dice of s sides is counted exactly in integers while s^n fits
// a double's 53 bits, summed directly in doubles while that is cheap, and
// otherwise taken as the n-th power of one die's discrete Fourier transform,
// which has a closed form, inverted (core/dice/fourier.h). Sums of large terms are
// convolved through transforms too.
//
// Each distribution carries a bound on the error of its probabilities,
// |error of p| <= relative * p + absolute: the direct steps add rounding
// relative to p, the FFT steps an absolute amount computed from the transform
// itself.

namespace korvath {
namespace {

using namespace dice_notation;
using namespace odds;

// ---- Reading a code, as RollDiceCode reads it ------------------------------------

// A term as the odds use it: its sign, its body (the key under which equal
// terms share one distribution) and its factors as the notation reads them.
struct Term {
  bool negative = false;
  std::string_view body;            // an empty body fails
  std::vector<DiceFactor> factors;  // as far as the first always-failing dice factor
};

std::vector<Term> ReadTerms(std::string_view code) {
  std::vector<Term> terms;
  ReadDiceTerms(code, [&](const DiceTermText& text) {
    Term term{text.negative, text.body, {}};
    ReadDiceFactors(text.body, [&](const DiceFactor& factor) {
      term.factors.push_back(factor);
      return true;
    });
    terms.push_back(std::move(term));
  });
  return terms;
}

// True when RollDiceCode draws no dice for the code: it is too long, holds a
// character outside the notation (a plain number or 0), cannot be read, or
// has no "d".
bool DrawsNoDice(std::string_view code) {
  const DiceCodeForm form = DiceCodeFormOf(code);
  if (form == DiceCodeForm::kExtended) return !ReadDiceExpression(code).expression;
  if (form != DiceCodeForm::kNotation) return true;
  for (char c : code)
    if (KindOf(c) == kDice) return false;
  return true;
}

int32_t FixedResult(std::string_view code, std::optional<DiceFailure>* failure = nullptr) {
  Random unused(0);  // nothing is drawn
  return RollDiceCode(code, unused, failure);
}

// ---- The least and greatest result -----------------------------------------------

// Values lie within [lo, hi]; an end marked known is a value that occurs.
struct Bounds {
  int64_t lo = 0, hi = 0;
  bool loKnown = true, hiKnown = true;
};

constexpr Bounds kZero{0, 0, true, true};

// The term value (0 or more) as the factors take it.
Bounds TermBounds(const Term& term) {
  if (term.factors.empty()) return kZero;
  Bounds acc{1, 1, true, true};
  for (const DiceFactor& f : term.factors) {
    if (f.failing) return kZero;
    Bounds value{f.value, f.value, true, true};
    bool failurePossible = false;
    if (f.dice) {
      // Totals are every whole number from count to count * sides; those past
      // the 32-bit range fail.
      value = {f.count, f.count * f.sides, true, true};
      if (value.hi > kInt32Max) {
        value.hi = kInt32Max;
        failurePossible = true;
      }
    }
    Bounds next;
    if (f.divide) {
      if (value.hi == 0) return kZero;  // division by 0
      next = {DivideRounded(acc.lo, value.hi), DivideRounded(acc.hi, std::max<int64_t>(value.lo, 1)),
              acc.loKnown && value.hiKnown, acc.hiKnown && value.loKnown};
    } else {
      const int64_t lo = Step(acc.lo, false, value.lo);
      if (acc.lo != 0 && lo == 0) return kZero;  // even the least product fails
      next = {lo, 0, acc.loKnown && value.loKnown, false};
      if (acc.hi == 0 || value.hi <= kInt32Max / std::max<int64_t>(acc.hi, 1)) {
        next.hi = acc.hi * value.hi;
        next.hiKnown = acc.hiKnown && value.hiKnown;
      } else {
        // Some products may fail (and give 0); which ones stay below the
        // range depends on the values in between. When the greatest pair
        // occurs, a failure surely does.
        next.hi = kInt32Max;
        next.lo = 0;
        next.loKnown = acc.hiKnown && value.hiKnown;
      }
    }
    if (failurePossible) next.lo = 0, next.loKnown = true;  // a dice total past the range
    acc = next;
    if (acc.hi == 0) return kZero;
  }
  return acc;
}

DiceResultRange RangeOf(std::string_view code) {
  if (DrawsNoDice(code)) {
    const int32_t result = FixedResult(code);
    return {result, result};
  }
  // A code with the additions: its ends are known from its odds only.
  if (DiceCodeFormOf(code) == DiceCodeForm::kExtended) return {};
  Bounds sum{0, 0, true, true};
  for (const Term& term : ReadTerms(code)) {
    Bounds b = TermBounds(term);
    if (term.negative) b = {-b.hi, -b.lo, b.hiKnown, b.loKnown};
    sum = {sum.lo + b.lo, sum.hi + b.hi, sum.loKnown && b.loKnown, sum.hiKnown && b.hiKnown};
  }
  // A sum that can leave the 32-bit range gives 0 for it: an end past the
  // range is not known, and the other end only when 0 does not go beyond it.
  const bool lowOut = sum.lo < kInt32Min;
  const bool highOut = sum.hi > kInt32Max;
  DiceResultRange range;
  if (sum.loKnown && !lowOut && (!highOut || sum.lo <= 0)) range.least = static_cast<int32_t>(sum.lo);
  if (sum.hiKnown && !highOut && (!lowOut || sum.hi >= 0)) range.greatest = static_cast<int32_t>(sum.hi);
  return range;
}

// ---- The whole code ----------------------------------------------------------------

class Computation {
 public:
  std::shared_ptr<const Dist> Code(std::string_view code) {
    std::vector<std::shared_ptr<const Dist>> terms;
    for (const Term& term : ReadTerms(code)) {
      work_.SetTerm(terms.size() + 1);
      terms.push_back(term.negative ? Negated(term) : TermValue(term));
    }
    work_.SetTerm(0);
    return Summed(std::move(terms));
  }

  // A code with the additions, read whole.
  std::shared_ptr<const Dist> Expression(const DiceExpression& expression) { return SumOf(expression.terms); }

  // The first failure of a term (or of a sum) that the code can meet.
  const std::optional<DiceFailure>& Failure() const { return work_.Failure(); }

 private:
  using Shared = std::shared_ptr<const Dist>;

  // The sum of terms, a code's or a sub-code's. A failure is noted with the
  // code's own term that holds it.
  Shared SumOf(const std::vector<DiceTermNode>& nodes) {
    const bool wholeCode = depth_++ == 0;
    std::vector<Shared> terms;
    for (const DiceTermNode& term : nodes) {
      if (wholeCode) work_.SetTerm(terms.size() + 1);
      Shared value = TermOf(term);
      terms.push_back(term.negative ? Kept(NegatedDist(*value)) : std::move(value));
    }
    if (wholeCode) work_.SetTerm(0);
    Shared sum = Summed(std::move(terms));
    --depth_;
    return sum;
  }

  // The terms added up in a balanced tree, so that many terms stay quick; a
  // sum outside the 32-bit range gives 0.
  Shared Summed(std::vector<Shared> terms) {
    while (terms.size() > 1) {
      std::vector<Shared> next;
      for (size_t i = 0; i + 1 < terms.size(); i += 2)
        next.push_back(Kept(Convolve(*terms[i], *terms[i + 1], work_)));
      if (terms.size() % 2 == 1) next.push_back(std::move(terms.back()));
      terms.swap(next);
    }
    return InRange(std::move(terms.front()));
  }

  // A term with the additions: its factors from left to right.
  Shared TermOf(const DiceTermNode& term) {
    Shared acc = PointOf(1);
    for (const DiceFactorNode& f : term.factors) {
      if (f.kind == DiceFactorNode::Kind::kDice && f.dice.failing) {
        work_.Fail(f.dice.count > kMaxDicePerFactor ? DiceFailure::kTooManyDice : DiceFailure::kTooManySides);
        return PointOf(0);
      }
      if (IsZero(*acc)) {
        // 0 stays 0 whatever the factors after it hold, which are not worked
        // out; but as they are rolled they can still fail the term.
        if (f.kind == DiceFactorNode::Kind::kGroup || f.kind == DiceFactorNode::Kind::kEntries ||
            (f.kind == DiceFactorNode::Kind::kDice && f.dice.count > 0 &&
             (!f.dice.Numbered() || f.dice.Limited()))) {
          const Shared value = ValueOf(f);  // for its own failures
          if (f.divide && HasZero(*value)) work_.Fail(DiceFailure::kDivisionByZero);
        } else if (f.divide && CanBeZero(f)) {
          work_.Fail(DiceFailure::kDivisionByZero);
        }
        continue;
      }
      Shared value = ValueOf(f);
      const bool one = acc->IsPoint() && acc->masses[0].value == 1 && acc->relative == 0;
      if (!f.divide && one && value->masses.front().value >= -kInt32Max &&
          value->masses.back().value <= kInt32Max)
        acc = std::move(value);  // 1 times a value within the range
      else
        acc = Kept(Combine(*acc, f.divide, *value, work_, f.rounding));
    }
    return acc;
  }

  // A factor's value, whatever its kind.
  Shared ValueOf(const DiceFactorNode& f) {
    switch (f.kind) {
      case DiceFactorNode::Kind::kNumber:
        return PointOf(f.number);
      case DiceFactorNode::Kind::kDice:
        if (f.dice.count == 0) return PointOf(0);
        if (f.dice.Plain()) return DiceTotal(f.dice.count, f.dice.sides);
        return Kept(DiceRuleValue(f.dice, work_));
      case DiceFactorNode::Kind::kGroup:
        return SumOf(f.group);
      case DiceFactorNode::Kind::kEntries:
        return EntriesOf(f);
    }
    return PointOf(0);
  }

  // The entries of "{...}", "max(...)", "min(...)" or a check: summed (a
  // sum past the 32-bit range gives 0), kept or counted.
  Shared EntriesOf(const DiceFactorNode& f) {
    std::vector<Shared> values;
    for (const std::vector<DiceTermNode>& entry : f.entries)
      values.push_back(SumOf(entry));
    if (f.keep == DiceRoll::Keep::kAll && !f.success) return Summed(std::move(values));
    std::vector<const Dist*> entries;
    std::vector<Dist> negated;
    if (f.keep == DiceRoll::Keep::kLowest) {
      // The lowest are the highest of the values negated.
      negated.reserve(values.size());
      for (const Shared& value : values)
        negated.push_back(NegatedDist(*value));
      for (const Dist& value : negated)
        entries.push_back(&value);
    } else {
      for (const Shared& value : values)
        entries.push_back(value.get());
    }
    if (f.success) return Kept(CountEntries(entries, *f.success, work_));
    if (f.kept == 0) return PointOf(0);
    Dist kept = KeepHighestEntries(entries, f.kept, work_);
    if (f.keep == DiceRoll::Keep::kLowest) kept = odds::Negated(kept);
    return InRange(Kept(std::move(kept)));
  }

  static bool IsZero(const Dist& d) { return d.IsPoint() && d.masses[0].value == 0; }
  static bool HasZero(const Dist& d) {
    return std::binary_search(d.masses.begin(), d.masses.end(), Mass{0, 0},
                              [](const Mass& a, const Mass& b) { return a.value < b.value; });
  }

  // Whether a number or dice factor can be 0, from its rules alone.
  static bool CanBeZero(const DiceFactorNode& f) {
    if (f.kind == DiceFactorNode::Kind::kNumber) return f.number == 0;
    const DiceRoll& dice = f.dice;
    if (dice.count == 0 || (dice.keep != DiceRoll::Keep::kAll && dice.kept == 0)) return true;
    if (!dice.success) return false;  // dice show 1 or more
    // A count is 0 when no die holds its condition: when some value of a
    // die misses it. A die shows 1 to sides; exploding, a highest face is
    // never final, and the values go on past it to 101 times the sides.
    const bool explodes = dice.explode && dice.sides > 1;
    const int64_t least = 1, greatest = explodes ? (kMaxExplosions + 1) * dice.sides : dice.sides;
    if (!dice.success->Holds(least) || !dice.success->Holds(greatest)) return true;
    // Held at both ends: by every value between, but for "=" with more than one.
    return dice.success->compare == DiceCompare::kEqual && least != greatest;
  }

  Dist NegatedDist(const Dist& value) {
    work_.Spend(value.masses.size());
    return odds::Negated(value);
  }

  // A sum outside the 32-bit range gives 0.
  Shared InRange(Shared total) {
    const Dist& sum = *total;
    if (sum.masses.front().value >= kInt32Min && sum.masses.back().value <= kInt32Max) return total;
    work_.Fail(DiceFailure::kSumOutOfRange);
    Collector collector;
    for (const Mass& m : sum.masses)
      collector.Add(m.value < kInt32Min || m.value > kInt32Max ? 0 : m.value, m.p);
    Dist result;
    uint64_t mostMerged = 1;
    result.masses = collector.Finish(mostMerged);
    if (result.masses.size() == 1) return PointOf(result.masses[0].value);
    result.relative = sum.relative + 2 * kEpsilon;
    result.absolute = sum.absolute * static_cast<double>(mostMerged);
    result.denominator = CountedDenominator(sum.denominator, 1, mostMerged);
    return Kept(std::move(result));
  }

  static Shared PointOf(int64_t value) { return std::make_shared<const Dist>(Point(value)); }

  // A distribution made by a step, counted against the values kept.
  Shared Kept(Dist&& dist) {
    work_.Keep(dist.masses.size());
    return std::make_shared<const Dist>(std::move(dist));
  }

  // The value of a "-" term: made once for each term body, as the terms are.
  Shared Negated(const Term& term) {
    auto known = negated_.find(term.body);
    if (known != negated_.end()) return known->second;
    const Shared value = TermValue(term);
    Shared kept = Kept(NegatedDist(*value));
    negated_.emplace(term.body, kept);
    return kept;
  }

  Shared TermValue(const Term& term) {
    if (term.factors.empty()) {
      work_.Fail(DiceFailure::kEmptyTerm);
      return PointOf(0);
    }
    auto known = terms_.find(term.body);
    if (known != terms_.end()) return known->second;
    Shared acc = PointOf(1);
    for (const DiceFactor& f : term.factors) {
      if (f.failing) {
        work_.Fail(f.count > kMaxDicePerFactor ? DiceFailure::kTooManyDice : DiceFailure::kTooManySides);
        acc = PointOf(0);
        break;
      }
      if (IsZero(*acc)) {
        // 0 stays 0 whatever the factors after it hold, which are not worked
        // out; but a division by 0 still fails the term.
        if (f.divide && (f.dice ? f.count == 0 : f.value == 0)) work_.Fail(DiceFailure::kDivisionByZero);
        continue;
      }
      Shared value = f.dice ? DiceTotal(f.count, f.sides) : PointOf(f.value);
      const bool one = acc->IsPoint() && acc->masses[0].value == 1 && acc->relative == 0;
      if (!f.divide && one && value->masses.back().value <= kInt32Max)
        acc = std::move(value);  // 1 times a value within the range
      else
        acc = Kept(Combine(*acc, f.divide, *value, work_));
    }
    terms_.emplace(term.body, acc);
    return acc;
  }

  Shared DiceTotal(int64_t count, int64_t sides) {
    const std::pair<int64_t, int64_t> key{count, sides};
    auto known = dice_.find(key);
    if (known != dice_.end()) return known->second;
    Shared total;
    if (count == 0) {
      total = PointOf(0);
    } else if (sides == 1) {
      total = PointOf(count);
    } else {
      // Every total from count to count * sides occurs. A factor whose totals
      // can pass the 32-bit range always has more than the allowed number.
      const int64_t support = count * (sides - 1) + 1;
      CheckSize(static_cast<size_t>(support));
      if (FitsInCounts(count, sides))
        total = Kept(DiceSumCounted(count, sides, support, work_));
      else if (Times(Times(count, support), sides) <= kDirectDiceWork)
        total = Kept(DiceSumDirect(count, sides, support, work_));
      else
        total = Kept(DiceSumFft(count, sides, support, work_));
    }
    dice_.emplace(key, total);
    return total;
  }

  static bool FitsInCounts(int64_t count, int64_t sides) {
    uint64_t total = 1;
    for (int64_t i = 0; i < count; ++i) {
      total = Times(total, static_cast<uint64_t>(sides));
      if (total > (uint64_t{1} << 53)) return false;
    }
    return true;
  }

  static constexpr uint64_t kDirectDiceWork = uint64_t{1} << 21;

  struct PairHash {
    size_t operator()(const std::pair<int64_t, int64_t>& key) const {
      return std::hash<int64_t>()(key.first * 1000003 + key.second);
    }
  };
  Work work_;
  int depth_ = 0;  // of sub-codes in parentheses being summed
  std::unordered_map<std::pair<int64_t, int64_t>, Shared, PairHash> dice_;
  std::unordered_map<std::string_view, Shared> terms_;
  std::unordered_map<std::string_view, Shared> negated_;
};

// Counted odds: every chance, and every tail, as its whole count divided
// once by the number of ways, so that each is the true chance correctly
// rounded (P(>=5) of 3d6 is 212/216, not a sum of rounded quotients).
// False, changing nothing, when the distribution is not counted.
bool CountedTails(const Dist& dist, DiceOdds& odds) {
  const double ways = dist.denominator;
  if (ways <= 0) return false;
  std::vector<double> counts;
  counts.reserve(dist.masses.size());
  double total = 0;
  for (const Mass& m : dist.masses) {
    counts.push_back(std::nearbyint(m.p * ways));
    total += counts.back();  // whole numbers below 2^53: exact
  }
  if (total != ways) return false;
  double below = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    DiceOutcome& o = odds.outcomes[i];
    o.equal = counts[i] / ways;
    o.atLeast = (ways - below) / ways;
    below += counts[i];
    o.atMost = below / ways;
    o.equalError = kEpsilon / 2 * o.equal;
    o.atLeastError = kEpsilon / 2 * o.atLeast;
    o.atMostError = kEpsilon / 2 * o.atMost;
    o.equalCount = counts[i];
    o.belowCount = below - counts[i];
  }
  odds.ways = ways;
  return true;
}

// 128-bit whole numbers, for sums of counts times results.
__extension__ using Int128 = __int128;
__extension__ using Uint128 = unsigned __int128;

// The mean and standard deviation of counted odds, from whole-number sums:
// the mean is a fraction known to the last bit of a long double, so an exact
// 0 or 10.5 prints so.
void CountedAverages(DiceOdds& odds) {
  const double ways = odds.ways;
  Int128 sum = 0;  // of count times result: below 2^53 * 2^31
  for (const DiceOutcome& o : odds.outcomes)
    sum += static_cast<Int128>(o.equalCount) * o.result;
  // Deviations from a whole number near the mean: every square below 2^64,
  // and their sum, weighted by counts that add up to `ways`, below 2^117.
  const auto center = static_cast<int64_t>(std::llround(static_cast<long double>(sum) / ways));
  Uint128 squares = 0;
  Int128 offset = 0;
  for (const DiceOutcome& o : odds.outcomes) {
    const int64_t d = static_cast<int64_t>(o.result) - center;
    const auto count = static_cast<uint64_t>(o.equalCount);
    squares += static_cast<Uint128>(count) * static_cast<Uint128>(static_cast<uint64_t>(d < 0 ? -d : d)) *
               static_cast<Uint128>(static_cast<uint64_t>(d < 0 ? -d : d));
    offset += static_cast<Int128>(count) * d;
  }
  const long double mean = static_cast<long double>(sum) / ways;
  odds.mean = static_cast<double>(mean);
  // A whole mean is exact; else the long double's rounding and the double's.
  odds.meanError = sum % static_cast<Int128>(ways) == 0 ? 0 : kEpsilon * std::abs(odds.mean);
  // Variance = E[d^2] - E[d]^2, with E[d] within a half of 0 and so little lost
  // to cancelling; a few units of a long double in each part.
  const long double meanSquare = static_cast<long double>(squares) / ways;
  const long double shift = static_cast<long double>(offset) / ways;
  const long double variance = std::max(0.0L, meanSquare - shift * shift);
  const long double varianceError = 1e-18L * (meanSquare + shift * shift);
  const long double sd = std::sqrt(variance);
  const long double low = std::sqrt(std::max(0.0L, variance - varianceError));
  const long double high = std::sqrt(variance + varianceError);
  odds.standardDeviation = static_cast<double>(sd);
  odds.standardDeviationError =
      static_cast<double>(std::max(sd - low, high - sd)) + kEpsilon * odds.standardDeviation;
  if (squares == 0) odds.standardDeviationError = 0;  // one result
}

// The mean and standard deviation from the chances as they are, with bounds
// from each chance's error and the rounding of the sums (compensated, so
// that it is a few units of the result). With the chances' true values p,
// the variance about a mean off by e is the true variance plus e^2 (the p
// add up to 1 and the deviations from the true mean to 0).
void EstimatedAverages(DiceOdds& odds) {
  const double n = static_cast<double>(odds.outcomes.size());
  const double rounding = 3 * kEpsilon + n * kEpsilon * kEpsilon;
  double sum = 0, compensation = 0, magnitudes = 0, fromErrors = 0;
  auto add = [](double& total, double& comp, double x) {
    const double t = total + x;
    comp += std::abs(total) >= std::abs(x) ? (total - t) + x : (x - t) + total;
    total = t;
  };
  for (const DiceOutcome& o : odds.outcomes) {
    const double v = static_cast<double>(o.result);
    add(sum, compensation, o.equal * v);
    magnitudes += std::abs(o.equal * v);
    fromErrors += o.equalError * std::abs(v);
  }
  const double mean = sum + compensation;
  const double meanError = (fromErrors + rounding * magnitudes) * (1 + 4 * kEpsilon);
  double variance = 0, varianceCompensation = 0, varianceFromErrors = 0;
  for (const DiceOutcome& o : odds.outcomes) {
    const double d = static_cast<double>(o.result) - mean;
    add(variance, varianceCompensation, o.equal * d * d);
    varianceFromErrors += o.equalError * d * d;
  }
  variance += varianceCompensation;
  const double varianceError =
      (varianceFromErrors + meanError * meanError + (rounding + 2 * kEpsilon) * variance) *
      (1 + 4 * kEpsilon);
  const double sd = std::sqrt(std::max(0.0, variance));
  const double low = std::sqrt(std::max(0.0, variance - varianceError));
  const double high = std::sqrt(variance + varianceError);
  odds.mean = mean;
  odds.meanError = meanError;
  odds.standardDeviation = sd;
  odds.standardDeviationError = (std::max(sd - low, high - sd) + kEpsilon * sd) * (1 + 4 * kEpsilon);
}

DiceOdds OddsOf(const Dist& dist) {
  DiceOdds odds;
  odds.outcomes.reserve(dist.masses.size());
  double maxP = 0;
  // An absolute error below the normal range of a double (values too small
  // for one, counted 0) is folded into the relative error of a value above
  // kNormal, so that only the least values take arithmetic on numbers
  // outside that range, which the processor does many times slower.
  constexpr double kNormal = 1e-290;
  auto errorOf = [&](double value, double relative, double absolute) {
    if (value == 0) return absolute;
    return absolute < std::numeric_limits<double>::min() && value >= kNormal
               ? (relative + absolute * (1 / kNormal)) * value
               : relative * value + absolute;
  };
  // Each value's own bound: its relative part and its absolute part.
  for (size_t i = 0; i < dist.masses.size(); ++i) {
    const Mass& m = dist.masses[i];
    DiceOutcome outcome;
    outcome.result = static_cast<int32_t>(m.value);
    // A chance worked out near 1 (2142d20kh12 gives 240 almost surely) can
    // come out a rounding above it: the truth is not, and 1 is within the bound.
    outcome.equal = std::clamp(m.p, 0.0, 1.0);
    outcome.equalError = errorOf(m.p, dist.relative, dist.AbsoluteOf(i));
    odds.outcomes.push_back(outcome);
    maxP = std::max(maxP, m.p);
  }
  // Running sums from each end, compensated: the small tails keep their
  // digits. A tail's error is the relative error of what it adds up, the
  // absolute errors of its values (no more than the distribution's sum of
  // them) and the rounding of the compensated sum, all terms being positive.
  auto accumulate = [&](bool fromTop, double DiceOutcome::*field, double DiceOutcome::*error) {
    const size_t size = odds.outcomes.size();
    const double relative = dist.relative + 3 * kEpsilon;
    double sum = 0, compensation = 0, absolute = 0;
    for (size_t k = 0; k < size; ++k) {
      const size_t i = fromTop ? size - 1 - k : k;
      DiceOutcome& o = odds.outcomes[i];
      const double x = o.equal, t = sum + x;
      compensation += std::abs(sum) >= std::abs(x) ? (sum - t) + x : (x - t) + sum;
      sum = t;
      const double value = sum + compensation;
      o.*field = std::min(1.0, value);
      absolute = std::min(absolute + dist.AbsoluteOf(i), dist.absoluteSum);
      o.*error = errorOf(value, relative, absolute * (1 + 1e-9));  // with the rounding of that sum
    }
  };
  if (!CountedTails(dist, odds)) {
    accumulate(false, &DiceOutcome::atMost, &DiceOutcome::atMostError);
    accumulate(true, &DiceOutcome::atLeast, &DiceOutcome::atLeastError);
  }
  if (odds.ways > 0)
    CountedAverages(odds);
  else
    EstimatedAverages(odds);
  odds.range = {odds.outcomes.front().result, odds.outcomes.back().result};
  odds.errorBound = dist.relative * maxP + dist.absolute;
  odds.relativeError = dist.relative;
  odds.absoluteError = dist.absolute;
  return odds;
}

}  // namespace

DiceResultRange DiceCodeRange(std::string_view code) {
  if (DiceCodeFormOf(code) == DiceCodeForm::kOther && SplitDiceLabel(code).labelled) {
    const std::string_view labelled = SplitDiceLabel(code).code;
    if (!labelled.empty()) return RangeOf(labelled);
  }
  return RangeOf(code);
}

namespace {

// The code of a text that may carry a label ("d20+5 # attack").
std::string_view CodeOf(std::string_view text) {
  return DiceCodeFormOf(text) == DiceCodeForm::kOther ? SplitDiceLabel(text).code : text;
}

// The distribution of one code and the first failure it can meet. Throws
// TooManyOutcomes (or bad_alloc) past a limit.
Dist DistOfCode(std::string_view text, std::optional<DiceFailure>& failure) {
  if (SplitDiceLabel(text).labelled && CodeOf(text).empty()) return Point(FixedResult(text, &failure));
  const std::string_view code = CodeOf(text);
  if (DrawsNoDice(code)) return Point(FixedResult(code, &failure));
  Computation computation;
  Dist dist = DiceCodeFormOf(code) == DiceCodeForm::kExtended
                  ? *computation.Expression(*ReadDiceExpression(code).expression)
                  : *computation.Code(code);
  failure = computation.Failure();
  return dist;
}

}  // namespace

DiceOdds ComputeDiceOdds(std::string_view code) {
  try {
    std::optional<DiceFailure> failure;
    DiceOdds odds = OddsOf(DistOfCode(code, failure));
    odds.failure = failure;
    return odds;
  } catch (const TooManyOutcomes&) {
  } catch (const std::bad_alloc&) {
  }
  DiceOdds odds;
  odds.status = DiceOddsStatus::kTooManyOutcomes;
  odds.range = DiceCodeRange(code);
  return odds;
}

DiceContest ComputeDiceContest(std::string_view first, std::string_view second) {
  DiceContest contest;
  try {
    const Dist a = DistOfCode(first, contest.firstFailure);
    const Dist b = DistOfCode(second, contest.secondFailure);
    Work work;
    const Dist difference = Convolve(a, odds::Negated(b), work);
    // A difference is not a sum of the rules: it has no 32-bit failure to
    // fall back on, so one past that range has no odds here.
    constexpr int64_t kLeast = std::numeric_limits<int32_t>::min(),
                      kMost = std::numeric_limits<int32_t>::max();
    if (difference.masses.front().value < kLeast || difference.masses.back().value > kMost)
      throw TooManyOutcomes{};
    contest.difference = OddsOf(difference);
  } catch (const TooManyOutcomes&) {
    contest.status = contest.difference.status = DiceOddsStatus::kTooManyOutcomes;
    return contest;
  } catch (const std::bad_alloc&) {
    contest.status = contest.difference.status = DiceOddsStatus::kTooManyOutcomes;
    return contest;
  }
  contest.difference.failure = contest.firstFailure ? contest.firstFailure : contest.secondFailure;
  // P(A > B) is the upper tail from the least positive difference, P(A < B)
  // the lower tail to the greatest negative one: the tails' own sums and
  // bounds, so the digits follow the same rules as the odds of one code.
  for (const DiceOutcome& o : contest.difference.outcomes) {
    if (o.result < 0) {
      contest.less = o.atMost;
      contest.lessError = o.atMostError;
    } else if (o.result == 0) {
      contest.equal = o.equal;
      contest.equalError = o.equalError;
    } else {
      contest.greater = o.atLeast;
      contest.greaterError = o.atLeastError;
      break;
    }
  }
  return contest;
}

}  // namespace korvath
