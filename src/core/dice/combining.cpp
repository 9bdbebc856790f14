#include "core/dice/combining.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include "core/dice/fourier.h"

namespace korvath::odds {

using namespace dice_notation;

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

namespace {

// The least and greatest results of acc (op) value but 0, when both sides are
// uncertain; otherwise (the results then come in order, a failure aside)
// none: least above greatest.
std::pair<int64_t, int64_t> ResultRange(const Dist& acc, bool divide, const Dist& value, uint64_t pairs,
                                        Work& work, DiceRounding rounding) {
  int64_t least = kInt32Max, greatest = 0;
  if (!acc.IsPoint() && !value.IsPoint()) {
    work.Spend(pairs * kOrderedPairWork);
    for (const Mass& a : acc.masses)
      for (const Mass& v : value.masses)
        if (const int64_t r = Step(a.value, divide, v.value, work, rounding); r != 0)
          least = std::min(least, r), greatest = std::max(greatest, r);
  }
  return {least, greatest};
}

// Products of two uncertain factors: summed in an array over the results from
// `least` to `greatest`, in place of sorting every pair. Failures (0) apart,
// compensated. Adds the rounding of the sums to out.relative; returns the most
// pairs merged into one result.
uint64_t CombineInArray(const Dist& acc, bool divide, const Dist& value, uint64_t pairs, int64_t least,
                        int64_t greatest, Dist& out, Work& work, DiceRounding rounding) {
  const size_t span = static_cast<size_t>(greatest - least + 1);
  work.Spend(pairs * kScatteredPairWork + span);
  std::vector<double> sum(span, 0.0);
  std::vector<uint32_t> count(span, 0);
  double zero = 0, zeroCompensation = 0;
  uint64_t zeroCount = 0;
  for (const Mass& a : acc.masses)
    for (const Mass& v : value.masses) {
      const int64_t r = Step(a.value, divide, v.value, work, rounding);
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
  // The results in increasing order, 0 (failures and true zeros, kept apart
  // above) in its place among them: products of values of either sign lie on
  // both sides of it.
  uint32_t mostCounted = 1;
  bool zeroPlaced = zeroCount == 0;
  for (size_t i = 0; i < span; ++i) {
    const int64_t result = least + static_cast<int64_t>(i);
    if (!zeroPlaced && result > 0) {
      out.masses.push_back({0, zero + zeroCompensation});
      zeroPlaced = true;
    }
    if (count[i] > 0) {
      out.masses.push_back({result, sum[i]});
      mostCounted = std::max(mostCounted, count[i]);
    }
  }
  if (!zeroPlaced) out.masses.push_back({0, zero + zeroCompensation});
  CheckSize(out.masses.size());
  out.relative += static_cast<double>(mostCounted) * kEpsilon;
  return std::max<uint64_t>(mostCounted, zeroCount);
}

}  // namespace

// acc (op) value for independent acc and value, each step as the evaluator takes it.
Dist Combine(const Dist& acc, bool divide, const Dist& value, Work& work, DiceRounding rounding) {
  const uint64_t pairs = Times(acc.masses.size(), value.masses.size());
  if (pairs > kMaxOddsPairs) throw TooManyOutcomes{};
  Dist out;
  out.relative = acc.relative + value.relative + 3 * kEpsilon;
  uint64_t mostMerged = 1;
  const auto [least, greatest] = ResultRange(acc, divide, value, pairs, work, rounding);
  if (greatest >= least && greatest - least < static_cast<int64_t>(kMaxDenseSpan)) {
    mostMerged = CombineInArray(acc, divide, value, pairs, least, greatest, out, work, rounding);
  } else {
    // With one side a single value the results come in order (a failure, 0,
    // aside): merging them needs no sort.
    const bool ordered = acc.IsPoint() || value.IsPoint();
    work.Spend(pairs * (ordered ? kGatheredPairWork : kSortedPairWork));
    Collector collector;
    for (const Mass& a : acc.masses)
      for (const Mass& v : value.masses)
        collector.Add(Step(a.value, divide, v.value, work, rounding), a.p * v.p);
    out.masses = collector.Finish(mostMerged);
  }
  // A single result has probability 1 exactly; otherwise each result's error
  // is at most the sum of the errors of what went into it.
  if (out.masses.size() == 1) return Point(out.masses[0].value);
  // A product below the doubles' normal range keeps only an absolute
  // precision: half a unit of the least double at most.
  out.absolute = (acc.absolute + value.absolute + std::numeric_limits<double>::denorm_min()) *
                 static_cast<double>(mostMerged);
  out.denominator = CountedDenominator(acc.denominator, value.denominator, mostMerged);
  return out;
}

namespace {

// The values of two distributions a and b as first + step * i, with the
// largest common step, so that sums like 2d6*10 + 3d6*10 take a dense array
// of tens; `span` points hold every sum.
struct Lattice {
  int64_t step = 0;
  int64_t firstA = 0, firstB = 0;
  int64_t spanA = 0, spanB = 0, span = 0;

  Lattice(const Dist& a, const Dist& b) {
    for (const Dist* d : {&a, &b})
      for (const Mass& m : d->masses)
        step = std::gcd(step, m.value - d->masses[0].value);
    firstA = a.masses.front().value, firstB = b.masses.front().value;
    spanA = (a.masses.back().value - firstA) / step + 1;
    spanB = (b.masses.back().value - firstB) / step + 1;
    span = spanA + spanB - 1;
  }
  size_t IndexA(const Mass& m) const { return static_cast<size_t>((m.value - firstA) / step); }
  size_t IndexB(const Mass& m) const { return static_cast<size_t>((m.value - firstB) / step); }
};

// point + b: b's values moved.
Dist Shifted(const Dist& point, const Dist& b, Work& work) {
  Dist out = b;
  work.Spend(b.masses.size());
  for (Mass& m : out.masses)
    m.value += point.masses[0].value;
  out.relative += point.relative + kEpsilon;
  out.denominator = CountedDenominator(point.denominator, b.denominator, 1);
  return out;
}

// a + b pair by pair, into `out` (its bounds those of a and b): summed in an
// array over the sums, or gathered and sorted where they span too much;
// `paid` steps of the work spent already (from the digits' allowance).
Dist ConvolvePairs(const Dist& a, const Dist& b, const Lattice& lattice, uint64_t pairs, Dist out, Work& work,
                   uint64_t paid = 0) {
  if (pairs > kMaxOddsPairs) throw TooManyOutcomes{};
  // Each sum gathers at most as many products as the smaller side has values.
  out.denominator =
      CountedDenominator(a.denominator, b.denominator, std::min(a.masses.size(), b.masses.size()));
  out.relative += static_cast<double>(std::min(a.masses.size(), b.masses.size()) + 2) * kEpsilon;
  // Each product below the doubles' normal range within half a unit of the
  // least double.
  out.absolute += static_cast<double>(std::min(a.masses.size(), b.masses.size())) *
                  std::numeric_limits<double>::denorm_min();
  if (lattice.span > static_cast<int64_t>(kMaxDenseSpan)) {
    work.Spend(pairs * kSortedPairWork);
    Collector collector;
    for (const Mass& x : a.masses)
      for (const Mass& y : b.masses)
        collector.Add(x.value + y.value, x.p * y.p);
    uint64_t unused = 1;
    out.masses = collector.Finish(unused);
    return out;
  }
  work.Spend(pairs * kOrderedPairWork + static_cast<uint64_t>(lattice.span) - paid);
  std::vector<double> sum(static_cast<size_t>(lattice.span), 0.0);
  std::vector<uint8_t> hit(sum.size(), 0);
  for (const Mass& x : a.masses)
    for (const Mass& y : b.masses) {
      const size_t i = lattice.IndexA(x) + lattice.IndexB(y);
      sum[i] += x.p * y.p;
      hit[i] = 1;
    }
  for (size_t i = 0; i < sum.size(); ++i)
    if (hit[i])
      out.masses.push_back(
          {lattice.firstA + lattice.firstB + static_cast<int64_t>(i) * lattice.step, sum[i]});
  CheckSize(out.masses.size());
  return out;
}

// The convolution of weights of a's values and of b's, on the lattice, by
// transforms of n points: both transforms, their product, the inverse.
class TransformConvolution {
 public:
  TransformConvolution(const Dist& a, const Dist& b, const Lattice& lattice, int64_t n)
      : a_(a), b_(b), lattice_(lattice), real_(static_cast<size_t>(n)), first_(Half(n)), second_(Half(n)) {}

  // n times the convolution of weightOf(m) over the values m of a and b.
  template <typename Weight>
  const std::vector<double>& Of(Weight weightOf) {
    for (const auto& [d, index, spectrum] : {std::tuple{&a_, 0, &first_}, std::tuple{&b_, 1, &second_}}) {
      std::fill(real_.begin(), real_.end(), 0.0);
      for (const Mass& m : d->masses)
        real_[index == 0 ? lattice_.IndexA(m) : lattice_.IndexB(m)] = weightOf(m);
      RealToSpectrum(real_, *spectrum);
    }
    for (size_t k = 0; k < first_.size(); ++k)
      first_[k] *= second_[k];
    SpectrumToReal(first_, real_);
    return real_;
  }

 private:
  static size_t Half(int64_t n) { return static_cast<size_t>(n / 2 + 1); }

  const Dist& a_;
  const Dist& b_;
  const Lattice& lattice_;
  std::vector<double> real_;
  std::vector<std::complex<double>> first_, second_;
};

double Norm2(const Dist& d) {
  double s = 0;
  for (const Mass& m : d.masses)
    s += m.p * m.p;
  return std::sqrt(s);
}

// Which sums occur: when both sets fill their spans, every sum in between
// (then nothing is returned); otherwise a convolution of the two sets'
// indicators counts the ways to reach each sum, whole numbers recovered
// exactly while the rounding stays well below one half.
std::vector<uint8_t> OccurringSums(const Dist& a, const Dist& b, const Lattice& lattice,
                                   TransformConvolution& convolution, double logN, uint64_t fftWork,
                                   Work& work) {
  std::vector<uint8_t> occurs;
  const bool full = a.masses.size() == static_cast<size_t>(lattice.spanA) &&
                    b.masses.size() == static_cast<size_t>(lattice.spanB);
  if (full) return occurs;
  work.Spend(fftWork);
  const double sizeA = static_cast<double>(a.masses.size()), sizeB = static_cast<double>(b.masses.size());
  const double countError =
      5 * kEpsilon * (logN + 1) * (std::sqrt(sizeA) * sizeB + sizeA * std::sqrt(sizeB)) * 3;
  if (countError > 0.25) throw TooManyOutcomes{};
  const std::vector<double>& ways = convolution.Of([](const Mass&) { return 1.0; });
  occurs.resize(static_cast<size_t>(lattice.span));
  const double scale = 1.0 / static_cast<double>(ways.size());
  for (int64_t i = 0; i < lattice.span; ++i)
    occurs[static_cast<size_t>(i)] = ways[static_cast<size_t>(i)] * scale >= 0.5;
  return occurs;
}

// The absolute bound of a transform's sums of two distributions of the
// norms given, on n points.
double TransformBound(double logN, double normA, double normB) {
  return kEpsilon * (5 * (logN + 1) * (normA + normB + std::min(normA, normB)) + 3);
}

// a + b through transforms of n points, with the bounds of `out` (those of a
// and b) added to the transform's own.
Dist ConvolveByTransforms(const Dist& a, const Dist& b, const Lattice& lattice, int64_t n, uint64_t fftWork,
                          const Dist& out, Work& work) {
  work.Spend(fftWork);
  TransformConvolution convolution(a, b, lattice, n);
  const double logN = std::log2(static_cast<double>(n));
  const std::vector<uint8_t> occurs = OccurringSums(a, b, lattice, convolution, logN, fftWork, work);
  const std::vector<double>& real = convolution.Of([](const Mass& m) { return m.p; });
  Dist sum = FromTransform(real.data(), static_cast<double>(n), lattice.firstA + lattice.firstB, lattice.step,
                           lattice.span, TransformBound(logN, Norm2(a), Norm2(b)), occurs);
  sum.relative = out.relative;
  sum.absolute += out.absolute;
  return sum;
}

// ---- Tilted transforms ---------------------------------------------------------------
//
// A transform's rounding is an absolute amount, set by the largest sums: a
// sum far below them keeps no digit. Tilting both sides by e^(theta i), i the
// index of a value on the lattice, moves the bulk of their sum to any chosen
// index k, where the transform gives it nearly all its digits; and
//   c(k) = e^(topA + topB - theta k) c_theta(k)
// for the tilted sum c_theta of the weights a(i) e^(theta i - topA) and
// b(j) e^(theta j - topB). Tilts are taken one after another from the least
// sum up, each centred a little above the first sum not yet known to the
// target; the sums surely below kTiltFloor by Chernoff's bound, P(S <= k) or
// P(S >= k) <= E[e^(theta S)] e^(-theta k), count 0 without a tilt of their own.

constexpr double kTiltTarget = 1e-9;              // the relative bound a tilt must give a sum
constexpr double kTiltFloor = 1e-310;             // a sum surely below counts 0
constexpr double kDropped = -700;                 // tilted weights below e^kDropped count 0
constexpr uint64_t kTiltWork = kMaxOddsWork / 2;  // the most steps of tilts for one convolution

// One side on the lattice: the log of each chance, -infinity where none.
struct LogSide {
  std::vector<double> logs;
  double largest = 0;  // |log p| at most
};

LogSide LogSideOf(const Dist& d, const Lattice& lattice, bool first) {
  LogSide side;
  side.logs.assign(static_cast<size_t>(first ? lattice.spanA : lattice.spanB),
                   -std::numeric_limits<double>::infinity());
  for (const Mass& m : d.masses) {
    if (m.p <= 0) continue;
    const double log = std::log(m.p);
    side.logs[first ? lattice.IndexA(m) : lattice.IndexB(m)] = log;
    side.largest = std::max(side.largest, std::abs(log));
  }
  return side;
}

// A side tilted by theta: the greatest exponent, the weights' sum and sum
// of squares, and their mean and variance over the indices.
struct TiltedSide {
  double theta = 0, top = 0, sum = 0, squares = 0, mean = 0, variance = 0;
};

// With `weights`, the weights themselves too, their exponents worked out in
// extended precision: each within kEpsilon * (largest + 702) of its size.
TiltedSide Tilt(const LogSide& side, double theta, std::vector<double>* weights) {
  TiltedSide t{theta};
  t.top = -std::numeric_limits<double>::infinity();
  size_t at = 0;
  for (size_t i = 0; i < side.logs.size(); ++i)
    if (const double e = side.logs[i] + theta * static_cast<double>(i); e > t.top) t.top = e, at = i;
  if (weights) weights->assign(side.logs.size(), 0.0);
  const long double top = t.top;
  double first = 0, second = 0;  // moments about the greatest weight's index
  for (size_t i = 0; i < side.logs.size(); ++i) {
    const double e =
        weights ? static_cast<double>(side.logs[i] +
                                      static_cast<long double>(theta) * static_cast<long double>(i) - top)
                : side.logs[i] + theta * static_cast<double>(i) - t.top;
    // Without weights, only the mean and variance are wanted, to choose a
    // tilt: weights below e^-40 change neither to speak of.
    if (!(e >= (weights ? kDropped : -40))) continue;
    const double w = std::exp(e), d = static_cast<double>(i) - static_cast<double>(at);
    t.sum += w;
    t.squares += w * w;
    first += w * d;
    second += w * d * d;
    if (weights) (*weights)[i] = w;
  }
  const double shift = first / t.sum;
  t.mean = static_cast<double>(at) + shift;
  t.variance = std::max(0.0, second / t.sum - shift * shift);
  return t;
}

class TiltedConvolution {
 public:
  TiltedConvolution(const Dist& a, const Dist& b, const Lattice& lattice, int64_t n, Work& work)
      : a_(a),
        b_(b),
        lattice_(lattice),
        n_(n),
        work_(work),
        sideA_(LogSideOf(a, lattice, true)),
        sideB_(LogSideOf(b, lattice, false)),
        real_(static_cast<size_t>(n)),
        forward_(n),
        inverse_(n),
        first_(static_cast<size_t>(n / 2 + 1)),
        second_(first_.size()),
        values_(static_cast<size_t>(lattice.span), 0.0),
        known_(values_.size(), 0),
        budget_(kTiltWork) {}

  Dist Sum(std::vector<uint8_t> occurs);

 private:
  // The tilt whose sum has about the mean `center`, from the last one found;
  // false when the allowance ran out.
  bool TiltFor(double center, TiltedSide& ta, TiltedSide& tb);
  // Gives the sums that the tilt theta leaves within the target; false, doing
  // nothing, when the allowance has no room, unless its work is `charged`
  // already.
  bool TiltOnce(double theta, bool charged = false);
  // False, spending nothing, when the digits' allowance has no room.
  bool Spend(uint64_t steps) {
    if (spent_ + steps > budget_ || !work_.SpendOnDigits(steps)) return false;
    spent_ += steps;
    return true;
  }
  bool Occurs(size_t k) const { return occurs_.empty() || occurs_[k]; }

  const Dist& a_;
  const Dist& b_;
  const Lattice& lattice_;
  const int64_t n_;
  Work& work_;
  const LogSide sideA_, sideB_;
  std::vector<double> real_, weightsA_, weightsB_;
  RealForward forward_;
  RealInverse inverse_;
  std::vector<std::complex<double>> first_, second_;
  std::vector<uint8_t> occurs_;
  std::vector<double> values_;
  std::vector<uint8_t> known_;  // 1: a relative bound; 2: surely below the floor
  std::vector<double> plain_;   // the untilted sums, for what no tilt gives
  double plainBound_ = 0;       // their absolute bound
  double worst_ = 0;            // the largest relative bound given
  double theta_ = 0;            // of the last tilt found
  double spread_ = 0;           // the standard deviation of its sum
  uint64_t budget_;
  uint64_t spent_ = 0;
};

bool TiltedConvolution::TiltFor(double center, TiltedSide& ta, TiltedSide& tb) {
  // A step for every value of both sides, an exp for those that count.
  const auto evaluations = static_cast<uint64_t>(sideA_.logs.size() + sideB_.logs.size()) * 4;
  bool spent = true;
  auto mean = [&](double theta) {
    spent = spent && Spend(evaluations);
    if (!spent) return center;  // ends every loop below
    ta = Tilt(sideA_, theta, nullptr);
    tb = Tilt(sideB_, theta, nullptr);
    return ta.mean + tb.mean;
  };
  // A bracket low < theta < high of the mean, which rises with theta at the
  // rate of the variance; then Newton's steps, halving the bracket where a
  // step would leave it. The mean need only be near the centre.
  double theta = theta_, low = theta_ - 1, high = theta_ + 1;
  for (int i = 0; i < 64 && mean(low) > center; ++i)
    high = low, low = theta_ - 2 * (theta_ - low);
  for (int i = 0; i < 64 && mean(high) < center; ++i)
    low = high, high = theta_ + 2 * (high - theta_);
  theta = std::clamp(theta, low, high);
  for (int i = 0; i < 60; ++i) {
    const double error = mean(theta) - center;
    const double variance = ta.variance + tb.variance;
    if (std::abs(error) <= std::max(0.5, 0.25 * std::sqrt(variance)) || high - low <= 1e-12 * std::abs(low))
      break;
    (error > 0 ? high : low) = theta;
    const double next = variance > 0 ? theta - error / variance : (low + high) / 2;
    theta = next > low && next < high ? next : (low + high) / 2;
  }
  theta_ = theta;
  return spent;
}

bool TiltedConvolution::TiltOnce(double theta, bool charged) {
  if (!charged && !Spend(FftWork(n_) * 3 + static_cast<uint64_t>(lattice_.span) * 8)) return false;
  const TiltedSide ta = Tilt(sideA_, theta, &weightsA_), tb = Tilt(sideB_, theta, &weightsB_);
  std::fill(real_.begin(), real_.end(), 0.0);
  std::copy(weightsA_.begin(), weightsA_.end(), real_.begin());
  forward_(real_, first_);
  std::fill(real_.begin(), real_.end(), 0.0);
  std::copy(weightsB_.begin(), weightsB_.end(), real_.begin());
  forward_(real_, second_);
  for (size_t k = 0; k < first_.size(); ++k)
    first_[k] *= second_[k];
  inverse_(first_, real_);

  // The transforms' rounding, from their size and the weights' norms (as for
  // probabilities, with sums other than 1), and the weights left out.
  const double logN = std::log2(static_cast<double>(n_));
  const double normA = std::sqrt(ta.squares), normB = std::sqrt(tb.squares);
  const double cross = std::min(normA * tb.sum, ta.sum * normB);
  const double bound =
      kEpsilon * (5 * (logN + 1) * (normA * tb.sum + ta.sum * normB + cross) + 3 * ta.sum * tb.sum) * 1.01 +
      (static_cast<double>(lattice_.spanA) * tb.sum + static_cast<double>(lattice_.spanB) * ta.sum) *
          std::exp(kDropped);
  // The rounding of each weight, relative to its size: of the log of a
  // chance, of the extended exponent (its terms far below a double's unit),
  // of that exponent made a double (within 702 of 0), and of exp.
  constexpr long double kLongEpsilon = std::numeric_limits<long double>::epsilon();
  const auto extended = [&](double terms) { return static_cast<double>(4 * kLongEpsilon * terms); };
  const double spanA = static_cast<double>(lattice_.spanA), spanB = static_cast<double>(lattice_.spanB);
  const double weightsError = kEpsilon * (sideA_.largest + sideB_.largest + 2 * 702 + 2) +
                              extended(sideA_.largest + std::abs(theta) * spanA + std::abs(ta.top) +
                                       sideB_.largest + std::abs(theta) * spanB + std::abs(tb.top));
  const double inputs = a_.relative + b_.relative + a_.relative * b_.relative;
  // Chernoff's bound from the tilt: its log, with the weights' rounding and
  // those left out.
  const double moment = ta.top + tb.top +
                        std::log((ta.sum + static_cast<double>(lattice_.spanA) * std::exp(kDropped)) *
                                 (tb.sum + static_cast<double>(lattice_.spanB) * std::exp(kDropped))) +
                        2 * weightsError + 1e-9;  // with ample room for the rounding of the log
  const double logFloor = std::log(kTiltFloor);
  const double scale = 1.0 / static_cast<double>(n_);
  if (theta == 0 && plain_.empty()) {
    plain_.assign(values_.size(), 0.0);
    plainBound_ = bound * std::exp(ta.top + tb.top);
  }
  for (size_t k = 0; k < values_.size(); ++k) {
    if (known_[k] || !Occurs(k)) continue;
    const double kk = static_cast<double>(k);
    // Surely below the floor: P(S <= k) for theta < 0, P(S >= k) for theta > 0.
    if (moment - theta * kk < logFloor) {
      known_[k] = 2;
      continue;
    }
    const double tilted = real_[k] * scale;
    const long double exponent =
        static_cast<long double>(ta.top) + tb.top - static_cast<long double>(theta) * kk;
    if (theta == 0) plain_[k] = tilted * std::exp(static_cast<double>(exponent));
    if (!(tilted > bound)) continue;
    const long double logValue = std::log(tilted) + exponent;
    // The transform's own bound, the weights', and the untilting's: the log
    // of the tilted sum, the exponent in extended precision, exp.
    const double own = bound / (tilted - bound) + weightsError + kEpsilon * (std::abs(std::log(tilted)) + 2) +
                       extended(std::abs(ta.top) + std::abs(tb.top) + std::abs(theta * kk) +
                                2 * std::abs(static_cast<double>(logValue)) + 4);
    const double relative = (own + inputs) * (1 + own + inputs) + kEpsilon;
    if (relative <= 0.5 && static_cast<double>(logValue) + std::log1p(relative) < logFloor) {
      known_[k] = 2;
    } else if (own <= kTiltTarget) {
      values_[k] = static_cast<double>(std::exp(logValue));
      known_[k] = 1;
      worst_ = std::max(worst_, relative);
    }
  }
  return true;
}

Dist TiltedConvolution::Sum(std::vector<uint8_t> occurs) {
  occurs_ = std::move(occurs);
  TiltOnce(0, true);  // the plain transform, which the convolution has paid for
  double offset = 2.5;
  for (size_t k = 0; k < values_.size(); ++k) {
    if (known_[k] || !Occurs(k)) continue;
    // Centred `offset` deviations (of the last tilt) above k, the offset
    // then set from how far above its centre that tilt reached; should k be
    // left out, on k itself.
    const double last = static_cast<double>(lattice_.span) - 1.5;
    const auto at = static_cast<double>(k);
    TiltedSide ta, tb;
    const double center = std::clamp(at + offset * spread_, 0.5, last);
    if (!TiltFor(center, ta, tb)) break;
    spread_ = std::sqrt(ta.variance + tb.variance);
    if (!TiltOnce(theta_)) break;
    if (known_[k]) {
      size_t reached = k;
      while (reached + 1 < known_.size() && (known_[reached + 1] || !Occurs(reached + 1)))
        ++reached;
      if (spread_ > 0) offset = std::clamp(0.9 * (static_cast<double>(reached) - center) / spread_, 0.5, 4.0);
      continue;
    }
    offset = std::max(0.5, offset / 2);
    if (!TiltFor(std::clamp(at, 0.5, last), ta, tb)) break;
    spread_ = std::sqrt(ta.variance + tb.variance);
    if (!TiltOnce(theta_)) break;
  }
  // What no tilt gave, from the untilted sums with their absolute bound.
  const double inputs = (a_.absolute + b_.absolute) * (1 + a_.relative + b_.relative) * (1 + 1e-9) +
                        std::numeric_limits<double>::denorm_min();
  const double floor = kTiltFloor * 1.01 + inputs;
  Dist out;
  out.relative = std::max(worst_, a_.relative + b_.relative + kEpsilon);
  out.absolute = inputs;
  for (size_t k = 0; k < values_.size(); ++k) {
    if (!Occurs(k)) continue;
    double value = values_[k], absolute = inputs;
    if (known_[k] == 2) {
      value = 0, absolute = floor;
    } else if (known_[k] == 0) {
      // The untilted sum within its bound; below it, 0 is within twice that.
      value = plain_[k] > plainBound_ ? plain_[k] : 0.0;
      absolute = 2 * plainBound_ * (1 + 1e-6) + kEpsilon * 64 * value + inputs;
    }
    out.masses.push_back(
        {lattice_.firstA + lattice_.firstB + static_cast<int64_t>(k) * lattice_.step, value});
    out.absoluteEach.push_back(absolute);
    out.absolute = std::max(out.absolute, absolute);
  }
  CheckSize(out.masses.size());
  return out;
}

// The most steps summing pairs costs where a transform would leave sums
// without their digits.
constexpr uint64_t kPairsForDigits = uint64_t{1} << 25;

}  // namespace

// The distribution of a + b for independent a and b.
Dist Convolve(const Dist& a, const Dist& b, Work& work, ConvolveWay way) {
  if (b.IsPoint() && !a.IsPoint()) return Convolve(b, a, work, way);
  if (a.IsPoint()) return Shifted(a, b, work);
  const Lattice lattice(a, b);
  const uint64_t pairs = Times(a.masses.size(), b.masses.size());
  const int64_t n = FourierSize(lattice.span);
  const uint64_t fftWork = FftWork(n) * 6;
  Dist out;
  out.relative = a.relative + b.relative;
  out.absolute = a.absolute + b.absolute;
  const bool tooWide = lattice.span > static_cast<int64_t>(kMaxFftSpan);
  if (way == ConvolveWay::kPairs || tooWide ||
      (way == ConvolveWay::kCheaper && pairs * kOrderedPairWork <= fftWork))
    return ConvolvePairs(a, b, lattice, pairs, std::move(out), work);
  // A plain transform keeps the digits of every sum when the least of them,
  // at least the product of the least chances, is far above its bound.
  const double logN = std::log2(static_cast<double>(n));
  const bool keepsDigits =
      LeastChance(a) * LeastChance(b) * kTiltTarget >= TransformBound(logN, Norm2(a), Norm2(b));
  if (way == ConvolveWay::kCheaper && keepsDigits)
    return ConvolveByTransforms(a, b, lattice, n, fftWork, out, work);
  // Summing the pairs costs more than the transform: the difference is spent
  // from the digits' allowance.
  const uint64_t pairWork = pairs * kOrderedPairWork + static_cast<uint64_t>(lattice.span);
  if (way == ConvolveWay::kCheaper && pairWork <= kPairsForDigits && work.SpendOnDigits(pairWork - fftWork))
    return ConvolvePairs(a, b, lattice, pairs, std::move(out), work, pairWork - fftWork);
  work.Spend(fftWork);
  TransformConvolution convolution(a, b, lattice, n);
  std::vector<uint8_t> occurs = OccurringSums(a, b, lattice, convolution, logN, fftWork, work);
  return TiltedConvolution(a, b, lattice, n, work).Sum(std::move(occurs));
}

double LeastChance(const Dist& d) {
  double least = 1;
  for (const Mass& m : d.masses)
    if (m.p > 0) least = std::min(least, m.p);
  return least;
}

}  // namespace korvath::odds
