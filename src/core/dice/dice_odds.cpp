#include "dice/dice_odds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <new>
#include <numbers>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>

#include "common/random.h"
#include "dice/dice.h"
#include "dice/fourier.h"
#include "dice/notation.h"

// How the odds are worked out.
//
// A code is read exactly as RollDiceCode reads it: both take its terms and
// factors from the notation's readers (dice/notation.h), and the tests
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
// which has a closed form, inverted (dice/fourier.h). Sums of large terms are
// convolved through transforms too.
//
// Each distribution carries a bound on the error of its probabilities,
// |error of p| <= relative * p + absolute: the direct steps add rounding
// relative to p, the FFT steps an absolute amount computed from the transform
// itself.

namespace korvath {
namespace {

using namespace dice_notation;

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// Thrown inside the computation when a limit is passed; never leaves this file.
struct TooManyOutcomes {};

// ---- Reading a code, as RollDiceCode reads it ------------------------------------

// One step of a term's arithmetic, with a failure as 0.
int64_t Step(int64_t acc, bool divide, int64_t value) {
  if (divide) return value == 0 ? 0 : DivideRounded(acc, value);
  if (acc == 0 || value > kInt32Max || acc * value > kInt32Max) return 0;
  return acc * value;
}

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
// character outside the notation (a plain number or 0), or has no "d".
bool DrawsNoDice(std::string_view code) {
  if (DiceCodeFormOf(code) != DiceCodeForm::kNotation) return true;
  for (char c : code)
    if (KindOf(c) == kDice) return false;
  return true;
}

int32_t FixedResult(std::string_view code) {
  Random unused(0);  // nothing is drawn
  return RollDiceCode(code, unused);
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

// ---- Distributions ------------------------------------------------------------------

struct Mass {
  int64_t value;
  double p;
};

struct Dist {
  std::vector<Mass> masses;  // increasing values, each once
  // |error of each p| <= relative * p + absolute
  double relative = 0;
  double absolute = 0;
  bool IsPoint() const { return masses.size() == 1; }
};

Dist Point(int64_t value) {
  return {{{value, 1.0}}, 0, 0};
}

// Work done so far, against kMaxOddsWork, and the values of every
// distribution kept, against kMaxOddsKept.
class Work {
 public:
  void Spend(uint64_t steps) {
    used_ += steps;
    if (used_ > kMaxOddsWork) throw TooManyOutcomes{};
  }
  void Keep(size_t values) {
    kept_ += values;
    if (kept_ > kMaxOddsKept) throw TooManyOutcomes{};
  }

 private:
  uint64_t used_ = 0;
  uint64_t kept_ = 0;
};

void CheckSize(size_t outcomes) {
  if (outcomes > kMaxOddsOutcomes) throw TooManyOutcomes{};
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
  std::vector<Mass> Finish(uint64_t& mostMerged) {
    Compact();
    std::vector<Mass> masses;
    masses.reserve(items_.size());
    for (const Item& item : items_)
      masses.push_back({item.value, item.sum + item.compensation});
    mostMerged = mostMerged_;
    return masses;
  }

 private:
  struct Item {
    int64_t value;
    double sum, compensation;
    uint64_t count;
  };
  static constexpr size_t kChunk = size_t{1} << 20;

  void Compact() {
    auto byValue = [](const Item& a, const Item& b) { return a.value < b.value; };
    if (!std::is_sorted(items_.begin(), items_.end(), byValue)) {
      auto descending = [](const Item& a, const Item& b) { return a.value > b.value; };
      if (std::is_sorted(items_.begin(), items_.end(), descending))
        std::reverse(items_.begin(), items_.end());
      else
        std::sort(items_.begin(), items_.end(), byValue);
    }
    size_t out = 0;
    for (size_t i = 0; i < items_.size();) {
      Item run = items_[i];
      for (++i; i < items_.size() && items_[i].value == run.value; ++i) {
        // Neumaier's compensated sum.
        const double x = items_[i].sum, t = run.sum + x;
        run.compensation += std::abs(run.sum) >= std::abs(x) ? (run.sum - t) + x : (x - t) + run.sum;
        run.compensation += items_[i].compensation;
        run.sum = t;
        run.count += items_[i].count;
      }
      mostMerged_ = std::max(mostMerged_, run.count);
      items_[out++] = run;
    }
    items_.resize(out);
    CheckSize(out);
    merged_ = out;
  }

  std::vector<Item> items_;
  size_t merged_ = 0;
  uint64_t mostMerged_ = 1;
};

// ---- Transforms -----------------------------------------------------------------------

uint64_t FftWork(int64_t n) {
  return static_cast<uint64_t>(n) * static_cast<uint64_t>(std::log2(static_cast<double>(n)) + 1);
}

// sin(pi * a / b) for whole numbers a and b > 0, with the angle reduced exactly
// into [0, pi / 2] first, so that the result is accurate to a few units in the
// last place relative to itself.
double SinPi(int64_t a, int64_t b) {
  a %= 2 * b;
  if (a < 0) a += 2 * b;
  double sign = 1;
  if (a >= b) a -= b, sign = -1;
  if (2 * a > b) a = b - a;
  return sign * std::sin(std::numbers::pi * static_cast<double>(a) / static_cast<double>(b));
}
double CosPi(int64_t a, int64_t b) {
  return SinPi(b - 2 * a, 2 * b);
}

// The distribution from the inverse transform `real` of n points: value
// first + step * i for the first `span` points (those where `occurs` is set,
// when it is given), each probability within `bound`. Values below the bound
// are rounding noise about a true value below twice the bound: they become 0,
// so that the far tails do not add noise to the mean and deviation.
Dist FromTransform(const double* real, double n, int64_t first, int64_t step, int64_t span, double bound,
                   const std::vector<uint8_t>& occurs) {
  Dist dist;
  dist.masses.reserve(static_cast<size_t>(span));
  const double scale = 1.0 / n;
  for (int64_t i = 0; i < span; ++i) {
    if (!occurs.empty() && !occurs[static_cast<size_t>(i)]) continue;
    const double p = real[i] * scale;
    dist.masses.push_back({first + step * i, p < bound ? 0.0 : p});
  }
  CheckSize(dist.masses.size());
  dist.absolute = 2 * bound;
  return dist;
}

// ---- The total of the dice of one factor -----------------------------------------------

// Exact counts while sides^count fits 53 bits: the ways to roll each total,
// one die at a time with a running window sum.
Dist DiceSumCounted(int64_t count, int64_t sides, int64_t support, Work& work) {
  work.Spend(static_cast<uint64_t>(count * support));
  std::vector<double> ways(static_cast<size_t>(support), 0.0), next(ways.size());
  std::fill(ways.begin(), ways.begin() + sides, 1.0);
  int64_t length = sides;
  for (int64_t die = 2; die <= count; ++die) {
    const int64_t nextLength = length + sides - 1;
    double window = 0;  // ways[t - sides + 1 .. t]; whole numbers below 2^53, so exact
    for (int64_t t = 0; t < nextLength; ++t) {
      if (t < length) window += ways[static_cast<size_t>(t)];
      if (t >= sides) window -= ways[static_cast<size_t>(t - sides)];
      next[static_cast<size_t>(t)] = window;
    }
    ways.swap(next);
    length = nextLength;
  }
  const double total = std::pow(static_cast<double>(sides), static_cast<double>(count));
  Dist dist;
  dist.masses.reserve(ways.size());
  for (int64_t t = 0; t < support; ++t)
    dist.masses.push_back({count + t, ways[static_cast<size_t>(t)] / total});
  dist.relative = kEpsilon / 2;  // each quotient correctly rounded
  return dist;
}

// Probabilities summed die by die; all terms positive, so the error stays
// relative: at most (sides + 1) units of rounding per die.
Dist DiceSumDirect(int64_t count, int64_t sides, int64_t support, Work& work) {
  work.Spend(static_cast<uint64_t>(count * support * sides));
  const double face = 1.0 / static_cast<double>(sides);
  std::vector<double> p(static_cast<size_t>(support), 0.0), next(p.size());
  std::fill(p.begin(), p.begin() + sides, face);
  int64_t length = sides;
  for (int64_t die = 2; die <= count; ++die) {
    const int64_t nextLength = length + sides - 1;
    for (int64_t t = 0; t < nextLength; ++t) {
      double sum = 0;
      for (int64_t j = std::max<int64_t>(0, t - length + 1); j <= std::min(t, sides - 1); ++j)
        sum += p[static_cast<size_t>(t - j)];
      next[static_cast<size_t>(t)] = sum * face;
    }
    p.swap(next);
    length = nextLength;
  }
  Dist dist;
  dist.masses.reserve(p.size());
  for (int64_t t = 0; t < support; ++t)
    dist.masses.push_back({count + t, p[static_cast<size_t>(t)]});
  dist.relative = static_cast<double>(count * (sides + 2)) * kEpsilon;
  return dist;
}

// The n-th power of one die's transform, inverted. One die of s sides (faces
// 0 .. s-1 after taking 1 off each) has on m points the transform
//   X(k) = e^(-i pi (s-1) k / m) * sin(pi s k / m) / (s sin(pi k / m)),
// so the total of `count` dice has X(k)^count, computed from the closed form
// with exactly reduced angles: each value is then accurate to about
// 10 * count units of rounding relative to itself. The inverse transform adds
// rounding of about log2(m) units relative to the spectrum's size; both give
// the error bound.
//
// The totals crowd around the mean: by Hoeffding's inequality the chance of
// a total r or more away from it is at most 2 exp(-2 r^2 / (count (s-1)^2)).
// Every total beyond the distance where that is kTail has a probability below
// kTail and counts 0 (at this size it would be dropped as noise anyway), and
// the transform takes only as many points as the totals within it: the
// circular sum on m points folds the rest onto them, adding at most kTail.
Dist DiceSumFft(int64_t count, int64_t sides, int64_t support, Work& work) {
  constexpr double kTail = 1e-20;
  const double power = static_cast<double>(count);
  const double center = power * static_cast<double>(sides - 1) / 2;
  const double reach = static_cast<double>(sides - 1) * std::sqrt(power * std::log(2 / kTail) / 2);
  const int64_t low = std::max<int64_t>(0, static_cast<int64_t>(std::floor(center - reach)));
  const int64_t high = std::min<int64_t>(support - 1, static_cast<int64_t>(std::ceil(center + reach)));
  const int64_t m = FourierSize(high - low + 1);
  const int64_t half = m / 2 + 1;
  work.Spend(FftWork(m) * 4 + static_cast<uint64_t>(support));
  std::vector<std::complex<double>> spectrum(static_cast<size_t>(half));
  std::vector<double> real(static_cast<size_t>(m));
  double sumAbs = 0, sumSquares = 0;  // over the whole spectrum but its first value, 1
  spectrum[0] = 1;
  int64_t k = 1;
  for (; k < half; ++k) {
    // |X(k)| <= 1 / (s sin(pi k / m)), which falls while k <= m / 2: once its
    // power is below 1e-300, so is every later one.
    const double scaledSine = static_cast<double>(sides) * SinPi(k, m);  // > 0
    if (power * std::log(scaledSine) > 690) break;
    const double ratio = SinPi(sides * k, m) / scaledSine;
    const double magnitude = std::pow(std::abs(ratio), power);
    double re = 0, im = 0;
    if (magnitude > 0) {
      const double sign = ratio < 0 && count % 2 == 1 ? -1 : 1;
      const int64_t phase = (count * (sides - 1) % (2 * m)) * k % (2 * m);
      re = sign * magnitude * CosPi(phase, m);
      im = -sign * magnitude * SinPi(phase, m);
    }
    spectrum[static_cast<size_t>(k)] = {re, im};
    const double weight = 2 * k == m ? 1 : 2;
    sumAbs += weight * magnitude;
    sumSquares += weight * magnitude * magnitude;
  }
  std::fill(spectrum.begin() + k, spectrum.end(), 0.0);
  SpectrumToReal(spectrum, real);

  const double points = static_cast<double>(m);
  const double bound = kEpsilon * ((10 * power + 10) * (1 + sumAbs) / points +
                                   5 * std::log2(points) * std::sqrt((1 + sumSquares) / points)) +
                       kTail;
  Dist dist;
  dist.masses.reserve(static_cast<size_t>(support));
  const double scale = 1.0 / points;
  for (int64_t t = 0; t < support; ++t) {
    double p = 0;
    if (t >= low && t <= high) {
      p = real[static_cast<size_t>(t % m)] * scale;
      if (p < bound) p = 0;  // noise about a true value below twice the bound
    }
    dist.masses.push_back({count + t, p});
  }
  dist.absolute = 2 * bound;
  return dist;
}

// ---- Combining distributions ----------------------------------------------------------

// What one pair costs, in steps of about a nanosecond: summed into an array in
// order (a convolution), summed into an array at random (a product), gathered
// in order, gathered and sorted.
constexpr uint64_t kOrderedPairWork = 4;
constexpr uint64_t kScatteredPairWork = 16;
constexpr uint64_t kGatheredPairWork = 16;
constexpr uint64_t kSortedPairWork = 128;
// The widest range of values summed in a plain array, and transformed.
constexpr uint64_t kMaxDenseSpan = uint64_t{1} << 22;
constexpr uint64_t kMaxFftSpan = uint64_t{1} << 21;

// Saturating product for the work and size checks.
uint64_t Times(uint64_t a, uint64_t b) {
  return b != 0 && a > std::numeric_limits<uint64_t>::max() / b ? std::numeric_limits<uint64_t>::max()
                                                                : a * b;
}

// acc (op) value for independent acc and value, each step as the evaluator takes it.
Dist Combine(const Dist& acc, bool divide, const Dist& value, Work& work) {
  const uint64_t pairs = Times(acc.masses.size(), value.masses.size());
  if (pairs > kMaxOddsPairs) throw TooManyOutcomes{};
  Dist out;
  out.relative = acc.relative + value.relative + 3 * kEpsilon;
  uint64_t mostMerged = 1;
  // With one side a single value the results come in order (a failure, 0,
  // aside): merging them needs no sort.
  int64_t least = kInt32Max, greatest = 0;
  if (!acc.IsPoint() && !value.IsPoint()) {
    work.Spend(pairs * kOrderedPairWork);
    for (const Mass& a : acc.masses)
      for (const Mass& v : value.masses)
        if (const int64_t r = Step(a.value, divide, v.value); r != 0)
          least = std::min(least, r), greatest = std::max(greatest, r);
  }
  if (greatest >= least && greatest - least < static_cast<int64_t>(kMaxDenseSpan)) {
    // Products of two uncertain factors: summed in an array over the results,
    // in place of sorting every pair. Failures (0) apart, compensated.
    const size_t span = static_cast<size_t>(greatest - least + 1);
    work.Spend(pairs * kScatteredPairWork + span);
    std::vector<double> sum(span, 0.0);
    std::vector<uint32_t> count(span, 0);
    double zero = 0, zeroCompensation = 0;
    uint64_t zeroCount = 0;
    for (const Mass& a : acc.masses)
      for (const Mass& v : value.masses) {
        const int64_t r = Step(a.value, divide, v.value);
        const double p = a.p * v.p;
        if (r == 0) {
          ++zeroCount;
          const double t = zero + p;
          zeroCompensation += zero >= p ? (zero - t) + p : (p - t) + zero;
          zero = t;
          continue;
        }
        const size_t i = static_cast<size_t>(r - least);
        sum[i] += p;
        ++count[i];
      }
    if (zeroCount > 0) out.masses.push_back({0, zero + zeroCompensation});
    uint32_t mostCounted = 1;
    for (size_t i = 0; i < span; ++i)
      if (count[i] > 0) {
        out.masses.push_back({least + static_cast<int64_t>(i), sum[i]});
        mostCounted = std::max(mostCounted, count[i]);
      }
    CheckSize(out.masses.size());
    out.relative += static_cast<double>(mostCounted) * kEpsilon;
    mostMerged = std::max<uint64_t>(mostCounted, zeroCount);
  } else {
    const bool ordered = acc.IsPoint() || value.IsPoint();
    work.Spend(pairs * (ordered ? kGatheredPairWork : kSortedPairWork));
    Collector collector;
    for (const Mass& a : acc.masses)
      for (const Mass& v : value.masses)
        collector.Add(Step(a.value, divide, v.value), a.p * v.p);
    out.masses = collector.Finish(mostMerged);
  }
  // A single result has probability 1 exactly; otherwise each result's error
  // is at most the sum of the errors of what went into it.
  if (out.masses.size() == 1) return Point(out.masses[0].value);
  out.absolute = (acc.absolute + value.absolute) * static_cast<double>(mostMerged);
  return out;
}

// The distribution of a + b for independent a and b.
Dist Convolve(const Dist& a, const Dist& b, Work& work) {
  if (b.IsPoint() && !a.IsPoint()) return Convolve(b, a, work);
  if (a.IsPoint()) {
    Dist out = b;
    work.Spend(b.masses.size());
    for (Mass& m : out.masses)
      m.value += a.masses[0].value;
    out.relative += a.relative + kEpsilon;
    return out;
  }
  // Both sets of values as first + step * i, with the largest common step, so
  // that sums like 2d6*10 + 3d6*10 take a dense array of tens.
  int64_t step = 0;
  for (const Dist* d : {&a, &b})
    for (const Mass& m : d->masses)
      step = std::gcd(step, m.value - d->masses[0].value);
  const int64_t firstA = a.masses.front().value, firstB = b.masses.front().value;
  const int64_t spanA = (a.masses.back().value - firstA) / step + 1;
  const int64_t spanB = (b.masses.back().value - firstB) / step + 1;
  const int64_t span = spanA + spanB - 1;
  const uint64_t pairs = Times(a.masses.size(), b.masses.size());
  const bool fftFits = span <= static_cast<int64_t>(kMaxFftSpan);
  const bool denseFits = span <= static_cast<int64_t>(kMaxDenseSpan);
  const int64_t n = FourierSize(span);
  const uint64_t fftWork = FftWork(n) * 6;
  const auto indexA = [&](const Mass& m) { return static_cast<size_t>((m.value - firstA) / step); };
  const auto indexB = [&](const Mass& m) { return static_cast<size_t>((m.value - firstB) / step); };
  Dist out;
  out.relative = a.relative + b.relative;
  out.absolute = a.absolute + b.absolute;

  if (!fftFits || pairs * kOrderedPairWork <= fftWork) {
    if (pairs > kMaxOddsPairs) throw TooManyOutcomes{};
    out.relative += static_cast<double>(std::min(a.masses.size(), b.masses.size()) + 2) * kEpsilon;
    if (!denseFits) {
      work.Spend(pairs * kSortedPairWork);
      Collector collector;
      for (const Mass& x : a.masses)
        for (const Mass& y : b.masses)
          collector.Add(x.value + y.value, x.p * y.p);
      uint64_t unused = 1;
      out.masses = collector.Finish(unused);
      return out;
    }
    work.Spend(pairs * kOrderedPairWork + static_cast<uint64_t>(span));
    std::vector<double> sum(static_cast<size_t>(span), 0.0);
    std::vector<uint8_t> hit(sum.size(), 0);
    for (const Mass& x : a.masses)
      for (const Mass& y : b.masses) {
        const size_t i = indexA(x) + indexB(y);
        sum[i] += x.p * y.p;
        hit[i] = 1;
      }
    for (size_t i = 0; i < sum.size(); ++i)
      if (hit[i]) out.masses.push_back({firstA + firstB + static_cast<int64_t>(i) * step, sum[i]});
    CheckSize(out.masses.size());
    return out;
  }

  // Through transforms: both transforms, their product, the inverse.
  work.Spend(fftWork);
  const size_t half = static_cast<size_t>(n / 2 + 1);
  std::vector<double> real(static_cast<size_t>(n));
  std::vector<std::complex<double>> first(half), second(half);
  // Returns the transform of the product in `first`.
  auto convolve = [&](auto weightOf) {
    for (const auto& [d, index, spectrum] : {std::tuple{&a, 0, &first}, std::tuple{&b, 1, &second}}) {
      std::fill(real.begin(), real.end(), 0.0);
      for (const Mass& m : d->masses)
        real[index == 0 ? indexA(m) : indexB(m)] = weightOf(m);
      RealToSpectrum(real, *spectrum);
    }
    for (size_t k = 0; k < half; ++k)
      first[k] *= second[k];
    SpectrumToReal(first, real);
  };
  const double logN = std::log2(static_cast<double>(n));
  auto norm2 = [](const Dist& d) {
    double s = 0;
    for (const Mass& m : d.masses)
      s += m.p * m.p;
    return std::sqrt(s);
  };
  const double normA = norm2(a), normB = norm2(b);

  // Which sums occur: when both sets fill their spans, every sum in between;
  // otherwise a convolution of the two sets' indicators counts the ways to
  // reach each sum, whole numbers recovered exactly while the rounding stays
  // well below one half.
  std::vector<uint8_t> occurs;
  const bool full =
      a.masses.size() == static_cast<size_t>(spanA) && b.masses.size() == static_cast<size_t>(spanB);
  if (!full) {
    work.Spend(fftWork);
    const double sizeA = static_cast<double>(a.masses.size()), sizeB = static_cast<double>(b.masses.size());
    const double countError =
        5 * kEpsilon * (logN + 1) * (std::sqrt(sizeA) * sizeB + sizeA * std::sqrt(sizeB)) * 3;
    if (countError > 0.25) throw TooManyOutcomes{};
    convolve([](const Mass&) { return 1.0; });
    occurs.resize(static_cast<size_t>(span));
    const double scale = 1.0 / static_cast<double>(n);
    for (int64_t i = 0; i < span; ++i)
      occurs[static_cast<size_t>(i)] = real[static_cast<size_t>(i)] * scale >= 0.5;
  }
  convolve([](const Mass& m) { return m.p; });
  const double bound = kEpsilon * (5 * (logN + 1) * (normA + normB + std::min(normA, normB)) + 3);
  Dist sum = FromTransform(real.data(), static_cast<double>(n), firstA + firstB, step, span, bound, occurs);
  sum.relative = out.relative;
  sum.absolute += out.absolute;
  return sum;
}

// ---- The whole code ----------------------------------------------------------------

class Computation {
 public:
  std::shared_ptr<const Dist> Code(std::string_view code) {
    std::vector<std::shared_ptr<const Dist>> terms;
    for (const Term& term : ReadTerms(code))
      terms.push_back(term.negative ? Negated(term) : TermValue(term));
    // Sums in a balanced tree, so that many terms stay quick.
    while (terms.size() > 1) {
      std::vector<std::shared_ptr<const Dist>> next;
      for (size_t i = 0; i + 1 < terms.size(); i += 2)
        next.push_back(Kept(Convolve(*terms[i], *terms[i + 1], work_)));
      if (terms.size() % 2 == 1) next.push_back(std::move(terms.back()));
      terms.swap(next);
    }
    const Dist& sum = *terms.front();
    if (sum.masses.front().value >= kInt32Min && sum.masses.back().value <= kInt32Max) return terms.front();
    // A sum outside the 32-bit range gives 0.
    Collector collector;
    for (const Mass& m : sum.masses)
      collector.Add(m.value < kInt32Min || m.value > kInt32Max ? 0 : m.value, m.p);
    Dist result;
    uint64_t mostMerged = 1;
    result.masses = collector.Finish(mostMerged);
    if (result.masses.size() == 1) return PointOf(result.masses[0].value);
    result.relative = sum.relative + 2 * kEpsilon;
    result.absolute = sum.absolute * static_cast<double>(mostMerged);
    return Kept(std::move(result));
  }

 private:
  using Shared = std::shared_ptr<const Dist>;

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
    Dist negated;
    negated.masses.reserve(value->masses.size());
    for (auto m = value->masses.rbegin(); m != value->masses.rend(); ++m)
      negated.masses.push_back({-m->value, m->p});
    negated.relative = value->relative;
    negated.absolute = value->absolute;
    work_.Spend(negated.masses.size());
    Shared kept = Kept(std::move(negated));
    negated_.emplace(term.body, kept);
    return kept;
  }

  Shared TermValue(const Term& term) {
    if (term.factors.empty()) return PointOf(0);
    auto known = terms_.find(term.body);
    if (known != terms_.end()) return known->second;
    Shared acc = PointOf(1);
    for (const DiceFactor& f : term.factors) {
      if (f.failing) {
        acc = PointOf(0);
        break;
      }
      Shared value = f.dice ? DiceTotal(f.count, f.sides) : PointOf(f.value);
      const bool one = acc->IsPoint() && acc->masses[0].value == 1 && acc->relative == 0;
      if (!f.divide && one && value->masses.back().value <= kInt32Max)
        acc = std::move(value);  // 1 times a value within the range
      else
        acc = Kept(Combine(*acc, f.divide, *value, work_));
      if (acc->IsPoint() && acc->masses[0].value == 0) break;  // 0 stays 0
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
  std::unordered_map<std::pair<int64_t, int64_t>, Shared, PairHash> dice_;
  std::unordered_map<std::string_view, Shared> terms_;
  std::unordered_map<std::string_view, Shared> negated_;
};

DiceOdds OddsOf(const Dist& dist) {
  DiceOdds odds;
  odds.outcomes.reserve(dist.masses.size());
  double maxP = 0;
  for (const Mass& m : dist.masses) {
    odds.outcomes.push_back({static_cast<int32_t>(m.value), m.p, 0, 0});
    maxP = std::max(maxP, m.p);
  }
  // Running sums from each end, compensated: the small tails keep their digits.
  auto accumulate = [&](auto begin, auto end, double DiceOutcome::*field) {
    double sum = 0, compensation = 0;
    for (auto it = begin; it != end; ++it) {
      const double x = it->equal, t = sum + x;
      compensation += std::abs(sum) >= std::abs(x) ? (sum - t) + x : (x - t) + sum;
      sum = t;
      (*it).*field = std::min(1.0, sum + compensation);
    }
  };
  accumulate(odds.outcomes.begin(), odds.outcomes.end(), &DiceOutcome::atMost);
  accumulate(odds.outcomes.rbegin(), odds.outcomes.rend(), &DiceOutcome::atLeast);
  double mean = 0;
  for (const DiceOutcome& o : odds.outcomes)
    mean += o.equal * static_cast<double>(o.result);
  double variance = 0;
  for (const DiceOutcome& o : odds.outcomes) {
    const double d = static_cast<double>(o.result) - mean;
    variance += o.equal * d * d;
  }
  odds.mean = mean;
  odds.standardDeviation = std::sqrt(variance);
  odds.range = {odds.outcomes.front().result, odds.outcomes.back().result};
  odds.errorBound = dist.relative * maxP + dist.absolute;
  return odds;
}

}  // namespace

DiceResultRange DiceCodeRange(std::string_view code) {
  return RangeOf(code);
}

DiceOdds ComputeDiceOdds(std::string_view code) {
  if (DrawsNoDice(code)) return OddsOf(Point(FixedResult(code)));
  try {
    Computation computation;
    return OddsOf(*computation.Code(code));
  } catch (const TooManyOutcomes&) {
  } catch (const std::bad_alloc&) {
  }
  DiceOdds odds;
  odds.status = DiceOddsStatus::kTooManyOutcomes;
  odds.range = RangeOf(code);
  return odds;
}

}  // namespace korvath
