#include "core/common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace korvath {
namespace {

bool IsIgnoredBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads "&H..." or "&O..." digits (after the prefix) as a whole number. Blanks
// between digits are skipped by the caller's filter.
template <typename Next>
double ReadRadix(int radix, Next next) {
  double value = 0;
  for (;;) {
    int c = next();
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
  }
  return value;
}

// Parses a number from the characters given by `at(i)` (0 past the end) into a
// clean text for std::from_chars, which reads it the same in every locale.
// Returns the number of characters consumed, 0 for none.
struct Scan {
  std::string clean;  // "-", digits, point, "e", exponent sign and digits
  size_t consumed = 0;
  bool any_digit = false;
  bool negative = false;
  // The power of ten of the exponent as written (at most ten significant
  // digits of it, which is plenty to tell overflow from underflow).
  int64_t exponent = 0;
};

template <typename At>
Scan ScanDecimal(At at) {
  Scan s;
  size_t i = 0;
  char c = at(i);
  if (c == '+' || c == '-') {
    // std::from_chars takes no "+".
    s.negative = c == '-';
    if (s.negative) s.clean += c;
    c = at(++i);
  }
  while (IsDigit(c)) {
    s.clean += c;
    s.any_digit = true;
    c = at(++i);
  }
  if (c == '.') {
    s.clean += '.';
    c = at(++i);
    while (IsDigit(c)) {
      s.clean += c;
      s.any_digit = true;
      c = at(++i);
    }
  }
  if (!s.any_digit) return Scan{};
  s.consumed = i;
  if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
    size_t j = i + 1;
    std::string exp = "e";
    char e = at(j);
    bool exp_negative = false;
    if (e == '+' || e == '-') {
      exp_negative = e == '-';
      if (exp_negative) exp += e;
      e = at(++j);
    }
    bool exp_digit = false;
    size_t significant = 0;
    while (IsDigit(e)) {
      // Leading zeros of the exponent change nothing; beyond a few significant
      // digits the exponent only decides between infinity and zero, which
      // the first ten still decide.
      if (e != '0' || significant > 0) {
        if (significant < 10) {
          exp += e;
          s.exponent = s.exponent * 10 + (e - '0');
        }
        ++significant;
      }
      exp_digit = true;
      e = at(++j);
    }
    if (exp_digit) {
      // An exponent of zeros only is left out: "1e" is no number for from_chars.
      if (significant > 0) s.clean += exp;
      if (exp_negative) s.exponent = -s.exponent;
      s.consumed = j;
    }
  }
  return s;
}

// The value of a scanned number, correctly rounded however long its digits.
// A magnitude beyond the double range reads as an infinity, one below it as
// zero, each with the number's sign.
double ToDouble(const Scan& s) {
  double value = 0;
  const char* first = s.clean.data();
  const char* last = first + s.clean.size();
  if (std::from_chars(first, last, value).ec != std::errc::result_out_of_range) return value;
  // Out of range: the power of ten of the first significant digit tells which
  // way. Such a number has one, else it would read as zero.
  int64_t magnitude = s.exponent;
  const char* digit = first + (s.negative ? 1 : 0);
  const char* mantissa_end = std::find(digit, last, 'e');
  const char* point = std::find(digit, mantissa_end, '.');
  const char* significant = digit;
  while (significant < mantissa_end && (*significant == '0' || *significant == '.'))
    ++significant;
  if (significant < point)
    magnitude += point - significant;
  else
    magnitude -= significant - point - 1;
  const double huge = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return s.negative ? -huge : huge;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  // Work on the text without blanks, tabs and line feeds.
  std::string packed;
  packed.reserve(text.size() < 64 ? text.size() : 64);
  for (char c : text) {
    if (IsIgnoredBlank(c)) continue;
    packed += c;
  }
  auto at = [&](size_t i) -> char { return i < packed.size() ? packed[i] : '\0'; };
  if (packed.size() >= 2 && packed[0] == '&') {
    char kind = packed[1];
    size_t pos = 2;
    auto next = [&]() -> int { return pos < packed.size() ? packed[pos++] : 0; };
    if (kind == 'h' || kind == 'H') return ReadRadix(16, next);
    if (kind == 'o' || kind == 'O') return ReadRadix(8, next);
    return 0;
  }
  Scan s = ScanDecimal(at);
  if (!s.any_digit) return 0;
  return ToDouble(s);
}

std::optional<double> StrictNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ')
    ++b;
  while (e > b && text[e - 1] == ' ')
    --e;
  std::string_view t = text.substr(b, e - b);
  if (t.empty()) return std::nullopt;
  if (t.size() >= 2 && t[0] == '&' && (t[1] == 'h' || t[1] == 'H' || t[1] == 'o' || t[1] == 'O')) {
    int radix = (t[1] == 'h' || t[1] == 'H') ? 16 : 8;
    if (t.size() == 2) return std::nullopt;
    double v = 0;
    for (size_t i = 2; i < t.size(); ++i) {
      char c = t[i];
      int digit = -1;
      if (IsDigit(c))
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      if (digit < 0 || digit >= radix) return std::nullopt;
      v = v * radix + digit;
    }
    return v;
  }
  auto at = [&](size_t i) -> char { return i < t.size() ? t[i] : '\0'; };
  Scan s = ScanDecimal(at);
  if (!s.any_digit || s.consumed != t.size()) return std::nullopt;
  return ToDouble(s);
}

std::optional<bool> ReadTruth(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ')
    ++b;
  while (e > b && text[e - 1] == ' ')
    --e;
  std::string lower;
  for (size_t i = b; i < e; ++i) {
    char c = text[i];
    lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  if (lower == "true") return true;
  if (lower == "false") return false;
  if (auto n = StrictNumber(text)) return *n != 0;
  return std::nullopt;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  // nearbyint follows the current rounding mode; the program never changes it
  // from round-to-nearest-even, but make the rule independent of it.
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::optional<int16_t> RoundToInt16(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::optional<int32_t> RoundToInt32(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(r);
}

std::string CanonicalNumberText(double value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) return value < 0 ? "-1E+308" : "1E+308";
  if (value == 0) return "0";
  // 15 significant digits: d.dddddddddddddde±xx
  char buf[64];
  const std::to_chars_result written =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  const std::string_view s(buf, static_cast<size_t>(written.ptr - buf));
  const bool negative = value < 0;
  const size_t epos = s.find('e');
  const size_t exponent_digits = epos + (s[epos + 1] == '+' ? 2 : 1);
  int exponent = 0;
  std::from_chars(buf + exponent_digits, written.ptr, exponent);
  std::string digits;
  for (size_t i = 0; i < epos; ++i)
    if (IsDigit(s[i])) digits += s[i];
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();

  std::string out;
  if (exponent >= 15 || exponent < -5) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent >= 0) {
    size_t int_len = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= int_len) {
      out = digits + std::string(int_len - digits.size(), '0');
    } else {
      out = digits.substr(0, int_len) + "." + digits.substr(int_len);
    }
  } else {
    out = "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return negative ? "-" + out : out;
}

std::string DecimalText(int64_t value) {
  return std::to_string(value);
}

std::string LeadingBlankText(int64_t value) {
  return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

std::string LeadingIntText(std::string_view text) {
  auto n = RoundToInt32(LeadingNumber(text));
  return DecimalText(n ? *n : 0);
}

}  // namespace korvath
