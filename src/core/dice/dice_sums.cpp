#include "dice/dice_sums.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "dice/fourier.h"
#include "dice/tilted.h"

namespace korvath::odds {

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

// The total of many dice by exponentially tilted transforms (dice/tilted.h),
// so that every total gets its chance to a relative error near
// kTargetRelative, however far in the tails it lies, down to chances below
// the least normal double (about 2.2e-308); below kFloor they count 0.
//
// The totals are symmetric about the middle, so only the lower half is worked
// out. Totals whose chance is surely below kFloor (by Chernoff's bound on the
// whole tail below them) count 0, with that bound as their error; the rest are
// taken in order, each tilt centred a little above the first total not yet
// known and giving every total from there on whose bound stays within the
// target. Each tilted total is transformed on a window of m points around its
// mean, wide enough that by Hoeffding's inequality (which holds for any die
// with faces 0 .. s - 1, tilted or not) what lies outside and folds onto the
// window is below kTail.
Dist DiceSumFft(int64_t count, int64_t sides, int64_t support, Work& work) {
  constexpr double kFloor = 1e-310;
  constexpr double kTail = 1e-25;
  constexpr double kTargetRelative = 1e-11;
  constexpr long double kLongEpsilon = std::numeric_limits<long double>::epsilon();
  const DieTilt die{sides};
  const double n = static_cast<double>(count);
  const int64_t last = support - 1;
  const int64_t half = last / 2;

  // Totals below `first` count 0: P(S <= first - 1) < kFloor.
  int64_t first = 0;
  auto logChernoff = [&](int64_t t) {  // log of a bound on P(S <= t), t <= the mean
    const double theta = die.ThetaForMean(static_cast<double>(t) / n);
    return static_cast<double>(n * die.LogMgf(theta) - static_cast<long double>(theta) * t);
  };
  if (n * std::log(static_cast<double>(sides)) > -std::log(kFloor)) {
    int64_t below = 0, above = half;  // bound(below) < kFloor <= bound(above)
    if (logChernoff(above) < std::log(kFloor)) below = above;
    while (above - below > 1) {
      const int64_t middle = below + (above - below) / 2;
      (logChernoff(middle) < std::log(kFloor) ? below : above) = middle;
    }
    first = below + 1;
  }

  const double reach = static_cast<double>(sides - 1) * std::sqrt(n * std::log(2 / kTail) / 2);
  const int64_t width = std::min<int64_t>(support, 2 * static_cast<int64_t>(std::ceil(reach)) + 3);
  const int64_t m = std::max<int64_t>(4, FourierSize(width));
  const PiSines sines(m);
  std::vector<std::complex<double>> spectrum(static_cast<size_t>(m / 2 + 1));
  std::vector<double> real(static_cast<size_t>(m));
  std::vector<double> values(static_cast<size_t>(half + 1), 0.0);
  const double target = std::max(kTargetRelative, 100 * static_cast<double>((32 * n + 64) * kLongEpsilon));
  auto spread = [&](double mean) {
    return std::sqrt(n * die.Variance(die.ThetaForMean(std::max(mean, 1.0) / n)));
  };

  double worst = 0;          // the largest relative error of a value kept
  double worstAbsolute = 0;  // of a value kept without a relative bound
  double center = 0;
  int attempt = 0;
  for (int64_t t = first; t <= half;) {
    // The first tilt for t centred 2.5 deviations above it; a tilt that gives
    // nothing is moved closer, then onto t itself, which always gives t.
    if (attempt == 0)
      center = static_cast<double>(t) +
               2.5 * spread(static_cast<double>(t) + 2.5 * spread(static_cast<double>(t)));
    else if (attempt == 1)
      center = static_cast<double>(t) + (center - static_cast<double>(t)) / 4;
    else
      center = static_cast<double>(t);
    center = std::clamp(center, 0.25, static_cast<double>(last) / 2);
    const double theta = 2 * center >= static_cast<double>(last) ? 0 : die.ThetaForMean(center / n);
    const auto lo =
        std::clamp<int64_t>(std::llround(n * die.Mean(theta)) - m / 2, 0, std::max<int64_t>(0, support - m));
    work.Spend(FftWork(m));
    int64_t computed = 0;
    const double bound = TiltedTotal(die, count, theta, lo, sines, spectrum, real, computed) + kTail;
    work.Spend(static_cast<uint64_t>(computed) * 64);

    const long double logMgf = n * die.LogMgf(theta);
    const long double logMgfError = 4 * (n * (std::abs(die.LogMgf(theta)) + 3) + 1) * kLongEpsilon;
    int64_t given = 0;
    for (int64_t u = t; u <= half && u < lo + m; ++u) {
      const double q = real[static_cast<size_t>(u - lo)] / static_cast<double>(m);
      const long double exponent = logMgf - static_cast<long double>(theta) * u;
      const long double factor = std::exp(exponent);
      const bool forced = attempt == 2 && u == t;
      double relative = std::numeric_limits<double>::infinity();
      if (q > bound) {
        const double tiltedError = bound / (q - bound);
        const double factorError = static_cast<double>(
            logMgfError +
            4 * (std::abs(static_cast<long double>(theta) * u) + std::abs(exponent)) * kLongEpsilon);
        relative = tiltedError + factorError + tiltedError * factorError + kEpsilon;
      }
      if (!(relative <= target) && !forced) break;
      const double p = static_cast<double>(factor * q);
      // A value below the normal range of a double keeps its relative bound
      // but for its rounding, within kFloor.
      if (relative <= 1e-3) {
        values[static_cast<size_t>(u)] = p;
        worst = std::max(worst, relative);
      } else {
        // No relative bound worth the name: the value lies within the
        // tilted bound of q, scaled.
        values[static_cast<size_t>(u)] = std::max(p, 0.0);
        worstAbsolute = std::max(worstAbsolute, static_cast<double>(factor * (bound + std::abs(q)) * 1.01L));
      }
      ++given;
    }
    if (given > 0)
      t += given, attempt = 0;
    else
      ++attempt;
  }

  Dist dist;
  dist.masses.reserve(static_cast<size_t>(support));
  for (int64_t t = 0; t <= last; ++t)
    dist.masses.push_back({count + t, values[static_cast<size_t>(t <= half ? t : last - t)]});
  dist.relative = worst;
  dist.absolute = std::max(first > 0 ? kFloor : 0.0, worstAbsolute);
  if (worstAbsolute == 0) dist.absoluteSum = first > 0 ? 2 * kFloor : 0.0;
  return dist;
}

}  // namespace korvath::odds
