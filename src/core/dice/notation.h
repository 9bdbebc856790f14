// The reader of the dice notation: the one place that decides how a code is
// split into terms and factors and what each factor holds. The evaluator
// (dice.cpp) and the exact odds (dice_odds.cpp) both consume what it reads, so
// they cannot read a code differently.
//
// A code is read in three steps:
//   - its form (DiceCodeFormOf): too long, written only with the notation's
//     characters, or holding any other character, when it can only be a
//     plain number in canonical form ("2.5", PlainNumberValue) or worth 0;
//   - its terms (ReadDiceTerms): every sign after the first character starts
//     a term; the sign belongs to the term;
//   - each term's factors (ReadDiceFactors): the factors between "*", "x",
//     "/" and "\", each a dice factor (with a "d") or a number, up to and
//     including the first dice factor that always fails.
// The readers allocate nothing: the evaluator reads a code as it rolls it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

// The longest code that is evaluated, and the most dice one factor rolls.
inline constexpr size_t kMaxDiceCodeLength = 32766;
inline constexpr int32_t kMaxDicePerFactor = 32766;

namespace dice_notation {

inline constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// Digit runs are read with saturation at about this value; anything that large
// is out of every range here, and 64-bit arithmetic on it cannot overflow.
inline constexpr int64_t kHuge = int64_t{1} << 62;

// kExtension: a character of the additions to the notation
// (core/dice/dice_expression.h), which older codes never hold.
enum CharKind : uint8_t { kOther, kDigit, kDice, kMultiply, kDivide, kSign, kExtension };

constexpr std::array<CharKind, 256> MakeKinds() {
  std::array<CharKind, 256> kinds{};
  for (char c = '0'; c <= '9'; ++c)
    kinds[static_cast<unsigned char>(c)] = kDigit;
  kinds['d'] = kinds['D'] = kDice;
  kinds['*'] = kinds['x'] = kinds['X'] = kMultiply;
  kinds['/'] = kinds['\\'] = kDivide;
  kinds['+'] = kinds['-'] = kSign;
  for (char c : {'k', 'K', 'h', 'H', 'l', 'L', 'r', 'R', '!', '<', '>', '=', '(', ')', '%'})
    kinds[static_cast<unsigned char>(c)] = kExtension;
  // The later additions: "dF", "d{...}", "{...}", "min", "max", "floor",
  // "ceil". A code with any of them was worth 0 before.
  for (char c :
       {'{', '}', ',', 'f', 'F', 'm', 'M', 'i', 'I', 'n', 'N', 'a', 'A', 'o', 'O', 'c', 'C', 'e', 'E'})
    kinds[static_cast<unsigned char>(c)] = kExtension;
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

// How many characters of `text` ReadSides reads: the digits, and an exponent
// ("d" and digits) after them; 0 when the text does not begin with a digit.
inline size_t SidesLength(std::string_view text) {
  size_t pos = 0;
  ReadDigits(text, pos);
  if (pos == 0) return 0;  // "d6" after a "d": no number of sides
  if (pos + 1 < text.size() && KindOf(text[pos]) == kDice && IsDigit(text[pos + 1])) {
    ++pos;
    ReadDigits(text, pos);
  }
  return pos;
}

// acc / divisor rounded half to even; acc >= 0, divisor >= 1.
inline int64_t DivideRounded(int64_t acc, int64_t divisor) {
  int64_t quotient = acc / divisor;
  const int64_t remainder = acc % divisor;
  if (remainder > divisor - remainder || (remainder == divisor - remainder && (quotient & 1))) ++quotient;
  return quotient;
}

inline bool AllDigits(std::string_view text) {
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
inline bool IsPlainNumberShape(std::string_view code) {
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

}  // namespace dice_notation

enum class DiceCodeForm {
  kNotation,  // only the notation's characters: read as terms and factors
  kExtended,  // the notation's characters and at least one of its additions:
              // read whole by ReadDiceExpression (core/dice/dice_expression.h)
  kOther,     // another character: a plain number in canonical form, or 0
  kTooLong,   // more than kMaxDiceCodeLength characters: 0, nothing drawn
};

namespace dice_notation {
// What each character tells of a code's form, as bits gathered over the code
// without a branch per character.
inline constexpr uint8_t kFormOther = 1, kFormExtension = 2;
constexpr std::array<uint8_t, 256> MakeFormBits() {
  std::array<uint8_t, 256> bits{};
  for (size_t c = 0; c < 256; ++c)
    bits[c] = kKinds[c] == kOther ? kFormOther : kKinds[c] == kExtension ? kFormExtension : 0;
  return bits;
}
inline constexpr std::array<uint8_t, 256> kFormBits = MakeFormBits();
}  // namespace dice_notation

inline DiceCodeForm DiceCodeFormOf(std::string_view code) {
  if (code.size() > kMaxDiceCodeLength) return DiceCodeForm::kTooLong;
  uint8_t seen = 0;
  for (char c : code)
    seen |= dice_notation::kFormBits[static_cast<unsigned char>(c)];
  if (seen & dice_notation::kFormOther) return DiceCodeForm::kOther;
  return seen & dice_notation::kFormExtension ? DiceCodeForm::kExtended : DiceCodeForm::kNotation;
}

// The value of a text of IsPlainNumberShape, rounded half to even into the
// 32-bit range (0 past it).
int32_t PlainNumberRounded(std::string_view code);

// The value of a code of the form kOther that is a plain number in canonical
// form ("2.5", ".5", "-4.25"), rounded half to even; nothing for any other text.
inline std::optional<int32_t> PlainNumberValue(std::string_view code) {
  if (!dice_notation::IsPlainNumberShape(code)) return std::nullopt;
  return PlainNumberRounded(code);
}

// One term of a code: its sign and its body (the term without the sign). An
// empty body ("5+" has one) is a term that fails.
struct DiceTermText {
  bool negative = false;
  std::string_view body;
};

// Calls visit(const DiceTermText&) for each term of a code of the form
// kNotation, from left to right.
template <typename Visit>
inline void ReadDiceTerms(std::string_view code, Visit&& visit) {
  using namespace dice_notation;
  const size_t size = code.size();
  for (size_t start = 0; start < size;) {
    // A sign at the start belongs to this term; every later sign starts the next.
    size_t end = start + 1;
    while (end < size && KindOf(code[end]) != kSign)
      ++end;
    DiceTermText term{false, code.substr(start, end - start)};
    if (KindOf(term.body.front()) == kSign) {
      term.negative = term.body.front() == '-';
      term.body.remove_prefix(1);
    }
    visit(static_cast<const DiceTermText&>(term));
    start = end;
  }
}

// One factor of a term: the value so far starts at 1 and each factor in turn
// multiplies it or divides it (rounding half to even).
struct DiceFactor {
  bool divide = false;   // after "/" or "\"; any other factor multiplies
  bool dice = false;     // a dice factor: `count` dice of `sides` sides
  bool failing = false;  // a dice factor that always fails its term: more
                         // than kMaxDicePerFactor dice, or sides past the
                         // 32-bit range; the reader stops after it
  int64_t count = 0;     // a dice factor's
  int64_t sides = 0;     // a dice factor's, at least 1: a die without sides shows 1, as one of 1 side
  int64_t value = 0;     // a number factor's; kHuge when past every range
  // Where the factor's text lies in the term body, after its operator, and a
  // dice factor's first "d".
  size_t begin = 0, end = 0, diceAt = 0;
};

// Calls visit(const DiceFactor&) for each factor of a term body, from left to
// right, up to and including the first dice factor that always fails, or until
// visit returns false. An empty body has no factors.
template <typename Visit>
inline void ReadDiceFactors(std::string_view body, Visit&& visit) {
  using namespace dice_notation;
  const size_t size = body.size();
  if (size == 0) return;
  CharKind op = kOther;  // the first factor has no operator
  size_t pos = 0;        // where the factor's text starts, after its operator
  for (;;) {
    size_t end = pos;
    size_t firstDice = std::string_view::npos;
    for (; end < size; ++end) {
      const CharKind kind = KindOf(body[end]);
      if (kind == kMultiply || kind == kDivide) break;
      if (kind == kDice && firstDice == std::string_view::npos) firstDice = end;
    }
    DiceFactor factor;
    factor.divide = op == kDivide;
    factor.begin = pos;
    factor.end = end;
    size_t digits = pos;
    if (firstDice == std::string_view::npos) {
      factor.value = ReadDigits(body, digits);
    } else {
      // The count is the number before the first "d" (1 when the "d" comes
      // first), the sides the leading number after it.
      factor.dice = true;
      factor.diceAt = firstDice;
      factor.count = firstDice == pos ? 1 : ReadDigits(body, digits);
      const int64_t sides =
          factor.count > kMaxDicePerFactor ? 1 : ReadSides(body.substr(firstDice + 1, end - firstDice - 1));
      factor.failing = factor.count > kMaxDicePerFactor || sides > kInt32Max;
      factor.sides = sides < 1 ? 1 : sides;
    }
    if (!visit(static_cast<const DiceFactor&>(factor)) || end == size || factor.failing) return;
    op = KindOf(body[end]);
    pos = end + 1;
  }
}

// Where the rules stop reading a code: the first character they skip or stop
// at, and why. A code the rules read fully (a code of the notation every
// character of which counts, a plain number in canonical form, or "") has
// none. The value stays the rules' own: a term that cannot be read counts 0,
// characters skipped count nothing.
struct UnreadDiceCode {
  enum Reason {
    kTooLong,            // longer than kMaxDiceCodeLength: nothing is read
    kOtherCharacter,     // a character outside the notation: the code is worth 0
    kSignAlone,          // a sign with no number or dice after it
    kOperatorAtEnd,      // "*" or "/" with nothing after it
    kNothingBefore,      // "*" or "/" with nothing before it
    kTwoOperators,       // "*" or "/" right after another
    kSignAfterOperator,  // a sign where the operator's number belongs
    kNoSides,            // a "d" without a number of sides: the dice have 1 side
    kSkipped,            // characters after the number of sides, passed over
    kTooManyDice,        // more than kMaxDicePerFactor dice, or too many sides: the term counts 0
    // Only in codes that use the additions, which are read whole: such a code
    // is worth 0 where it cannot be read.
    kUnclosed,         // a "(" without its ")"
    kUnopened,         // a ")" without its "("
    kTooDeep,          // parentheses nested more than kMaxDiceNesting deep
    kEmptyGroup,       // "()"
    kRuleWithoutDice,  // a rule's letter or sign with no dice before it ("k3")
    kRuleTwice,        // a second rule of the same kind on the same dice
    kKeepWithCount,    // keeping or dropping together with a count
    kNoRuleNumber,     // a reroll or count without its number ("r", ">=")
    kLoneLetter,       // an "h" or "l" without the "k" or "d" before it
    kSecondDice,       // a second "d" after the number of sides ("4d6d1")
    kMisplaced,        // a character where a sign, an operator or the end belongs
    kUnclosedBrace,    // a "{" without its "}"
    kUnopenedBrace,    // a "}" without its "{"
    kStrayComma,       // a "," outside max(...), min(...) and {...}
    kEmptyEntry,       // nothing before or after a "," or in "{}"
    kNoLimitNumber,    // "min" or "max" after dice without its number
    kLimitsCross,      // a "min" above the "max" of the same dice
    kFacesWithRule,    // exploding or rerolling dice of faces written out ("4dF!")
    kBadFace,          // a face of "d{...}" that is no whole number, or past the 32-bit range
    kLabelAlone,       // a label ("# text") with no code before it
  };
  Reason reason;
  size_t position;  // in bytes, from 0
};
std::optional<UnreadDiceCode> FindUnreadDiceCode(std::string_view code);

// Where and why, for a message: `at character 3 ("x"): dice without a number
// of sides` (characters, not bytes, counted from 1; the character named as it
// is, or as "a tab", "U+0007", "the byte 0xE9"), or `at the end: ...`.
std::string UnreadDiceCodeText(std::string_view code, const UnreadDiceCode& unread);

// The character at byte `position` of `code`, counted from 1 in characters
// of UTF-8 text (a byte that is not part of one counts as one).
size_t DiceCodeCharacterNumber(std::string_view code, size_t position);

// Why a term of a code that was read failed and counted 0, or why a sum
// gave 0: what a roll or the odds report beside the rules' value.
struct DiceFailure {
  enum Reason : uint8_t {
    kEmptyTerm,       // a term that is only a sign
    kTooManyDice,     // more than kMaxDicePerFactor dice in one factor
    kTooManySides,    // more sides than the 32-bit range holds
    kDivisionByZero,  // a division by 0
    kOutOfRange,      // a dice total, product or quotient outside the 32-bit range
    kSumOutOfRange,   // a sum outside the 32-bit range: of the code, or in parentheses
  };
  Reason reason = kOutOfRange;
  // The code's term it happened in, counted from 1 (a term holds its sign);
  // 0 for the sum of the whole code.
  size_t term = 0;
};

// For a message: `term 2 ("+40000d6"): more than 32766 dice in one factor`,
// or `the sum of its terms is outside the 32-bit range`.
std::string DiceFailureText(std::string_view code, const DiceFailure& failure);

}  // namespace korvath
