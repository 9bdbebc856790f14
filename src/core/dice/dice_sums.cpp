#include "core/dice/dice_sums.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <vector>

#include "core/dice/fourier.h"
#include "core/dice/tilted.h"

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
  dist.denominator = CountedDenominator(total, 1, 0);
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
// mean, wide enough that by Chernoff's bound what lies outside and folds onto
// the window is below kTail.
Dist DiceSumFft(int64_t count, int64_t sides, int64_t support, Work& work) {
  constexpr double kFloor = 1e-310;
  constexpr double kTail = 1e-25;
  constexpr double kTargetRelative = 1e-11;
  constexpr long double kLongEpsilon = std::numeric_limits<long double>::epsilon();
  // What a spectrum value costs, in steps; and the most steps of tilts.
  constexpr uint64_t kPointWork = 16;
  constexpr uint64_t kTiltWork = kMaxOddsWork / 4;
  // The middle tilt that gives the rest past kTiltWork keeps a relative bound
  // up to this; beyond, an absolute one.
  constexpr double kFallbackRelative = 1e-10;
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

  // The window of a tilt: from `lo`, m points (a power of two) holding the
  // totals around its mean beyond which the tilted total lies with a chance
  // below kTail / 2 on each side, by Chernoff's bound at the tilt whose mean
  // is the window's end; the end moves out until that bound holds.
  struct Window {
    int64_t lo, m;
  };
  auto windowOf = [&](double theta) {
    const long double logMgf = n * die.LogMgf(theta);
    auto logTail = [&](int64_t b) {  // of P_theta(S <= b) below the mean, of P_theta(S >= b) above it
      const double tiltB = die.ThetaForMean(static_cast<double>(b) / n);
      return static_cast<double>(n * die.LogMgf(tiltB) - logMgf -
                                 static_cast<long double>(tiltB - theta) * b);
    };
    const double mean = n * die.Mean(theta);
    double reach = 11 * std::sqrt(n * die.Variance(theta)) + 2;
    int64_t lo = 0, hi = last;
    for (int i = 0; i < 64; ++i, reach *= 1.5) {
      lo = std::max<int64_t>(0, static_cast<int64_t>(std::floor(mean - reach)));
      if (lo == 0 || logTail(lo) < std::log(kTail / 2)) break;
    }
    for (int i = 0; i < 64; ++i, reach *= 1.5) {
      hi = std::min<int64_t>(last, static_cast<int64_t>(std::ceil(mean + reach)));
      if (hi == last || logTail(hi) < std::log(kTail / 2)) break;
    }
    const int64_t m = std::max<int64_t>(4, FourierSize(hi - lo + 1));
    return Window{std::clamp<int64_t>(lo, 0, std::max<int64_t>(0, support - m)), m};
  };

  // The middle tilt has the widest window, or nearly: the tables are made for
  // it, and again should a wider one come.
  int64_t largest = windowOf(0).m;
  auto sines = std::make_unique<PiSines>(largest);
  auto inverse = std::make_unique<RealInverse>(largest);
  work.Spend(static_cast<uint64_t>(largest));
  std::vector<std::complex<double>> spectrum;
  std::vector<double> real;
  std::vector<double> values(static_cast<size_t>(half + 1), 0.0);
  const double target = std::max(kTargetRelative, 100 * static_cast<double>((32 * n + 64) * kLongEpsilon));
  auto spread = [&](double mean) {
    return std::sqrt(n * die.Variance(die.ThetaForMean(std::max(mean, 1.0) / n)));
  };

  double worst = 0;          // the largest relative error of a value kept
  double worstAbsolute = 0;  // of a value kept without a relative bound
  uint64_t spent = 0;        // by the tilts, against kTiltWork

  // One tilt: its values from total t upward while their bound stays within
  // the target, or (`all`) every value from t to the middle, those without
  // a relative bound with an absolute one. Returns how many it gave.
  auto tilt = [&](double theta, Window window, int64_t t, bool forceFirst, bool all) -> int64_t {
    const auto [lo, m] = window;
    if (m > largest) {
      largest = m;
      sines = std::make_unique<PiSines>(largest);
      inverse = std::make_unique<RealInverse>(largest);
      work.Spend(static_cast<uint64_t>(largest));
    }
    spectrum.resize(static_cast<size_t>(m / 2 + 1));
    real.resize(static_cast<size_t>(m));
    work.Spend(FftWork(m));
    int64_t computed = 0;
    const double bound =
        TiltedTotal(die, count, theta, lo, *sines, *inverse, spectrum, real, computed) + kTail;
    work.Spend(static_cast<uint64_t>(computed) * kPointWork);
    spent += FftWork(m) + static_cast<uint64_t>(computed) * kPointWork;

    const long double logMgf = n * die.LogMgf(theta);
    const long double logMgfError = 4 * (n * (std::abs(die.LogMgf(theta)) + 3) + 1) * kLongEpsilon;
    int64_t given = 0;
    for (int64_t u = t; u <= half && (all || u < lo + m); ++u, ++given) {
      if (u < lo || u >= lo + m) {
        // Outside the window of the middle tilt (which gives them all), a
        // total has less than the chance the window leaves out; outside
        // another's, it is not given.
        if (!all) break;
        worstAbsolute = std::max(worstAbsolute, kTail);
        continue;
      }
      const double q = real[static_cast<size_t>(u - lo)] / static_cast<double>(m);
      const long double exponent = logMgf - static_cast<long double>(theta) * u;
      const long double factor = std::exp(exponent);
      double relative = std::numeric_limits<double>::infinity();
      if (q > bound) {
        const double tiltedError = bound / (q - bound);
        const double factorError = static_cast<double>(
            logMgfError +
            4 * (std::abs(static_cast<long double>(theta) * u) + std::abs(exponent)) * kLongEpsilon);
        relative = tiltedError + factorError + tiltedError * factorError + kEpsilon;
      }
      if (!(relative <= target) && !all && !(forceFirst && u == t)) break;
      const double p = static_cast<double>(factor * q);
      if (relative <= (all ? kFallbackRelative : target) || (relative <= 1e-3 && !all)) {
        // A value below the normal range of a double keeps its relative
        // bound but for its rounding, within kFloor.
        values[static_cast<size_t>(u)] = p;
        worst = std::max(worst, relative);
      } else {
        // No relative bound worth the name: the value lies within the
        // tilted bound of q, scaled; below it, 0 is within twice that.
        values[static_cast<size_t>(u)] = q > bound ? p : 0.0;
        worstAbsolute = std::max(worstAbsolute, static_cast<double>(factor * 2 * bound * 1.01L));
      }
    }
    return given;
  };

  // Totals in order, each tilt centred `offset` deviations above the first
  // total not yet given, and `offset` then set from how far above its centre
  // that tilt reached. A tilt that gives nothing is moved closer, then onto
  // t itself, which always gives t (should it not, or past kTiltWork, the
  // middle tilt, the plain transform, gives the rest with an absolute bound,
  // as the totals of few dice with many sides may need too many wide tilts).
  double offset = 2.5, center = 0;
  int attempt = 0;
  for (int64_t t = first; t <= half;) {
    if (attempt == 0)
      center = static_cast<double>(t) +
               offset * spread(static_cast<double>(t) + offset * spread(static_cast<double>(t)));
    else if (attempt == 1)
      center = static_cast<double>(t) + (center - static_cast<double>(t)) / 4;
    else
      center = static_cast<double>(t);
    center = std::clamp(center, 0.25, static_cast<double>(last) / 2);
    const double theta = 2 * center >= static_cast<double>(last) ? 0 : die.ThetaForMean(center / n);
    const Window window = windowOf(theta);
    if (spent + FftWork(window.m) + static_cast<uint64_t>(window.m / 2) * kPointWork > kTiltWork ||
        attempt > 2) {
      tilt(0, windowOf(0), t, false, true);
      break;
    }
    const int64_t given = tilt(theta, window, t, attempt == 2, false);
    if (given == 0) {
      ++attempt;
      offset = std::max(0.5, offset / 2);
      continue;
    }
    const int64_t reached = t + given - 1;
    if (reached < half && attempt == 0) {
      const double deviations = (static_cast<double>(reached) - center) / spread(center);
      offset = std::clamp(0.9 * deviations, 0.5, 4.0);
    }
    t += given;
    attempt = 0;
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
