#include "dice/probability_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace korvath {
namespace {

// Ends of intervals are widened by this much relative to themselves, so that
// the rounding of the arithmetic below (and of the powers of ten) cannot move
// a rounding boundary across them; every bound given here is far wider.
constexpr long double kWiden = 1e-15L;

// 10^k for k from -kLeast, in extended precision, each within a few hundred
// units of its rounding (far inside kWiden).
constexpr int kLeast = 350;
constexpr auto kPowersOfTen = [] {
  std::array<long double, 2 * kLeast> powers{};
  powers[kLeast] = 1;
  for (int k = 1; k < kLeast; ++k)
    powers[kLeast + k] = powers[kLeast + k - 1] * 10;
  for (int k = 1; k <= kLeast; ++k)
    powers[kLeast - k] = powers[kLeast - k + 1] / 10;
  return powers;
}();
long double PowerOfTen(int k) {
  return kPowersOfTen[static_cast<size_t>(std::clamp(k, -kLeast, kLeast - 1) + kLeast)];
}

// The exponent of x > 0 in decimal: 10^e <= x < 10^(e + 1).
int DecimalExponent(long double x) {
  int binary = 0;
  std::frexp(static_cast<double>(x), &binary);
  int e = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120));  // log10(2)
  while (PowerOfTen(e) > x)
    --e;
  while (PowerOfTen(e + 1) <= x)
    ++e;
  return e;
}

// x > 0, with `exponent` its decimal exponent, rounded to `digits`
// significant digits: mantissa * 10^exponent, the mantissa of exactly
// `digits` digits.
struct Rounded {
  int64_t mantissa;
  int exponent;
  bool operator==(const Rounded&) const = default;
};
Rounded RoundTo(long double x, int exponent, int digits) {
  int e = exponent - digits + 1;
  // Rounded to nearest as the processor does (ties to even): monotonic, which
  // is all the comparison of the ends needs, and without a change of mode.
  int64_t mantissa = std::llrint(x * PowerOfTen(-e));
  if (mantissa >= static_cast<int64_t>(PowerOfTen(digits))) mantissa /= 10, ++e;
  return {mantissa, e};
}

size_t Chars(char* out, double value, int digits) {
  return static_cast<size_t>(
      std::to_chars(out, out + kProbabilityTextSize, value, std::chars_format::general, digits).ptr - out);
}

// `value` (> 0) rounded up to two significant digits, in the general format.
size_t UpperText(char* out, long double value) {
  const long double above = value * (1 + kWiden);
  const int exponent = DecimalExponent(above) - 1;
  auto mantissa = static_cast<int64_t>(std::ceil(above * PowerOfTen(-exponent)));
  while (mantissa * PowerOfTen(exponent) <= above)
    ++mantissa;
  // The double nearest mantissa * 10^exponent has these two digits.
  return Chars(out, static_cast<double>(mantissa * PowerOfTen(exponent)), 2);
}

}  // namespace

size_t ProbabilityDigits(char* out, double p, double error, int digits, bool roundingOnly) {
  if (roundingOnly || (p == 0 && error == 0)) return Chars(out, p, digits);
  // The interval the true chance lies in.
  const long double low = (static_cast<long double>(p) - error) * (1 - kWiden);
  const long double high = std::min((static_cast<long double>(p) + error) * (1 + kWiden), 1.0L);
  if (low > 0) {
    // With the interval wider than a unit of the d-th digit, the d-digit
    // roundings surely differ: start below that. Rounding is monotonic, so
    // where both ends round alike, so does p and the true chance.
    const int lowExponent = DecimalExponent(low), highExponent = DecimalExponent(high);
    int most = digits;
    if (high > low) most = std::min(most, highExponent - DecimalExponent(high - low) + 1);
    for (int d = most; d >= 1; --d)
      if (RoundTo(low, lowExponent, d) == RoundTo(high, highExponent, d)) return Chars(out, p, d);
  }
  // The chances counted 0 of a code share a few bounds (of P(=) and of each
  // tail): the last few texts are kept.
  struct Kept {
    long double high = -1;
    char text[kProbabilityTextSize];
    size_t length = 0;
  };
  thread_local std::array<Kept, 4> kept;
  thread_local size_t next = 0;
  for (const Kept& k : kept)
    if (k.high == high) return static_cast<size_t>(std::copy(k.text, k.text + k.length, out) - out);
  Kept& k = kept[next++ % kept.size()];
  k.text[0] = '<';
  k.text[1] = ' ';
  k.length = 2 + UpperText(k.text + 2, high);
  k.high = high;
  return static_cast<size_t>(std::copy(k.text, k.text + k.length, out) - out);
}

std::string ProbabilityText(double p, double error, int digits, bool roundingOnly) {
  char text[kProbabilityTextSize];
  return std::string(text, ProbabilityDigits(text, p, error, digits, roundingOnly));
}

std::string BoundText(double bound) {
  if (!(bound > 0)) return "0";
  char text[kProbabilityTextSize];
  return std::string(text, UpperText(text, bound));
}

}  // namespace korvath
