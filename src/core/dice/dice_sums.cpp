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

namespace {

// The tilted sums keep every chance to a relative error near kTargetRelative;
// chances below kFloor count 0, and a window of a tilt may leave out a chance
// below kTail, folded onto it.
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

// The window of a tilt: m points (a power of two) from total `lo`.
struct Window {
  int64_t lo, m;
};

// What turns the chance q of a tilted total u back into P(S = u): the factor
// M(theta)^n e^(-theta u), from n log M(theta) and its error.
struct Untilt {
  double theta;
  long double logMgf;
  long double logMgfError;
};

// The chances of the lower half of the totals of `count` dice, filled by one
// tilt after another (see DiceSumFft), with the bounds of their errors.
class TiltedSum {
 public:
  TiltedSum(int64_t count, int64_t sides, int64_t support, Work& work)
      : count_(count),
        support_(support),
        work_(work),
        die_{sides},
        n_(static_cast<double>(count)),
        last_(support - 1),
        half_(last_ / 2),
        target_(std::max(kTargetRelative, 100 * static_cast<double>((32 * n_ + 64) * kLongEpsilon))) {}

  // The first total whose chance may reach kFloor: below it, P(S <= t) < kFloor.
  int64_t FirstTotal() const;
  // Every total from `first` to the middle.
  void FillFrom(int64_t first);
  // The distribution of every total, the upper half by symmetry.
  Dist Result(int64_t first) const;

 private:
  // The log of a bound on P(S <= t), for t at most the mean.
  double LogChernoff(int64_t t) const {
    const double theta = die_.ThetaForMean(static_cast<double>(t) / n_);
    return static_cast<double>(n_ * die_.LogMgf(theta) - static_cast<long double>(theta) * t);
  }
  // The standard deviation of the total tilted to the mean `mean`.
  double Spread(double mean) const {
    return std::sqrt(n_ * die_.Variance(die_.ThetaForMean(std::max(mean, 1.0) / n_)));
  }
  Window WindowOf(double theta) const;
  // The tables of the transforms, for windows of up to m points.
  void MakeTables(int64_t m) {
    largest_ = m;
    sines_ = std::make_unique<PiSines>(largest_);
    inverse_ = std::make_unique<RealInverse>(largest_);
    work_.Spend(static_cast<uint64_t>(largest_));
  }
  int64_t Tilt(double theta, Window window, int64_t t, bool forceFirst, bool all);
  bool Give(int64_t u, double q, double bound, const Untilt& untilt, bool forced, bool all);

  const int64_t count_;
  const int64_t support_;
  Work& work_;
  const DieTilt die_;
  const double n_;
  const int64_t last_;
  const int64_t half_;
  const double target_;

  int64_t largest_ = 0;
  std::unique_ptr<PiSines> sines_;
  std::unique_ptr<RealInverse> inverse_;
  std::vector<std::complex<double>> spectrum_;
  std::vector<double> real_;
  std::vector<double> values_;
  double worst_ = 0;          // the largest relative error of a value kept
  double worstAbsolute_ = 0;  // of a value kept without a relative bound
  uint64_t spent_ = 0;        // by the tilts, against kTiltWork
};

int64_t TiltedSum::FirstTotal() const {
  if (!(n_ * std::log(static_cast<double>(die_.sides)) > -std::log(kFloor))) return 0;
  int64_t below = 0, above = half_;  // bound(below) < kFloor <= bound(above)
  if (LogChernoff(above) < std::log(kFloor)) below = above;
  while (above - below > 1) {
    const int64_t middle = below + (above - below) / 2;
    (LogChernoff(middle) < std::log(kFloor) ? below : above) = middle;
  }
  return below + 1;
}

// From `lo`, m points holding the totals around the tilt's mean beyond which
// the tilted total lies with a chance below kTail / 2 on each side, by
// Chernoff's bound at the tilt whose mean is the window's end; the end moves
// out until that bound holds.
Window TiltedSum::WindowOf(double theta) const {
  const long double logMgf = n_ * die_.LogMgf(theta);
  auto logTail = [&](int64_t b) {  // of P_theta(S <= b) below the mean, of P_theta(S >= b) above it
    const double tiltB = die_.ThetaForMean(static_cast<double>(b) / n_);
    return static_cast<double>(n_ * die_.LogMgf(tiltB) - logMgf -
                               static_cast<long double>(tiltB - theta) * b);
  };
  const double mean = n_ * die_.Mean(theta);
  double reach = 11 * std::sqrt(n_ * die_.Variance(theta)) + 2;
  int64_t lo = 0, hi = last_;
  for (int i = 0; i < 64; ++i, reach *= 1.5) {
    lo = std::max<int64_t>(0, static_cast<int64_t>(std::floor(mean - reach)));
    if (lo == 0 || logTail(lo) < std::log(kTail / 2)) break;
  }
  for (int i = 0; i < 64; ++i, reach *= 1.5) {
    hi = std::min<int64_t>(last_, static_cast<int64_t>(std::ceil(mean + reach)));
    if (hi == last_ || logTail(hi) < std::log(kTail / 2)) break;
  }
  const int64_t m = std::max<int64_t>(4, FourierSize(hi - lo + 1));
  return Window{std::clamp<int64_t>(lo, 0, std::max<int64_t>(0, support_ - m)), m};
}

// Totals in order, each tilt centred `offset` deviations above the first
// total not yet given, and `offset` then set from how far above its centre
// that tilt reached. A tilt that gives nothing is moved closer, then onto
// t itself, which always gives t (should it not, or past kTiltWork, the
// middle tilt, the plain transform, gives the rest with an absolute bound,
// as the totals of few dice with many sides may need too many wide tilts).
void TiltedSum::FillFrom(int64_t first) {
  // The middle tilt has the widest window, or nearly: the tables are made for
  // it, and again should a wider one come.
  MakeTables(WindowOf(0).m);
  values_.assign(static_cast<size_t>(half_ + 1), 0.0);
  double offset = 2.5, center = 0;
  int attempt = 0;
  for (int64_t t = first; t <= half_;) {
    if (attempt == 0)
      center = static_cast<double>(t) +
               offset * Spread(static_cast<double>(t) + offset * Spread(static_cast<double>(t)));
    else if (attempt == 1)
      center = static_cast<double>(t) + (center - static_cast<double>(t)) / 4;
    else
      center = static_cast<double>(t);
    center = std::clamp(center, 0.25, static_cast<double>(last_) / 2);
    const double theta = 2 * center >= static_cast<double>(last_) ? 0 : die_.ThetaForMean(center / n_);
    const Window window = WindowOf(theta);
    if (spent_ + FftWork(window.m) + static_cast<uint64_t>(window.m / 2) * kPointWork > kTiltWork ||
        attempt > 2) {
      Tilt(0, WindowOf(0), t, false, true);
      return;
    }
    const int64_t given = Tilt(theta, window, t, attempt == 2, false);
    if (given == 0) {
      ++attempt;
      offset = std::max(0.5, offset / 2);
      continue;
    }
    const int64_t reached = t + given - 1;
    if (reached < half_ && attempt == 0) {
      const double deviations = (static_cast<double>(reached) - center) / Spread(center);
      offset = std::clamp(0.9 * deviations, 0.5, 4.0);
    }
    t += given;
    attempt = 0;
  }
}

// One tilt: its values from total t upward while their bound stays within the
// target, or (`all`) every value from t to the middle, those without a
// relative bound with an absolute one. Returns how many it gave.
int64_t TiltedSum::Tilt(double theta, Window window, int64_t t, bool forceFirst, bool all) {
  const auto [lo, m] = window;
  if (m > largest_) MakeTables(m);
  spectrum_.resize(static_cast<size_t>(m / 2 + 1));
  real_.resize(static_cast<size_t>(m));
  work_.Spend(FftWork(m));
  int64_t computed = 0;
  const double bound =
      TiltedTotal(die_, count_, theta, lo, *sines_, *inverse_, spectrum_, real_, computed) + kTail;
  work_.Spend(static_cast<uint64_t>(computed) * kPointWork);
  spent_ += FftWork(m) + static_cast<uint64_t>(computed) * kPointWork;

  const Untilt untilt{theta, n_ * die_.LogMgf(theta),
                      4 * (n_ * (std::abs(die_.LogMgf(theta)) + 3) + 1) * kLongEpsilon};
  int64_t given = 0;
  for (int64_t u = t; u <= half_ && (all || u < lo + m); ++u, ++given) {
    if (u < lo || u >= lo + m) {
      // Outside the window of the middle tilt (which gives them all), a
      // total has less than the chance the window leaves out; outside
      // another's, it is not given.
      if (!all) break;
      worstAbsolute_ = std::max(worstAbsolute_, kTail);
      continue;
    }
    const double q = real_[static_cast<size_t>(u - lo)] / static_cast<double>(m);
    if (!Give(u, q, bound, untilt, forceFirst && u == t, all)) break;
  }
  return given;
}

// The chance of total u from the chance q of the tilted total, within
// `bound`: kept with its relative bound while that is within the target (or
// `forced`, or `all`); false, and nothing kept, when the tilt gives no more.
bool TiltedSum::Give(int64_t u, double q, double bound, const Untilt& untilt, bool forced, bool all) {
  const long double exponent = untilt.logMgf - static_cast<long double>(untilt.theta) * u;
  const long double factor = std::exp(exponent);
  double relative = std::numeric_limits<double>::infinity();
  if (q > bound) {
    const double tiltedError = bound / (q - bound);
    const double factorError = static_cast<double>(
        untilt.logMgfError +
        4 * (std::abs(static_cast<long double>(untilt.theta) * u) + std::abs(exponent)) * kLongEpsilon);
    relative = tiltedError + factorError + tiltedError * factorError + kEpsilon;
  }
  if (!(relative <= target_) && !all && !forced) return false;
  const double p = static_cast<double>(factor * q);
  if (relative <= (all ? kFallbackRelative : target_) || (relative <= 1e-3 && !all)) {
    // A value below the normal range of a double keeps its relative
    // bound but for its rounding, within kFloor.
    values_[static_cast<size_t>(u)] = p;
    worst_ = std::max(worst_, relative);
  } else {
    // No relative bound worth the name: the value lies within the
    // tilted bound of q, scaled; below it, 0 is within twice that.
    values_[static_cast<size_t>(u)] = q > bound ? p : 0.0;
    worstAbsolute_ = std::max(worstAbsolute_, static_cast<double>(factor * 2 * bound * 1.01L));
  }
  return true;
}

Dist TiltedSum::Result(int64_t first) const {
  Dist dist;
  dist.masses.reserve(static_cast<size_t>(support_));
  for (int64_t t = 0; t <= last_; ++t)
    dist.masses.push_back({count_ + t, values_[static_cast<size_t>(t <= half_ ? t : last_ - t)]});
  dist.relative = worst_;
  dist.absolute = std::max(first > 0 ? kFloor : 0.0, worstAbsolute_);
  if (worstAbsolute_ == 0) dist.absoluteSum = first > 0 ? 2 * kFloor : 0.0;
  return dist;
}

}  // namespace

// The total of many dice by exponentially tilted transforms (core/dice/tilted.h),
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
  TiltedSum sum(count, sides, support, work);
  const int64_t first = sum.FirstTotal();
  sum.FillFrom(first);
  return sum.Result(first);
}

}  // namespace korvath::odds
