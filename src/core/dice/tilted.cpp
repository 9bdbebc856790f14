#include "core/dice/tilted.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

namespace korvath::odds {
namespace {

using LongComplex = std::complex<long double>;

constexpr long double kLongEpsilon = std::numeric_limits<long double>::epsilon();
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// Spectrum values below this (in magnitude) are left out.
constexpr double kCut = 1e-30;

// Products without the library's checks for infinities and NaNs.
LongComplex Times(LongComplex a, LongComplex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// x^n by squaring: about 2 log2(n) products.
LongComplex Power(LongComplex x, int64_t n) {
  LongComplex result(1, 0);
  for (;;) {
    if (n & 1) result = Times(result, x);
    n >>= 1;
    if (n == 0) return result;
    x = Times(x, x);
  }
}

}  // namespace

PiSines::PiSines(int64_t m) : m_(m) {
  assert(m >= 4 && (m & (m - 1)) == 0);
  const int64_t quarter = m / 4;
  while ((int64_t{1} << (2 * shift_)) <= quarter)
    ++shift_;
  const int64_t fine = int64_t{1} << shift_;
  const long double step = std::numbers::pi_v<long double> / static_cast<long double>(m);
  for (int64_t a = 0; a < fine; ++a)
    fine_.emplace_back(std::sin(step * static_cast<long double>(a)),
                       std::cos(step * static_cast<long double>(a)));
  for (int64_t a = 0; a <= (quarter >> shift_); ++a) {
    const long double angle = step * static_cast<long double>(a << shift_);
    coarse_.emplace_back(std::sin(angle), std::cos(angle));
  }
}

std::pair<long double, long double> PiSines::Octant(int64_t a) const {
  // Both angles in [0, pi / 4]: the sine's two terms are positive, and the
  // cosine's first term is at least twice its second.
  const auto [s1, c1] = coarse_[static_cast<size_t>(a >> shift_)];
  const auto [s2, c2] = fine_[static_cast<size_t>(a & ((int64_t{1} << shift_) - 1))];
  return {s1 * c2 + c1 * s2, c1 * c2 - s1 * s2};
}

long double PiSines::Sin(int64_t a) const {
  a %= 2 * m_;
  if (a < 0) a += 2 * m_;
  long double sign = 1;
  if (a >= m_) a -= m_, sign = -1;  // sin(x + pi) = -sin x
  if (2 * a > m_) a = m_ - a;       // sin(pi - x) = sin x
  if (4 * a <= m_) return sign * Octant(a).first;
  return sign * Octant(m_ / 2 - a).second;  // sin x = cos(pi / 2 - x)
}

// The die is symmetric: the tilt -theta shows s - 1 - j where theta shows j,
// so positive tilts follow from negative ones.
long double DieTilt::LogMgf(long double theta) const {
  const auto s = static_cast<long double>(sides);
  if (theta > 0) return (s - 1) * theta + LogMgf(-theta);
  if (theta == 0) return 0;
  return std::log(std::expm1(s * theta) / (s * std::expm1(theta)));
}

double DieTilt::Mean(double theta) const {
  const auto s = static_cast<double>(sides);
  if (std::abs(s * theta) < 1e-4) return (s - 1) / 2 + theta * (s * s - 1) / 12;
  if (theta > 0) return (s - 1) - Mean(-theta);
  return 1 / std::expm1(-theta) - s / std::expm1(-s * theta);
}

double DieTilt::Variance(double theta) const {
  const auto s = static_cast<double>(sides);
  if (std::abs(s * theta) < 1e-4) return (s * s - 1) / 12;
  theta = -std::abs(theta);
  // e^x / (e^x - 1)^2 = 1 / ((e^x - 1)(1 - e^-x)), which stays finite.
  auto term = [](double x) { return 1 / (std::expm1(x) * -std::expm1(-x)); };
  return term(-theta) - s * s * term(-s * theta);
}

// Newton's method on the mean, which rises with theta at the rate of the
// variance, kept inside a bracket that halves where a step would leave it.
double DieTilt::ThetaForMean(double mean) const {
  const double middle = static_cast<double>(sides - 1) / 2;
  if (mean > middle) return -ThetaForMean(2 * middle - mean);
  if (mean >= middle) return 0;
  double low = -1, high = 0;
  for (int i = 0; i < 64 && Mean(low) > mean; ++i)
    high = low, low *= 2;
  double theta = std::clamp(mean < 0.5 ? std::log(mean) : (mean - middle) / Variance(0), low, high);
  for (int i = 0; i < 100; ++i) {
    const double error = Mean(theta) - mean;
    if (std::abs(error) <= 1e-12 * mean || high - low <= 1e-15 * -low) break;
    (error > 0 ? high : low) = theta;
    const double next = theta - error / Variance(theta);
    theta = next > low && next < high ? next : (low + high) / 2;
  }
  return theta;
}

// One die's transform on m points, X(k) = sum over j of q_j w^(jk) with
// w = e^(-2 pi i / m), has the closed form
//   X(k) = (1 - r^s w^(sk)) / (1 - r w^k) * (1 - r) / (1 - r^s),  r = e^theta,
// which is worked out with every real part a sum of positive terms
// (1 - r cos 2a = (1 - r) + 2 r sin^2 a), so nothing cancels, and in extended
// precision: its n-th power then keeps an error of about n units of extended
// rounding, far below one of a double for every n the odds allow.
double TiltedTotal(const DieTilt& die, int64_t count, double theta, int64_t lo, const PiSines& sines,
                   RealInverse& inverse, std::span<std::complex<double>> spectrum, std::span<double> real,
                   int64_t& computed) {
  const auto m = static_cast<int64_t>(real.size());
  const int64_t half = m / 2;
  assert(m >= 4 && m <= sines.Size() && static_cast<int64_t>(spectrum.size()) == half + 1);
  const int64_t unit = sines.Size() / m;  // pi a / m = pi (a unit) / sines.Size()
  const int64_t s = die.sides;
  const long double t = theta;
  const long double r = std::exp(t), rs = std::exp(static_cast<long double>(s) * t);
  const long double u = -std::expm1(t), v = -std::expm1(static_cast<long double>(s) * t);
  const long double scale = theta == 0 ? 1 / static_cast<long double>(s) : u / v;
  const double power = static_cast<double>(count);
  // |X(k)| <= (1 + r^s) scale / |1 - r w^k|, which falls while k <= m / 2:
  // once its power is below kCut, so is every later value's.
  const double logCut = std::log(kCut) / power;
  const double logNumerator = std::log(static_cast<double>((1 + rs) * scale));
  spectrum[0] = 1;
  double sumAbs = 0, sumSquares = 0;  // over the whole spectrum but its first value, 1
  int64_t k = 1;
  for (; k <= half; ++k) {
    const long double sa = sines.Sin(k * unit), s2a = sines.Sin(2 * k * unit);
    const long double dRe = u + 2 * r * sa * sa, dIm = r * s2a;
    const long double d2 = dRe * dRe + dIm * dIm;
    if (logNumerator - 0.5 * std::log(static_cast<double>(d2)) < logCut) break;
    const int64_t j = s % m * k % m;
    const long double sb = sines.Sin(j * unit), s2b = sines.Sin(2 * j * unit);
    const long double nRe = v + 2 * rs * sb * sb, nIm = rs * s2b;
    const long double n2 = nRe * nRe + nIm * nIm;
    const long double x2 = n2 / d2 * scale * scale;
    if (!(x2 > 0) || 0.5 * std::log(static_cast<double>(x2)) < logCut) {
      spectrum[static_cast<size_t>(k)] = 0;
      continue;
    }
    ++computed;
    const LongComplex x((nRe * dRe + nIm * dIm) / d2 * scale, (nIm * dRe - nRe * dIm) / d2 * scale);
    // The window starts at lo: its transform is X^n e^(2 pi i lo k / m).
    const int64_t a = lo % m * k % m;
    const LongComplex y =
        Times(Power(x, count), LongComplex(sines.Cos(2 * a * unit), sines.Sin(2 * a * unit)));
    const std::complex<double> value(static_cast<double>(y.real()), static_cast<double>(y.imag()));
    spectrum[static_cast<size_t>(k)] = value;
    const double weight = k == half ? 1 : 2;
    const double magnitude = std::abs(value);
    sumAbs += weight * magnitude;
    sumSquares += weight * magnitude * magnitude;
  }
  for (; k <= half; ++k)
    spectrum[static_cast<size_t>(k)] = 0;
  inverse(spectrum, real);

  // Each spectrum value within (32 n + 64) units of extended rounding and 2
  // of a double relative to itself; the inverse transform's rounding from its
  // size and norm; the values left out, each below kCut.
  const double points = static_cast<double>(m);
  const double spectrumError =
      static_cast<double>((32 * static_cast<long double>(count) + 64) * kLongEpsilon) + 2 * kEpsilon;
  return spectrumError * (1 + sumAbs) / points +
         5 * std::log2(points) * kEpsilon * std::sqrt((1 + sumSquares) / points) + 2 * kCut;
}

}  // namespace korvath::odds
