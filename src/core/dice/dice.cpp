#include "dice/dice.h"

#include "dice/notation.h"

// The evaluator reads the code with the notation's readers (dice/notation.h)
// as it rolls it, in one pass without copying it: terms and factors are slices
// of the caller's text, and every number in them is a run of digits read
// directly. Values are held as 64-bit integers, wide enough that no
// step can overflow before its range check.

namespace korvath {
namespace {

using namespace dice_notation;

// A term whose evaluation failed; every good term body is 0 or more.
constexpr int64_t kFailed = -1;

// Rolls `count` dice of `sides` (1 or more) sides, one draw each, and returns their total.
// When the total leaves the 32-bit range, drawing stops there and the
// returned total is that out-of-range value.
int64_t RollDice(int64_t count, int64_t sides, Random& random) {
  const double faces = static_cast<double>(sides);
  if (count * sides <= kInt32Max) {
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
  int64_t acc = 1;
  bool failed = false;
  ReadDiceFactors(body, [&](const DiceFactor& factor) {
    int64_t value;
    if (factor.dice) {
      // A dice factor that fails abandons the term: nothing more is rolled.
      if (factor.failing) return !(failed = true);
      value = RollDice(factor.count, factor.sides, random);
      if (value > kInt32Max) return !(failed = true);
    } else {
      value = factor.value;
    }
    if (failed) return true;
    if (factor.divide) {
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
    return true;
  });
  return failed ? kFailed : acc;
}

}  // namespace

int32_t RollDiceCode(std::string_view code, Random& random) {
  switch (DiceCodeFormOf(code)) {
    case DiceCodeForm::kTooLong:
      return 0;
    case DiceCodeForm::kOther:
      return PlainNumberValue(code).value_or(0);
    case DiceCodeForm::kNotation:
      break;
  }
  // A canonical whole number ("12", "-4") reads the same as a plain number and
  // as a code, so only codes outside the notation need the plain-number
  // reading, with one exception: a term's magnitude stops at 2147483647.
  if (code == "-2147483648") return static_cast<int32_t>(kInt32Min);
  int64_t sum = 0;
  ReadDiceTerms(code, [&](const DiceTermText& term) {
    const int64_t value = EvaluateTerm(term.body, random);
    if (value != kFailed) sum += term.negative ? -value : value;
  });
  if (sum < kInt32Min || sum > kInt32Max) return 0;
  return static_cast<int32_t>(sum);
}

bool IsReadableDiceCode(std::string_view code) {
  if (code.empty()) return false;
  switch (DiceCodeFormOf(code)) {
    case DiceCodeForm::kTooLong:
      return false;
    case DiceCodeForm::kOther:
      return PlainNumberValue(code).has_value();
    case DiceCodeForm::kNotation:
      break;
  }
  return true;
}

}  // namespace korvath
