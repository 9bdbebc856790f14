#include "core/dice/combining.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <tuple>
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
        if (const int64_t r = Step(a.value, divide, v.value, work); r != 0)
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
        const int64_t r = Step(a.value, divide, v.value, work);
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
    // The results in increasing order, 0 (failures and true zeros, kept
    // apart above) in its place among them: products of values of either
    // sign lie on both sides of it.
    uint32_t mostCounted = 1;
    bool zeroPlaced = zeroCount == 0;
    for (size_t i = 0; i < span; ++i) {
      const int64_t value = least + static_cast<int64_t>(i);
      if (!zeroPlaced && value > 0) {
        out.masses.push_back({0, zero + zeroCompensation});
        zeroPlaced = true;
      }
      if (count[i] > 0) {
        out.masses.push_back({value, sum[i]});
        mostCounted = std::max(mostCounted, count[i]);
      }
    }
    if (!zeroPlaced) out.masses.push_back({0, zero + zeroCompensation});
    CheckSize(out.masses.size());
    out.relative += static_cast<double>(mostCounted) * kEpsilon;
    mostMerged = std::max<uint64_t>(mostCounted, zeroCount);
  } else {
    const bool ordered = acc.IsPoint() || value.IsPoint();
    work.Spend(pairs * (ordered ? kGatheredPairWork : kSortedPairWork));
    Collector collector;
    for (const Mass& a : acc.masses)
      for (const Mass& v : value.masses)
        collector.Add(Step(a.value, divide, v.value, work), a.p * v.p);
    out.masses = collector.Finish(mostMerged);
  }
  // A single result has probability 1 exactly; otherwise each result's error
  // is at most the sum of the errors of what went into it.
  if (out.masses.size() == 1) return Point(out.masses[0].value);
  out.absolute = (acc.absolute + value.absolute) * static_cast<double>(mostMerged);
  out.denominator = CountedDenominator(acc.denominator, value.denominator, mostMerged);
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
    out.denominator = CountedDenominator(a.denominator, b.denominator, 1);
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
    // Each sum gathers at most as many products as the smaller side has values.
    out.denominator =
        CountedDenominator(a.denominator, b.denominator, std::min(a.masses.size(), b.masses.size()));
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

}  // namespace korvath::odds
