#include "core/dice/probability_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace korvath {
namespace {

// Ends of intervals are widened by this much relative to themselves, so that
// the rounding of the arithmetic below (and of the powers of ten, each within
// 2e-17 of itself) cannot move a rounding boundary across them. It is below
// half a unit of a double, the least error any uncounted figure has.
constexpr long double kWiden = 1e-16L;

// 10^k for k from -kLeast, in extended precision, each within a few hundred
// units of its rounding (far inside kWiden).
constexpr int kLeast = 350;
constexpr auto kPowersOfTen = [] {
  std::array<long double, size_t{2} * kLeast> powers{};
  powers[kLeast] = 1;
  for (int k = 1; k < kLeast; ++k)
    powers[kLeast + k] = powers[kLeast + k - 1] * 10;
  for (int k = 1; k <= kLeast; ++k)
    powers[kLeast - k] = powers[kLeast - k + 1] / 10;
  return powers;
}();
long double PowerOfTen(int k) {
  const int index = std::clamp(k, -kLeast, kLeast - 1) + kLeast;
  return kPowersOfTen[static_cast<size_t>(index)];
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

// Adds one to the last of `made` numerals, carrying; false when every numeral
// was a 9, which leaves them 1 and zeros (9.99... became 10).
bool AddOneToLast(char* numerals, int made) {
  int i = made - 1;
  while (i >= 0 && numerals[i] == '9')
    numerals[i--] = '0';
  if (i >= 0) {
    ++numerals[i];
    return true;
  }
  numerals[0] = '1';
  for (int k = 1; k < made; ++k)
    numerals[k] = '0';
  return false;
}

// The `used` numerals, the first of decimal exponent `exponent` (-4 up to
// below the digits asked), written without an exponent; the end of the text.
char* FixedLayout(char* at, const char* numerals, int used, int exponent) {
  if (exponent < 0) {
    *at++ = '0';
    *at++ = '.';
    for (int k = -1; k > exponent; --k)
      *at++ = '0';
    for (int k = 0; k < used; ++k)
      *at++ = numerals[k];
    return at;
  }
  for (int k = 0; k <= exponent; ++k)
    *at++ = k < used ? numerals[k] : '0';
  if (used > exponent + 1) {
    *at++ = '.';
    for (int k = exponent + 1; k < used; ++k)
      *at++ = numerals[k];
  }
  return at;
}

// The `used` numerals, the first of decimal exponent `exponent`, written as
// one digit, the others after the point, and "e", the sign and at least two
// digits of the exponent; the end of the text.
char* ExponentLayout(char* at, const char* numerals, int used, int exponent) {
  *at++ = numerals[0];
  if (used > 1) {
    *at++ = '.';
    for (int k = 1; k < used; ++k)
      *at++ = numerals[k];
  }
  *at++ = 'e';
  *at++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) *at++ = '0';
  return std::to_chars(at, at + 4, magnitude).ptr;
}

}  // namespace

size_t FractionDigits(char* out, double count, double ways, int digits) {
  auto c = static_cast<uint64_t>(count);
  const auto w = static_cast<uint64_t>(ways);
  char* at = out;
  if (c == 0 || w == 0) {
    *at++ = '0';
    return static_cast<size_t>(at - out);
  }
  // c / w = 0.d1 d2 ... times 10^(exponent + 1): the first digit found by
  // scaling until the quotient reaches 1 (10 c < 2^64 for c <= 2^53).
  int exponent = 0;  // of the first significant digit
  while (c < w) {
    c *= 10;
    --exponent;
  }
  // Now 1 <= c / w < 10: the significant digits by long division.
  char numerals[20];
  int made = 0;
  uint64_t rest = c;
  for (; made < digits; ++made) {
    numerals[made] = static_cast<char>('0' + rest / w);
    rest = rest % w;
    if (made + 1 < digits) rest *= 10;
  }
  // Round half to even on what is left: rest / w of a unit of the last digit.
  const bool up = rest * 2 > w || (rest * 2 == w && (numerals[made - 1] - '0') % 2 == 1);
  if (up && !AddOneToLast(numerals, made)) ++exponent;
  int used = made;
  while (used > 1 && numerals[used - 1] == '0')
    --used;
  // The layout of printf's %g: fixed from 10^-4 up to below 10^digits.
  at = exponent >= -4 && exponent < digits ? FixedLayout(at, numerals, used, exponent)
                                           : ExponentLayout(at, numerals, used, exponent);
  return static_cast<size_t>(at - out);
}

namespace {

// The most significant digits, up to `digits`, on which every value of
// [low, high] agrees when rounded (0 < low <= high); 0 when not even one.
int CertainDigits(long double low, long double high, int digits) {
  // With the interval wider than a unit of the d-th digit, the d-digit
  // roundings surely differ: start below that. Rounding is monotonic, so
  // where both ends round alike, so does every value between them.
  const int lowExponent = DecimalExponent(low), highExponent = DecimalExponent(high);
  int most = digits;
  if (high > low) most = std::min(most, highExponent - DecimalExponent(high - low) + 1);
  for (int d = most; d >= 1; --d)
    if (RoundTo(low, lowExponent, d) == RoundTo(high, highExponent, d)) return d;
  return 0;
}

// What a figure that is not a number, or has no bound, says: nothing more is
// known of it (the odds never give one; the text never hangs on one).
size_t Unknown(char* out) {
  constexpr std::string_view kUnknown = "unknown";
  return static_cast<size_t>(std::copy(kUnknown.begin(), kUnknown.end(), out) - out);
}

}  // namespace

size_t ProbabilityDigits(char* out, double p, double error, int digits) {
  if (!std::isfinite(p) || !std::isfinite(error)) return Unknown(out);
  if (error == 0) return Chars(out, p, digits);
  // The interval the true chance lies in.
  const long double low = (static_cast<long double>(p) - error) * (1 - kWiden);
  const long double high = std::min((static_cast<long double>(p) + error) * (1 + kWiden), 1.0L);
  if (low > 0)
    if (const int d = CertainDigits(low, high, digits); d > 0) return Chars(out, p, d);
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

size_t FigureDigits(char* out, double value, double error, int digits) {
  if (!std::isfinite(value) || !std::isfinite(error)) return Unknown(out);
  if (error == 0) return Chars(out, value, digits);
  const long double center = value;
  const long double magnitude = std::abs(center);
  const long double low = (magnitude - error) * (1 - kWiden);
  const long double high = (magnitude + error) * (1 + kWiden);
  if (low > 0)
    if (const int d = CertainDigits(low, high, digits); d > 0) return Chars(out, value, d);
  // Not one digit, nor the sign, is certain: how far from 0 the figure may be.
  char* at = out;
  for (char c : std::string_view("0 \u00b1 "))
    *at++ = c;
  return static_cast<size_t>(at - out) + UpperText(at, std::max(high, static_cast<long double>(error)));
}

std::string ProbabilityText(double p, double error, int digits) {
  char text[kProbabilityTextSize];
  return std::string(text, ProbabilityDigits(text, p, error, digits));
}

std::string FigureText(double value, double error, int digits) {
  char text[kProbabilityTextSize];
  return std::string(text, FigureDigits(text, value, error, digits));
}

std::string BoundText(double bound) {
  if (!(bound > 0)) return "0";
  char text[kProbabilityTextSize];
  return std::string(text, UpperText(text, bound));
}

}  // namespace korvath
