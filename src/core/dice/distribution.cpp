/*
 * Helpers for the odds distributions. Collector sorts gathered (value, probability) items and
 * merges equal values with compensated sums, and Finish hands back one mass per value in
 * increasing order. FftWork prices a transform, FromTransform turns inverse-transform output into
 * masses, and Negated mirrors a distribution.
 */
#include "core/dice/distribution.h"

#include <algorithm>
#include <cmath>

namespace korvath::odds {

std::vector<Mass> Collector::Finish(uint64_t& mostMerged) {
  Compact();
  std::vector<Mass> masses;
  masses.reserve(items_.size());
  for (const Item& item : items_)
    masses.push_back({item.value, item.sum + item.compensation});
  mostMerged = mostMerged_;
  return masses;
}

void Collector::Compact() {
  auto byValue = [](const Item& a, const Item& b) { return a.value < b.value; };
  // Ascending input is left alone, and descending input is reversed in linear time rather than
  // sorted.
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
      // The bits lost from the smaller addend are kept. For example, 1 + 1e-17 rounds to 1, and
      // 1e-17 goes into the compensation.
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

uint64_t FftWork(int64_t n) {
  // For example, n = 1024 gives 1024 * (10 + 1) = 11,264 steps.
  return static_cast<uint64_t>(n) * static_cast<uint64_t>(std::log2(static_cast<double>(n)) + 1);
}

Dist FromTransform(const double* real, double n, int64_t first, int64_t step, int64_t span, double bound,
                   const std::vector<uint8_t>& occurs) {
  Dist dist;
  dist.masses.reserve(static_cast<size_t>(span));
  const double scale = 1.0 / n;
  for (int64_t i = 0; i < span; ++i) {
    // An empty `occurs` keeps every index.
    if (!occurs.empty() && !occurs[static_cast<size_t>(i)]) continue;
    const double p = real[i] * scale;
    // Values below the rounding bound become 0, which stays within the absolute error of 2 *
    // bound.
    dist.masses.push_back({first + step * i, p < bound ? 0.0 : p});
  }
  CheckSize(dist.masses.size());
  dist.absolute = 2 * bound;
  return dist;
}

Dist Negated(const Dist& d) {
  Dist out = d;
  // Reversing keeps the values increasing after negation, and absoluteEach stays aligned with the
  // masses.
  std::reverse(out.masses.begin(), out.masses.end());
  std::reverse(out.absoluteEach.begin(), out.absoluteEach.end());
  for (Mass& m : out.masses)
    m.value = -m.value;
  return out;
}

}  // namespace korvath::odds
