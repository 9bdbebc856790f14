#include "core/dice/fourier.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace korvath {
namespace {

using Complex = std::complex<double>;

// The product without the checks for infinities and NaNs that the library's
// operator* makes (which cost a call per product); no value here is either.
Complex Times(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
Complex TimesConj(Complex a, Complex b) {
  return {a.real() * b.real() + a.imag() * b.imag(), a.imag() * b.real() - a.real() * b.imag()};
}

// w[k] = e^(-2 pi i k / n) for k = 0 .. n / 2 - 1 (n a power of two, at least
// 4). Only the first eighth of the circle is computed, in extended precision
// and rounded once, so that each value is correctly rounded or nearly so; the
// rest follows by the symmetries of sine and cosine, exactly.
std::vector<Complex> Twiddles(int64_t n) {
  const int64_t eighth = n / 8;
  std::vector<std::pair<double, double>> octant(static_cast<size_t>(eighth + 1));
  for (int64_t a = 0; a <= eighth; ++a) {
    const long double angle =
        2 * std::numbers::pi_v<long double> * static_cast<long double>(a) / static_cast<long double>(n);
    octant[static_cast<size_t>(a)] = {static_cast<double>(std::cos(angle)),
                                      static_cast<double>(std::sin(angle))};
  }
  std::vector<Complex> w(static_cast<size_t>(n / 2));
  for (int64_t k = 0; k < n / 2; ++k) {
    int64_t a = k;
    const bool reflected = 4 * a > n;  // angle = pi - angle'
    if (reflected) a = n / 2 - a;
    const bool turned = 8 * a > n;  // angle' = pi / 2 - angle''
    if (turned) a = n / 4 - a;
    auto [c, s] = octant[static_cast<size_t>(a)];
    if (turned) std::swap(c, s);
    if (reflected) c = -c;
    w[static_cast<size_t>(k)] = {c, -s};
  }
  return w;
}

// In place, m points (a power of two), with the twiddles of 2m points at
// w[k * spread]: forward uses e^(-2 pi i jk / m), inverse e^(+2 pi i jk / m),
// unnormalised.
void ComplexTransform(std::span<Complex> a, const std::vector<Complex>& w, size_t spread, bool inverse) {
  const size_t m = a.size();
  for (size_t i = 1, j = 0; i < m; ++i) {
    size_t bit = m >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t length = 2; length <= m; length <<= 1) {
    const size_t half = length / 2;
    const size_t stride = 2 * m / length * spread;  // e^(-2 pi i j / length) = w[j * stride]
    for (size_t start = 0; start < m; start += length)
      for (size_t j = 0; j < half; ++j) {
        const Complex& twiddle = w[j * stride];
        const Complex u = a[start + j];
        const Complex v =
            inverse ? TimesConj(a[start + j + half], twiddle) : Times(a[start + j + half], twiddle);
        a[start + j] = u + v;
        a[start + j + half] = u - v;
      }
  }
}

}  // namespace

int64_t FourierSize(int64_t size) {
  int64_t n = 1;
  while (n < size)
    n *= 2;
  return n;
}

// The n real points as n / 2 complex ones (even points real, odd imaginary),
// one complex transform of n / 2 points, then the two halves told apart:
// with Z the transform, E_k = (Z_k + conj Z_(m-k)) / 2 is the transform of
// the even points and O_k = (Z_k - conj Z_(m-k)) / 2i that of the odd ones,
// and X_k = E_k + e^(-2 pi i k / n) O_k.
namespace {

// RealToSpectrum with the twiddles of `largest` >= n points, every
// (largest / n)-th, and `z` as room for the work.
void Forward(std::span<const double> real, std::span<Complex> spectrum, const std::vector<Complex>& w,
             int64_t largest, std::vector<Complex>& z) {
  const size_t n = real.size();
  assert(n >= 1 && (n & (n - 1)) == 0 && spectrum.size() == n / 2 + 1);
  if (n == 1) {
    spectrum[0] = real[0];
    return;
  }
  if (n == 2) {
    spectrum[0] = real[0] + real[1];
    spectrum[1] = real[0] - real[1];
    return;
  }
  const size_t m = n / 2;
  const size_t spread = static_cast<size_t>(largest) / n;
  z.resize(m);
  for (size_t j = 0; j < m; ++j)
    z[j] = {real[2 * j], real[2 * j + 1]};
  ComplexTransform(z, w, spread, false);
  for (size_t k = 0; k <= m; ++k) {
    const Complex zk = z[k % m];
    const Complex zc = std::conj(z[(m - k) % m]);
    const Complex even = 0.5 * (zk + zc);
    const Complex diff = zk - zc;
    const Complex odd(0.5 * diff.imag(), -0.5 * diff.real());  // diff / 2i
    const Complex twiddle = k < m ? w[k * spread] : Complex(-1, 0);
    spectrum[k] = even + Times(twiddle, odd);
  }
}

}  // namespace

void RealToSpectrum(std::span<const double> real, std::span<Complex> spectrum) {
  const auto n = static_cast<int64_t>(real.size());
  std::vector<Complex> z;
  Forward(real, spectrum, n >= 4 ? Twiddles(n) : std::vector<Complex>(), n, z);
}

RealForward::RealForward(int64_t largest) : largest_(std::max<int64_t>(largest, 4)) {
  twiddles_ = Twiddles(largest_);
}

void RealForward::operator()(std::span<const double> real, std::span<std::complex<double>> spectrum) {
  assert(static_cast<int64_t>(real.size()) <= largest_);
  Forward(real, spectrum, twiddles_, largest_, scratch_);
}

namespace {

// The steps of RealToSpectrum backwards: from X_k and X_(m+k) = conj X_(m-k),
// 2 E_k = X_k + X_(m+k) and 2 O_k = (X_k - X_(m+k)) e^(2 pi i k / n); the
// inverse transform of Z_k = 2 E_k + 2i O_k on m points is n times the even
// points in its real parts and n times the odd ones in its imaginary parts.
// The twiddles are those of `largest` >= n points, every (largest / n)-th.
void Inverse(std::span<const Complex> spectrum, std::span<double> real, const std::vector<Complex>& w,
             int64_t largest, std::vector<Complex>& z) {
  const size_t n = real.size();
  assert(n >= 1 && (n & (n - 1)) == 0 && spectrum.size() == n / 2 + 1);
  if (n == 1) {
    real[0] = spectrum[0].real();
    return;
  }
  if (n == 2) {
    real[0] = spectrum[0].real() + spectrum[1].real();
    real[1] = spectrum[0].real() - spectrum[1].real();
    return;
  }
  const size_t m = n / 2;
  const size_t spread = static_cast<size_t>(largest) / n;
  z.resize(m);
  for (size_t k = 0; k < m; ++k) {
    // The spectrum of a real sequence is real at 0 and n / 2: any imaginary
    // part there is rounding, and ignored.
    const Complex xk = k == 0 ? Complex(spectrum[0].real(), 0) : spectrum[k];
    const Complex xc = k == 0 ? Complex(spectrum[m].real(), 0) : std::conj(spectrum[m - k]);
    const Complex even = xk + xc;
    const Complex odd = TimesConj(xk - xc, w[k * spread]);
    z[k] = {even.real() - odd.imag(), even.imag() + odd.real()};  // even + i odd
  }
  ComplexTransform(z, w, spread, true);
  for (size_t j = 0; j < m; ++j) {
    real[2 * j] = z[j].real();
    real[2 * j + 1] = z[j].imag();
  }
}

}  // namespace

void SpectrumToReal(std::span<const Complex> spectrum, std::span<double> real) {
  const auto n = static_cast<int64_t>(real.size());
  std::vector<Complex> z;
  Inverse(spectrum, real, n >= 4 ? Twiddles(n) : std::vector<Complex>(), n, z);
}

RealInverse::RealInverse(int64_t largest) : largest_(std::max<int64_t>(largest, 4)) {
  twiddles_ = Twiddles(largest_);
}

void RealInverse::operator()(std::span<const std::complex<double>> spectrum, std::span<double> real) {
  assert(static_cast<int64_t>(real.size()) <= largest_);
  Inverse(spectrum, real, twiddles_, largest_, scratch_);
}

}  // namespace korvath
