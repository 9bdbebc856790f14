// Discrete Fourier transforms of real sequences on a power-of-two number of
// points, for the exact odds of large dice totals.
//
// The odds take one or two transforms of a few thousand points per code, so
// the cost that counts is what a transform costs the first time, not in a
// loop: these need no planning and no tables kept between calls (a library
// that plans first spends milliseconds on each new size before the first
// transform). Safe to call from several threads at a time. Only the tilted
// sums of many dice and the tilted convolutions, which transform dozens of
// sequences in one computation, keep their twiddles from one to the next
// (RealForward, RealInverse).
#pragma once

#include <complex>
#include <cstdint>
#include <span>
#include <vector>

namespace korvath {

// The least power of two that is at least `size` (and at least 1).
int64_t FourierSize(int64_t size);

// The spectrum of `real` (n points, n a power of two):
//   spectrum[k] = sum over j of real[j] e^(-2 pi i j k / n),  k = 0 .. n / 2,
// so `spectrum` holds n / 2 + 1 values (the rest follow by symmetry).
void RealToSpectrum(std::span<const double> real, std::span<std::complex<double>> spectrum);

// The inverse, unnormalised: from the n / 2 + 1 values of a spectrum of a real
// sequence of n points,
//   real[j] = sum over k = 0 .. n - 1 of X[k] e^(2 pi i j k / n),
// which is n times the sequence the spectrum came from.
void SpectrumToReal(std::span<const std::complex<double>> spectrum, std::span<double> real);

// RealToSpectrum for many sequences of sizes up to `largest` points (a power
// of two), as the tilted convolutions take them: the twiddles worked out
// once. Not to be shared between threads.
class RealForward {
 public:
  explicit RealForward(int64_t largest);
  void operator()(std::span<const double> real, std::span<std::complex<double>> spectrum);

 private:
  int64_t largest_;
  std::vector<std::complex<double>> twiddles_, scratch_;
};

// SpectrumToReal for many spectra of sizes up to `largest` points (a power of
// two), as one computation of the odds takes them: the twiddles are worked
// out once, for the largest size, and serve every smaller one. Not to be
// shared between threads.
class RealInverse {
 public:
  explicit RealInverse(int64_t largest);
  void operator()(std::span<const std::complex<double>> spectrum, std::span<double> real);

 private:
  int64_t largest_;
  std::vector<std::complex<double>> twiddles_, scratch_;
};

}  // namespace korvath
