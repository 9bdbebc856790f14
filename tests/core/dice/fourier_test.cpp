// The transforms behind the odds of many dice, against the definition summed
// in extended precision.
#include "core/dice/fourier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace korvath {
namespace {

using Complex = std::complex<double>;
using LongComplex = std::complex<long double>;

// X_k = sum_j x_j e^(-2 pi i jk / n), k = 0 .. n / 2, by the definition.
std::vector<LongComplex> Definition(const std::vector<double>& x) {
  const size_t n = x.size();
  std::vector<LongComplex> out(n / 2 + 1);
  for (size_t k = 0; k <= n / 2; ++k)
    for (size_t j = 0; j < n; ++j) {
      const long double angle = -2 * std::numbers::pi_v<long double> * static_cast<long double>((j * k) % n) /
                                static_cast<long double>(n);
      out[k] += static_cast<long double>(x[j]) * LongComplex(std::cos(angle), std::sin(angle));
    }
  return out;
}

std::vector<double> Sequence(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<double> x(n);
  for (double& v : x)
    v = value(random);
  return x;
}

TEST(FourierSize, IsTheLeastPowerOfTwoAtLeastTheSize) {
  const std::pair<int64_t, int64_t> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {5001, 8192}, {8192, 8192}};
  for (auto [size, n] : cases)
    EXPECT_EQ(FourierSize(size), n) << size;
}

// Every size from 1 point to 1024: the spectrum within a few units of
// rounding times log n of the definition, and back again to n times the
// sequence.
TEST(Fourier, SpectrumAndInverseMatchTheDefinition) {
  for (size_t n = 1; n <= 1024; n *= 2) {
    const std::vector<double> x = Sequence(n, static_cast<unsigned>(n));
    std::vector<Complex> spectrum(n / 2 + 1);
    RealToSpectrum(x, spectrum);
    const std::vector<LongComplex> exact = Definition(x);
    const double bound = 8 * std::numeric_limits<double>::epsilon() *
                         (std::log2(static_cast<double>(n)) + 1) * std::sqrt(static_cast<double>(n));
    for (size_t k = 0; k <= n / 2; ++k) {
      EXPECT_NEAR(spectrum[k].real(), static_cast<double>(exact[k].real()), bound) << n << " " << k;
      EXPECT_NEAR(spectrum[k].imag(), static_cast<double>(exact[k].imag()), bound) << n << " " << k;
    }
    std::vector<double> back(n);
    SpectrumToReal(spectrum, back);
    for (size_t j = 0; j < n; ++j)
      EXPECT_NEAR(back[j] / static_cast<double>(n), x[j], bound) << n << " " << j;
  }
}

// A spectrum's imaginary parts at 0 and n / 2 are rounding for a real
// sequence: the inverse ignores them.
TEST(Fourier, InverseIgnoresImaginaryPartsWhereARealSequenceHasNone) {
  const std::vector<double> x = Sequence(16, 7);
  std::vector<Complex> spectrum(9);
  RealToSpectrum(x, spectrum);
  std::vector<double> clean(16), noisy(16);
  SpectrumToReal(spectrum, clean);
  spectrum[0] += Complex(0, 1e-3);
  spectrum[8] += Complex(0, -2e-3);
  SpectrumToReal(spectrum, noisy);
  for (size_t j = 0; j < 16; ++j)
    EXPECT_DOUBLE_EQ(noisy[j], clean[j]) << j;
}

}  // namespace
}  // namespace korvath
