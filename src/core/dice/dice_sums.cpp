#include "dice/dice_sums.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "dice/fourier.h"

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

}  // namespace korvath::odds
