#include "dice/dice.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>

#include "common/numbers.h"
#include "dice/dice_notation.h"

// The evaluator works in one pass over the code without copying it: terms and
// factors are slices of the caller's text, and every number in them is a run of
// digits read directly. Values are held as 64-bit integers, wide enough that no
// step can overflow before its range check.

namespace korvath {
namespace {

using namespace dice_notation;

// A term whose evaluation failed; every good term body is 0 or more.
constexpr int64_t kFailed = -1;

// Rolls `count` dice of `sides` sides, one draw each, and returns their total.
// When the total leaves the 32-bit range, drawing stops there and the
// returned total is that out-of-range value.
int64_t RollDice(int64_t count, int64_t sides, Random& random) {
  const double faces = static_cast<double>(sides);
  const int64_t highest = sides > 0 ? sides : 1;
  if (count * highest <= kInt32Max) {
    // r * faces is never negative, so truncation is the floor.
    int64_t total = count;
    for (int64_t i = 0; i < count; ++i)
      total += static_cast<int64_t>(random.Next() * faces);
    return total;
  }
  int64_t total = 0;
  for (int64_t i = 0; i < count; ++i) {
    total += static_cast<int64_t>(random.Next() * faces) + 1;
    if (total > kInt32Max) break;
  }
  return total;
}

// Evaluates a term body (the term without its sign): its factors from left to
// right, rolling each dice factor as it comes, so that the dice are drawn
// factor by factor. Returns the value (0 or more) or kFailed. A dice factor
// that fails abandons the rest of the term at once; a failed step of the
// arithmetic still lets the later factors roll their dice.
int64_t EvaluateTerm(std::string_view body, Random& random) {
  if (body.empty()) return kFailed;
  const size_t size = body.size();
  int64_t acc = 1;
  bool failed = false;
  CharKind op = kOther;  // the first factor has no operator
  size_t pos = 0;        // where the current factor's text starts, after its operator
  for (;;) {
    size_t end = pos;
    size_t first_dice = std::string_view::npos;
    for (; end < size; ++end) {
      const CharKind kind = KindOf(body[end]);
      if (kind == kMultiply || kind == kDivide) break;
      if (kind == kDice && first_dice == std::string_view::npos) first_dice = end;
    }
    int64_t value;
    if (first_dice != std::string_view::npos) {
      size_t digits = pos;
      const int64_t count = first_dice == pos ? 1 : ReadDigits(body, digits);
      if (count > kMaxDicePerFactor) return kFailed;
      const int64_t sides = ReadSides(body.substr(first_dice + 1, end - first_dice - 1));
      if (sides > kInt32Max) return kFailed;
      value = RollDice(count, sides, random);
      if (value > kInt32Max) return kFailed;
    } else {
      size_t digits = pos;
      value = ReadDigits(body, digits);
    }
    if (!failed) {
      if (op == kDivide) {
        if (value == 0)
          failed = true;
        else
          acc = DivideRounded(acc, value);
      } else if (acc != 0) {
        if (value > kInt32Max || acc * value > kInt32Max)
          failed = true;
        else
          acc *= value;
      }
    }
    if (end == size) break;
    op = KindOf(body[end]);
    pos = end + 1;
  }
  return failed ? kFailed : acc;
}

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// A code with a character outside the notation is worth 0 unless it is a plain
// number in canonical form (CanonicalNumberText), such as "2.5" or ".5".
//
// The form is checked without writing the number. A canonical text with an
// exponent ("1E+15", "1.5E-06") is worth 0 anyway: its value lies outside the
// 32-bit range or rounds to 0. Without an exponent, a text is canonical exactly
// when it has the shape CanonicalNumberText writes: an optional "-", whole
// digits without a leading zero, and a point only with fraction digits after
// it that do not end in a zero; at most 15 significant digits, and below 1 at
// most four zeros after the point. A double read from such a text gives back
// the same 15 digits, so its canonical text is the code itself.
bool IsPlainNumberShape(std::string_view code) {
  std::string_view number = code;
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  const size_t point = number.find('.');
  // Canonical whole numbers lie within the notation and never come here.
  if (point == std::string_view::npos) return false;
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction = number.substr(point + 1);
  if (!AllDigits(whole) || !AllDigits(fraction)) return false;
  if (fraction.empty() || fraction.back() == '0') return false;
  size_t significant = whole.size() + fraction.size();
  if (whole.empty()) {
    const size_t zeros = fraction.find_first_not_of('0');
    if (zeros > 4) return false;
    significant -= zeros;
  } else if (whole.front() == '0') {
    return false;
  }
  return significant <= 15;
}

// The value of a code with a character outside the notation.
int32_t PlainNumber(std::string_view code) {
  if (!IsPlainNumberShape(code)) return 0;
  double value = 0;
  std::from_chars(code.data(), code.data() + code.size(), value);
  return RoundToInt32(value).value_or(0);
}

}  // namespace

int32_t RollDiceCode(std::string_view code, Random& random) {
  if (code.size() > kMaxDiceCodeLength) return 0;
  for (char c : code)
    if (KindOf(c) == kOther) return PlainNumber(code);
  // A canonical whole number ("12", "-4") reads the same as a plain number and
  // as a code, so only codes outside the notation need the plain-number
  // reading, with one exception: a term's magnitude stops at 2147483647.
  if (code == "-2147483648") return static_cast<int32_t>(kInt32Min);
  const size_t size = code.size();
  int64_t sum = 0;
  size_t start = 0;
  while (start < size) {
    // A sign at the start belongs to this term; every later sign starts the next.
    size_t end = start + 1;
    while (end < size && KindOf(code[end]) != kSign)
      ++end;
    std::string_view body = code.substr(start, end - start);
    bool negative = false;
    if (KindOf(body.front()) == kSign) {
      negative = body.front() == '-';
      body.remove_prefix(1);
    }
    const int64_t value = EvaluateTerm(body, random);
    if (value != kFailed) sum += negative ? -value : value;
    start = end;
  }
  if (sum < kInt32Min || sum > kInt32Max) return 0;
  return static_cast<int32_t>(sum);
}

bool IsReadableDiceCode(std::string_view code) {
  if (code.empty() || code.size() > kMaxDiceCodeLength) return false;
  for (char c : code)
    if (KindOf(c) == kOther) return IsPlainNumberShape(code);
  return true;
}

}  // namespace korvath
