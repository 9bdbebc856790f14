// How the dice notation is read, shared by the evaluator (dice.cpp) and the
// odds (dice_odds.cpp), which must read every code the same way. Internal to
// those two files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace korvath::dice_notation {

inline constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// Digit runs are read with saturation at about this value; anything that large
// is out of every range here, and 64-bit arithmetic on it cannot overflow.
inline constexpr int64_t kHuge = int64_t{1} << 62;

enum CharKind : uint8_t { kOther, kDigit, kDice, kMultiply, kDivide, kSign };

constexpr std::array<CharKind, 256> MakeKinds() {
  std::array<CharKind, 256> kinds{};
  for (char c = '0'; c <= '9'; ++c)
    kinds[static_cast<unsigned char>(c)] = kDigit;
  kinds['d'] = kinds['D'] = kDice;
  kinds['*'] = kinds['x'] = kinds['X'] = kMultiply;
  kinds['/'] = kinds['\\'] = kDivide;
  kinds['+'] = kinds['-'] = kSign;
  return kinds;
}
inline constexpr std::array<CharKind, 256> kKinds = MakeKinds();

inline CharKind KindOf(char c) {
  return kKinds[static_cast<unsigned char>(c)];
}
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the run of digits at text[pos], saturating near kHuge, and moves pos
// past it. No digits read as 0.
inline int64_t ReadDigits(std::string_view text, size_t& pos) {
  int64_t value = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos)
    value = value < kHuge / 10 ? value * 10 + (text[pos] - '0') : kHuge;
  return value;
}

// The number of sides: the leading number of the text after a factor's first
// "d". The text holds only digits and "d"s, so the number is a run of digits
// with an optional exponent, "d" and more digits ("6d2" is 600). Values beyond
// the 32-bit range come back as kHuge.
inline int64_t ReadSides(std::string_view text) {
  size_t pos = 0;
  int64_t sides = ReadDigits(text, pos);
  if (pos + 1 < text.size() && KindOf(text[pos]) == kDice && IsDigit(text[pos + 1])) {
    ++pos;
    int64_t exponent = ReadDigits(text, pos);
    if (sides == 0) return 0;
    if (sides > kInt32Max) return kHuge;
    for (; exponent > 0; --exponent) {
      sides *= 10;
      if (sides > kInt32Max) return kHuge;
    }
  }
  return sides;
}

// acc / divisor rounded half to even; acc >= 0, divisor >= 1.
inline int64_t DivideRounded(int64_t acc, int64_t divisor) {
  int64_t quotient = acc / divisor;
  const int64_t remainder = acc % divisor;
  if (remainder > divisor - remainder || (remainder == divisor - remainder && (quotient & 1))) ++quotient;
  return quotient;
}

}  // namespace korvath::dice_notation
