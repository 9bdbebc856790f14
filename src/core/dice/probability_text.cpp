#include "dice/probability_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace korvath {
namespace {

size_t Chars(char* out, double value, int digits) {
  return static_cast<size_t>(
      std::to_chars(out, out + kProbabilityTextSize, value, std::chars_format::general, digits).ptr - out);
}

// `value` (> 0) rounded up to two significant digits, in the general format:
// the text's own value is above `value`, not merely its nearest double.
size_t UpperText(char* out, long double value) {
  int exponent = static_cast<int>(std::floor(std::log10(value))) - 1;
  auto mantissa = static_cast<int64_t>(std::ceil(value / std::pow(10.0L, exponent)));
  if (mantissa < 10) mantissa *= 10, --exponent;  // the logarithm rounded up past a power of ten
  for (;;) {
    if (mantissa >= 100) mantissa = (mantissa + 9) / 10, ++exponent;
    const std::string number = std::to_string(mantissa) + "e" + std::to_string(exponent);
    double bound = 0;
    std::from_chars(number.data(), number.data() + number.size(), bound);
    // A bound above `value` as a double is above it as a decimal too: the
    // decimal lies within half a unit of that double.
    if (static_cast<long double>(bound) > value) return Chars(out, bound, 2);
    ++mantissa;
  }
}

}  // namespace

size_t ProbabilityDigits(char* out, double p, double error, int digits, bool roundingOnly) {
  if (roundingOnly || (p == 0 && error == 0)) return Chars(out, p, digits);
  // The interval the true chance lies in, a little wider than the bound so
  // that the arithmetic below cannot move a rounding boundary across its ends.
  long double low = (static_cast<long double>(p) - error) * (1 - 1e-17L);
  long double high = std::min((static_cast<long double>(p) + error) * (1 + 1e-17L), 1.0L);
  if (low > 0) {
    const int exponent = static_cast<int>(std::floor(std::log10(high)));
    // With the interval wider than a unit of the d-th digit, the d-digit
    // roundings surely differ: start below that.
    int most = digits;
    if (high > low)
      most = std::min(most, exponent - static_cast<int>(std::floor(std::log10(high - low))) + 1);
    for (int d = most; d >= 1; --d) {
      const long double scale = std::pow(10.0L, d - 1 - exponent);
      if (std::floor(low * scale + 0.5L) == std::floor(high * scale + 0.5L)) return Chars(out, p, d);
    }
  }
  out[0] = '<';
  out[1] = ' ';
  return 2 + UpperText(out + 2, high);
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
