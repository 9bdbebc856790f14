#include "core/dice/dice.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/dice/dice_expression.h"
#include "core/dice/notation.h"

// The evaluator reads the code with the notation's readers (core/dice/notation.h)
// as it rolls it, in one pass without copying it: terms and factors are slices
// of the caller's text, and every number in them is a run of digits read
// directly. Values are held as 64-bit integers, wide enough that no
// step can overflow before its range check.

namespace korvath {
namespace {

using namespace dice_notation;

// A term whose evaluation failed; every good term body is 0 or more.
constexpr int64_t kFailed = -1;

// Where the dice are written as they are drawn, for a roll shown with its
// dice; nothing for a plain roll.
class DiceText {
 public:
  explicit DiceText(std::string* text) : text_(text) {}
  explicit operator bool() const { return text_ != nullptr; }
  void Open() { *text_ += text_->empty() ? "[" : " ["; }
  void Close() { *text_ += ']'; }
  void Die(int64_t face, bool first) {
    if (!first) *text_ += ' ';
    *text_ += std::to_string(face);
  }
  std::string& Text() { return *text_; }

 private:
  std::string* text_;
};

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

// RollDice, writing each die as it is drawn: the same draws, the same total.
int64_t RollDiceShown(int64_t count, int64_t sides, Random& random, DiceText& shown) {
  const double faces = static_cast<double>(sides);
  int64_t total = 0;
  shown.Open();
  for (int64_t i = 0; i < count; ++i) {
    const int64_t face = static_cast<int64_t>(random.Next() * faces) + 1;
    shown.Die(face, i == 0);
    total += face;
    if (total > kInt32Max) break;
  }
  shown.Close();
  return total;
}

// Evaluates a term body (the term without its sign): its factors from left to
// right, rolling each dice factor as it comes, so that the dice are drawn
// factor by factor. Returns the value (0 or more) or kFailed. A dice factor
// that fails abandons the rest of the term at once; a failed step of the
// arithmetic still lets the later factors roll their dice.
template <bool kShow>
int64_t EvaluateTerm(std::string_view body, Random& random, DiceText& shown, DiceFailure::Reason& why) {
  if (body.empty()) {
    why = DiceFailure::kEmptyTerm;
    return kFailed;
  }
  int64_t acc = 1;
  bool failed = false;
  auto fail = [&](DiceFailure::Reason reason) {
    if (!failed) why = reason;
    failed = true;
  };
  ReadDiceFactors(body, [&](const DiceFactor& factor) {
    int64_t value;
    if (factor.dice) {
      // A dice factor that fails abandons the term: nothing more is rolled.
      if (factor.failing) {
        fail(factor.count > kMaxDicePerFactor ? DiceFailure::kTooManyDice : DiceFailure::kTooManySides);
        return false;
      }
      if constexpr (kShow)
        value = RollDiceShown(factor.count, factor.sides, random, shown);
      else
        value = RollDice(factor.count, factor.sides, random);
      if (value > kInt32Max) {
        fail(DiceFailure::kOutOfRange);
        return false;
      }
    } else {
      value = factor.value;
    }
    if (failed) return true;
    if (factor.divide) {
      if (value == 0)
        fail(DiceFailure::kDivisionByZero);
      else
        acc = DivideRounded(acc, value);
    } else if (acc != 0) {
      if (value > kInt32Max || acc * value > kInt32Max)
        fail(DiceFailure::kOutOfRange);
      else
        acc *= value;
    }
    return true;
  });
  return failed ? kFailed : acc;
}

// Where a roll notes the first failure, when it is asked to: the code's term
// being rolled, counted from 1.
struct FailureNote {
  std::optional<DiceFailure>* out = nullptr;
  size_t term = 0;
  void Note(DiceFailure::Reason reason, bool wholeCode = false) const {
    if (out != nullptr && !*out) *out = DiceFailure{reason, wholeCode ? 0 : term};
  }
};

// ---- Codes with the additions (core/dice/dice_expression.h) ----------------------------

int64_t Draw(const DiceRoll& dice, Random& random) {
  return static_cast<int64_t>(random.Next() * static_cast<double>(dice.sides)) + 1;
}

// One die with its reroll and explode rules; with `text`, its rolls written
// there: "1→4" for a die rolled once more, "6+6+2" for one that exploded.
int64_t RollOneDie(const DiceRoll& dice, bool explodes, Random& random, std::string* text = nullptr) {
  int64_t face = Draw(dice, random);
  if (dice.reroll && dice.reroll->Holds(face)) {
    if (text) *text += std::to_string(face) + "\u2192";
    face = Draw(dice, random);
  }
  if (text) *text += std::to_string(face);
  int64_t value = face;
  for (int n = 0; explodes && face == dice.sides && n < kMaxExplosions; ++n) {
    face = Draw(dice, random);
    value += face;
    if (text) *text += "+" + std::to_string(face);
  }
  return value;
}

// A die of dF: "-", "0" or "+"; any other die: its value.
std::string FaceText(const DiceRoll& dice, int64_t face) {
  if (dice.faces.size() == 3 && dice.faces[0] == -1 && dice.faces[1] == 0 && dice.faces[2] == 1)
    return face < 0 ? "-" : face > 0 ? "+" : "0";
  return std::to_string(face);
}

// One die of any faces, within its limits: RollOneDie for dice numbered from
// 1 without limits. With `text`, its rolls written there as RollOneDie
// writes them, and a die a limit moves as "1\u21913" (raised to 3) or
// "6\u21935" (lowered to 5).
int64_t RollDie(const DiceRoll& dice, bool explodes, Random& random, std::string* text = nullptr) {
  if (dice.Numbered() && !dice.Limited()) return RollOneDie(dice, explodes, random, text);
  int64_t value = 0;
  if (dice.Numbered()) {
    value = RollOneDie(dice, explodes, random, text);
  } else {
    value = dice.faces[static_cast<size_t>(Draw(dice, random) - 1)];
    if (text) *text += FaceText(dice, value);
  }
  const int64_t limited = dice.Limit(value);
  if (text && limited != value) *text += (limited > value ? "\u2191" : "\u2193") + std::to_string(limited);
  return limited;
}

bool OutOfRange(int64_t total) {
  return total > kInt32Max || total < -kInt32Max;
}

// A dice factor with its rules, when its dice are not shown: the same draws
// and value as RollRuleShown, without writing them down. Dice numbered from
// 1 stop drawing once their total passes the 32-bit range; dice of faces
// written out, which may be negative, are all drawn and their total checked.
std::optional<int64_t> RollRuleQuick(const DiceRoll& dice, Random& random) {
  const bool explodes = dice.explode && dice.sides > 1;
  if (dice.success) {
    int64_t successes = 0;
    for (int64_t i = 0; i < dice.count; ++i)
      successes += dice.success->Holds(RollDie(dice, explodes, random)) ? 1 : 0;
    return successes;
  }
  int64_t total = 0;
  if (dice.keep == DiceRoll::Keep::kAll) {
    for (int64_t i = 0; i < dice.count; ++i) {
      total += RollDie(dice, explodes, random);
      // stops drawing, as the older notation's dice do
      if (dice.Numbered() && total > kInt32Max) return std::nullopt;
    }
    if (OutOfRange(total)) return std::nullopt;
    return total;
  }
  // The dice of the factor, kept between rolls so that rolling allocates nothing.
  thread_local std::vector<int64_t> values;
  values.clear();
  for (int64_t i = 0; i < dice.count; ++i)
    values.push_back(RollDie(dice, explodes, random));
  const auto kept = values.begin() + dice.kept;
  if (dice.keep == DiceRoll::Keep::kHighest)
    std::nth_element(values.begin(), kept, values.end(), std::greater<>());
  else
    std::nth_element(values.begin(), kept, values.end());
  for (auto it = values.begin(); it != kept; ++it)
    total += *it;
  if (OutOfRange(total)) return std::nullopt;
  return total;
}

// A dice factor with its rules, each die written down as it is drawn: the
// same draws and value as RollRuleQuick.
std::optional<int64_t> RollRuleShown(const DiceRoll& dice, Random& random, DiceText& shown) {
  const bool explodes = dice.explode && dice.sides > 1;
  const bool keepAll = dice.keep == DiceRoll::Keep::kAll;
  std::vector<int64_t> values;
  std::vector<std::string> texts;
  values.reserve(static_cast<size_t>(dice.count));
  int64_t total = 0, successes = 0;
  bool failed = false;
  for (int64_t i = 0; i < dice.count; ++i) {
    std::string text;
    const int64_t value = RollDie(dice, explodes, random, &text);
    if (dice.success && dice.success->Holds(value)) {
      ++successes;
      text += '*';
    } else if (!dice.success && keepAll) {
      total += value;
    }
    values.push_back(value);
    texts.push_back(std::move(text));
    // A sum past the range stops drawing, as the older notation's dice do.
    if (dice.Numbered() && total > kInt32Max) {
      failed = true;
      break;
    }
  }
  failed = failed || OutOfRange(total);
  std::vector<uint8_t> dropped(values.size(), 0);
  if (!keepAll) {
    // The dice in order of value, the highest first for keeping the highest;
    // among equal dice the earlier ones count.
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const bool highest = dice.keep == DiceRoll::Keep::kHighest;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return highest ? values[a] > values[b] : values[a] < values[b];
    });
    for (size_t k = 0; k < order.size(); ++k) {
      if (static_cast<int64_t>(k) < dice.kept)
        total += values[order[k]];
      else
        dropped[order[k]] = 1;
    }
    failed = OutOfRange(total);
  }
  shown.Open();
  for (size_t k = 0; k < texts.size(); ++k) {
    if (k > 0) shown.Text() += ' ';
    shown.Text() += dropped[k] ? "(" + texts[k] + ")" : texts[k];
  }
  shown.Close();
  if (failed) return std::nullopt;
  return dice.success ? successes : total;
}

// Rolls one dice factor with its rules: its value, or nothing when it fails.
std::optional<int64_t> RollRule(const DiceRoll& dice, Random& random, DiceText& shown,
                                const FailureNote& note) {
  if (dice.failing) {
    note.Note(dice.count > kMaxDicePerFactor ? DiceFailure::kTooManyDice : DiceFailure::kTooManySides);
    return std::nullopt;
  }
  std::optional<int64_t> value = shown ? RollRuleShown(dice, random, shown) : RollRuleQuick(dice, random);
  if (!value) note.Note(DiceFailure::kOutOfRange);
  return value;
}

int64_t RollSum(const std::vector<DiceTermNode>& terms, Random& random, DiceText& shown, FailureNote note,
                bool wholeCode);

// The entries of "{...}", "max(...)", "min(...)" or a check, rolled in
// order: their sum, the kept ones' sum or how many hold the condition. A sum
// past the 32-bit range gives 0, as a sub-code's does. Shown as the entries'
// values in braces after their dice, those not kept in parentheses and
// those that hold marked with "*": "{7 (5) 9}", "{22*}".
int64_t RollEntries(const DiceFactorNode& factor, Random& random, DiceText& shown, const FailureNote& note) {
  std::vector<int64_t> values;
  values.reserve(factor.entries.size());
  for (const std::vector<DiceTermNode>& entry : factor.entries)
    values.push_back(RollSum(entry, random, shown, note, false));
  std::vector<uint8_t> counted(values.size(), 1);
  int64_t result = 0;
  if (factor.success) {
    for (size_t k = 0; k < values.size(); ++k) {
      counted[k] = factor.success->Holds(values[k]) ? 1 : 0;
      result += counted[k];
    }
  } else {
    if (factor.keep != DiceRoll::Keep::kAll) {
      // Among equal entries the earlier ones count.
      std::vector<size_t> order(values.size());
      std::iota(order.begin(), order.end(), size_t{0});
      const bool highest = factor.keep == DiceRoll::Keep::kHighest;
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return highest ? values[a] > values[b] : values[a] < values[b];
      });
      for (size_t k = static_cast<size_t>(factor.kept); k < order.size(); ++k)
        counted[order[k]] = 0;
    }
    for (size_t k = 0; k < values.size(); ++k)
      result += counted[k] ? values[k] : 0;
    if (OutOfRange(result)) {
      note.Note(DiceFailure::kSumOutOfRange);
      result = 0;
    }
  }
  if (shown) {
    std::string& text = shown.Text();
    text += text.empty() ? "{" : " {";
    for (size_t k = 0; k < values.size(); ++k) {
      if (k > 0) text += ' ';
      const std::string value = std::to_string(values[k]);
      if (factor.success)
        text += counted[k] ? value + "*" : value;
      else
        text += counted[k] ? value : "(" + value + ")";
    }
    text += '}';
  }
  return result;
}

// A term's value, or nothing when it fails. A dice factor that fails abandons
// the term; a failed step still lets the later factors roll their dice.
std::optional<int64_t> RollTermNode(const DiceTermNode& term, Random& random, DiceText& shown,
                                    const FailureNote& note) {
  int64_t acc = 1;
  bool failed = false;
  for (const DiceFactorNode& factor : term.factors) {
    int64_t value = 0;
    switch (factor.kind) {
      case DiceFactorNode::Kind::kNumber:
        value = factor.number;
        break;
      case DiceFactorNode::Kind::kDice: {
        const std::optional<int64_t> rolled = RollRule(factor.dice, random, shown, note);
        if (!rolled) return std::nullopt;
        value = *rolled;
        break;
      }
      case DiceFactorNode::Kind::kGroup:
        value = RollSum(factor.group, random, shown, note, false);
        break;
      case DiceFactorNode::Kind::kEntries:
        value = RollEntries(factor, random, shown, note);
        break;
    }
    if (failed) continue;
    const std::optional<int64_t> next = DiceStep(acc, factor.divide, value, factor.rounding);
    if (next) {
      acc = *next;
    } else {
      failed = true;
      note.Note(factor.divide && value == 0 ? DiceFailure::kDivisionByZero : DiceFailure::kOutOfRange);
    }
  }
  if (failed) return std::nullopt;
  return acc;
}

// The sum of the terms (of the code, or of a sub-code in parentheses); 0 when
// it leaves the 32-bit range.
int64_t RollSum(const std::vector<DiceTermNode>& terms, Random& random, DiceText& shown, FailureNote note,
                bool wholeCode) {
  int64_t sum = 0;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (wholeCode) note.term = i + 1;
    const DiceTermNode& term = terms[i];
    if (const std::optional<int64_t> value = RollTermNode(term, random, shown, note))
      sum += term.negative ? -*value : *value;
  }
  if (sum >= kInt32Min && sum <= kInt32Max) return sum;
  note.Note(DiceFailure::kSumOutOfRange, wholeCode);
  return 0;
}

// A code rolled: `expression` is the code read by ReadDiceExpression when it
// was read already (a code with the additions), else nothing.
template <bool kShow>
int32_t RollCode(std::string_view code, const DiceExpression* expression, Random& random, DiceText& shown,
                 std::optional<DiceFailure>* failure) {
  const FailureNote note{failure};
  if (expression) return static_cast<int32_t>(RollSum(expression->terms, random, shown, note, true));
  switch (DiceCodeFormOf(code)) {
    case DiceCodeForm::kTooLong:
      return 0;
    case DiceCodeForm::kOther:
      if (const DiceLabelled labelled = SplitDiceLabel(code); labelled.labelled && !PlainNumberValue(code))
        return RollCode<kShow>(labelled.code, nullptr, random, shown, failure);
      return PlainNumberValue(code).value_or(0);
    case DiceCodeForm::kExtended: {
      const DiceExpressionRead read = ReadDiceExpression(code);
      if (!read.expression) return 0;
      return static_cast<int32_t>(RollSum(read.expression->terms, random, shown, note, true));
    }
    case DiceCodeForm::kNotation:
      break;
  }
  // A canonical whole number ("12", "-4") reads the same as a plain number and
  // as a code, so only codes outside the notation need the plain-number
  // reading, with one exception: a term's magnitude stops at 2147483647.
  if (code == "-2147483648") return static_cast<int32_t>(kInt32Min);
  int64_t sum = 0;
  size_t number = 0;
  ReadDiceTerms(code, [&](const DiceTermText& term) {
    ++number;
    DiceFailure::Reason why = DiceFailure::kOutOfRange;
    const int64_t value = EvaluateTerm<kShow>(term.body, random, shown, why);
    if (value != kFailed)
      sum += term.negative ? -value : value;
    else if (failure != nullptr && !*failure)
      *failure = DiceFailure{why, number};
  });
  if (sum < kInt32Min || sum > kInt32Max) {
    note.Note(DiceFailure::kSumOutOfRange, true);
    return 0;
  }
  return static_cast<int32_t>(sum);
}

}  // namespace

int32_t RollDiceCode(std::string_view code, Random& random, std::optional<DiceFailure>* failure) {
  DiceText none(nullptr);
  return RollCode<false>(code, nullptr, random, none, failure);
}

ShownRoll RollDiceCodeShown(std::string_view code, Random& random) {
  ShownRoll roll;
  DiceText shown(&roll.dice);
  roll.result = RollCode<true>(code, nullptr, random, shown, &roll.failure);
  return roll;
}

PreparedDiceCode::PreparedDiceCode(std::string code) : code_(std::move(code)) {
  if (DiceCodeFormOf(code_) == DiceCodeForm::kOther) {
    const DiceLabelled labelled = SplitDiceLabel(code_);
    if (labelled.labelled) {
      label_ = labelled.label;
      code_ = std::string(labelled.code);
      unreadable_ = code_.empty();
    }
  }
  if (DiceCodeFormOf(code_) != DiceCodeForm::kExtended) return;
  DiceExpressionRead read = ReadDiceExpression(code_);
  if (read.expression)
    expression_ = std::make_shared<const DiceExpression>(std::move(*read.expression));
  else
    unreadable_ = true;
}

int32_t PreparedDiceCode::Roll(Random& random, std::optional<DiceFailure>* failure) const {
  if (unreadable_) return 0;
  DiceText none(nullptr);
  return RollCode<false>(code_, expression_.get(), random, none, failure);
}

ShownRoll PreparedDiceCode::RollShown(Random& random) const {
  ShownRoll roll;
  if (unreadable_) return roll;
  DiceText shown(&roll.dice);
  roll.result = RollCode<true>(code_, expression_.get(), random, shown, &roll.failure);
  return roll;
}

bool IsReadableDiceCode(std::string_view code) {
  if (code.empty()) return false;
  switch (DiceCodeFormOf(code)) {
    case DiceCodeForm::kTooLong:
      return false;
    case DiceCodeForm::kOther:
      if (const DiceLabelled labelled = SplitDiceLabel(code); labelled.labelled)
        return !labelled.code.empty() && IsReadableDiceCode(labelled.code);
      return PlainNumberValue(code).has_value();
    case DiceCodeForm::kExtended:
      return ReadDiceExpression(code).expression.has_value();
    case DiceCodeForm::kNotation:
      break;
  }
  return true;
}

}  // namespace korvath
