#include "core/dice/combining.h"

#include <algorithm>
#include <cmath>
#include <complex>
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
  out.absolute = (acc.absolute + value.absolute) * static_cast<double>(mostMerged);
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
// array over the sums, or gathered and sorted where they span too much.
Dist ConvolvePairs(const Dist& a, const Dist& b, const Lattice& lattice, uint64_t pairs, Dist out,
                   Work& work) {
  if (pairs > kMaxOddsPairs) throw TooManyOutcomes{};
  // Each sum gathers at most as many products as the smaller side has values.
  out.denominator =
      CountedDenominator(a.denominator, b.denominator, std::min(a.masses.size(), b.masses.size()));
  out.relative += static_cast<double>(std::min(a.masses.size(), b.masses.size()) + 2) * kEpsilon;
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
  work.Spend(pairs * kOrderedPairWork + static_cast<uint64_t>(lattice.span));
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

// a + b through transforms of n points, with the bounds of `out` (those of a
// and b) added to the transform's own.
Dist ConvolveByTransforms(const Dist& a, const Dist& b, const Lattice& lattice, int64_t n, uint64_t fftWork,
                          const Dist& out, Work& work) {
  work.Spend(fftWork);
  TransformConvolution convolution(a, b, lattice, n);
  const double logN = std::log2(static_cast<double>(n));
  const double normA = Norm2(a), normB = Norm2(b);

  // Which sums occur: when both sets fill their spans, every sum in between;
  // otherwise a convolution of the two sets' indicators counts the ways to
  // reach each sum, whole numbers recovered exactly while the rounding stays
  // well below one half.
  std::vector<uint8_t> occurs;
  const bool full = a.masses.size() == static_cast<size_t>(lattice.spanA) &&
                    b.masses.size() == static_cast<size_t>(lattice.spanB);
  if (!full) {
    work.Spend(fftWork);
    const double sizeA = static_cast<double>(a.masses.size()), sizeB = static_cast<double>(b.masses.size());
    const double countError =
        5 * kEpsilon * (logN + 1) * (std::sqrt(sizeA) * sizeB + sizeA * std::sqrt(sizeB)) * 3;
    if (countError > 0.25) throw TooManyOutcomes{};
    const std::vector<double>& ways = convolution.Of([](const Mass&) { return 1.0; });
    occurs.resize(static_cast<size_t>(lattice.span));
    const double scale = 1.0 / static_cast<double>(n);
    for (int64_t i = 0; i < lattice.span; ++i)
      occurs[static_cast<size_t>(i)] = ways[static_cast<size_t>(i)] * scale >= 0.5;
  }
  const std::vector<double>& real = convolution.Of([](const Mass& m) { return m.p; });
  const double bound = kEpsilon * (5 * (logN + 1) * (normA + normB + std::min(normA, normB)) + 3);
  Dist sum = FromTransform(real.data(), static_cast<double>(n), lattice.firstA + lattice.firstB, lattice.step,
                           lattice.span, bound, occurs);
  sum.relative = out.relative;
  sum.absolute += out.absolute;
  return sum;
}

}  // namespace

// The distribution of a + b for independent a and b.
Dist Convolve(const Dist& a, const Dist& b, Work& work) {
  if (b.IsPoint() && !a.IsPoint()) return Convolve(b, a, work);
  if (a.IsPoint()) return Shifted(a, b, work);
  const Lattice lattice(a, b);
  const uint64_t pairs = Times(a.masses.size(), b.masses.size());
  const int64_t n = FourierSize(lattice.span);
  const uint64_t fftWork = FftWork(n) * 6;
  Dist out;
  out.relative = a.relative + b.relative;
  out.absolute = a.absolute + b.absolute;
  if (lattice.span > static_cast<int64_t>(kMaxFftSpan) || pairs * kOrderedPairWork <= fftWork)
    return ConvolvePairs(a, b, lattice, pairs, std::move(out), work);
  return ConvolveByTransforms(a, b, lattice, n, fftWork, out, work);
}

}  // namespace korvath::odds
