// Exponential tilting, for the odds of totals of many dice far from their
// mean. Internal to the odds (dice_sums.cpp).
//
// One die with faces 0 .. s - 1, tilted by theta, shows j with chance
// e^(theta j) / (s M(theta)), M(theta) the mean of e^(theta j). The total S of
// n such dice then has
//   P(S = t) = M(theta)^n e^(-theta t) P_theta(S = t),
// and with theta chosen so that the tilted total has its mean near t,
// P_theta(S = t) is a probability near the middle of a bell, which a discrete
// Fourier transform gives to nearly full relative precision however small
// P(S = t) is. A few tilts cover every total.
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/dice/fourier.h"

namespace korvath::odds {

// sin(pi a / m) and cos(pi a / m) in extended precision for whole numbers a
// and one power of two m >= 4: the angle reduced exactly into [0, pi / 4],
// then two tables of about sqrt(m) values each and one angle addition, so
// that each value is within a few units of rounding relative to itself.
class PiSines {
 public:
  explicit PiSines(int64_t m);
  long double Sin(int64_t a) const;
  long double Cos(int64_t a) const { return Sin(a + m_ / 2); }
  int64_t Size() const { return m_; }

 private:
  // sin and cos of pi a / m for a in [0, m / 4].
  std::pair<long double, long double> Octant(int64_t a) const;

  int64_t m_;
  int shift_ = 0;
  std::vector<std::pair<long double, long double>> coarse_, fine_;  // (sin, cos)
};

// One die of `sides` faces 0 .. sides - 1 under the tilt theta.
struct DieTilt {
  int64_t sides;

  // log M(theta), accurate to a few units of extended rounding.
  long double LogMgf(long double theta) const;
  // The tilted die's mean and variance: only to choose tilts and windows, so
  // double.
  double Mean(double theta) const;
  double Variance(double theta) const;
  // The tilt whose mean is about `mean`, in (0, sides - 1).
  double ThetaForMean(double mean) const;
};

// The total of `count` dice tilted by theta <= 0 on m = real.size() points (a
// power of two, at least 4, at most sines.Size()) from `lo`: real[i] is m
// times P_theta(S = lo + i), with the totals outside the window folded in.
// `spectrum` is scratch of m / 2 + 1 values. Returns the bound on the error of each P_theta (after dividing
// by m) from rounding and from the spectrum values left out, not counting the folded totals (the caller keeps
// those small by the window it chooses); `computed` counts the spectrum values worked out.
double TiltedTotal(const DieTilt& die, int64_t count, double theta, int64_t lo, const PiSines& sines,
                   RealInverse& inverse, std::span<std::complex<double>> spectrum, std::span<double> real,
                   int64_t& computed);

}  // namespace korvath::odds
