#include "core/dice/dice_expression.h"

#include <cstdlib>

namespace korvath {
namespace {

using namespace dice_notation;

bool IsLetter(char c, char lower) {
  return c == lower || c == lower - 'a' + 'A';
}

// A recursive-descent reader over the whole code. The first place that
// cannot be read stops it.
class Reader {
 public:
  explicit Reader(std::string_view code) : code_(code) {}

  DiceExpressionRead Read() {
    DiceExpressionRead read;
    DiceExpression expression;
    if (!Sum(expression.terms, 0)) {
      read.unread = unread_;
      return read;
    }
    if (pos_ < code_.size()) {  // a ")" with no "(" before it
      read.unread = UnreadDiceCode{UnreadDiceCode::kUnopened, pos_};
      return read;
    }
    read.expression = std::move(expression);
    return read;
  }

 private:
  bool Fail(UnreadDiceCode::Reason reason, size_t at) {
    unread_ = UnreadDiceCode{reason, at};
    return false;
  }
  bool AtEnd() const { return pos_ >= code_.size(); }
  char Peek(size_t ahead = 0) const { return pos_ + ahead < code_.size() ? code_[pos_ + ahead] : '\0'; }

  // Terms up to the end of the code or a ")", which is left for the caller.
  bool Sum(std::vector<DiceTermNode>& terms, int depth) {
    for (bool first = true;; first = false) {
      DiceTermNode term;
      term.begin = pos_;
      if (KindOf(Peek()) == kSign) {
        term.negative = Peek() == '-';
        ++pos_;
      } else if (!first) {
        return Misplaced();
      }
      if (!Product(term.factors, depth)) return false;
      term.end = pos_;
      terms.push_back(std::move(term));
      if (AtEnd() || Peek() == ')') return true;
    }
  }

  bool Product(std::vector<DiceFactorNode>& factors, int depth) {
    bool divide = false;
    for (;;) {
      DiceFactorNode factor;
      factor.divide = divide;
      if (!Factor(factor, depth)) return false;
      factors.push_back(std::move(factor));
      const CharKind kind = KindOf(Peek());
      if (kind != kMultiply && kind != kDivide) return true;
      divide = kind == kDivide;
      ++pos_;
    }
  }

  bool Factor(DiceFactorNode& factor, int depth) {
    const size_t start = pos_;
    if (Peek() == '(') {
      if (depth >= kMaxDiceNesting) return Fail(UnreadDiceCode::kTooDeep, start);
      ++pos_;
      factor.kind = DiceFactorNode::Kind::kGroup;
      if (!Sum(factor.group, depth + 1)) return false;
      if (Peek() != ')') return Fail(UnreadDiceCode::kUnclosed, start);
      ++pos_;
      return true;
    }
    const bool digits = IsDigit(Peek());
    const int64_t number = ReadDigits(code_, pos_);
    if (KindOf(Peek()) != kDice) {
      if (!digits) return NoFactor(start);
      factor.kind = DiceFactorNode::Kind::kNumber;
      factor.number = number;
      return true;
    }
    factor.kind = DiceFactorNode::Kind::kDice;
    DiceRoll& dice = factor.dice;
    dice.count = digits ? number : 1;
    ++pos_;  // the "d"
    int64_t sides = 0;
    if (Peek() == '%') {
      sides = 100;
      ++pos_;
    } else {
      // Only digits: the older notation's exponent ("d6d2", 600 sides) has
      // no place beside the additions, where "4d6d1" would mean dropping.
      const size_t sidesAt = pos_;
      sides = ReadDigits(code_, pos_);
      if (pos_ == sidesAt) return Fail(UnreadDiceCode::kNoSides, pos_);
    }
    dice.failing = dice.count > kMaxDicePerFactor || sides > kInt32Max;
    dice.sides = sides < 1 ? 1 : sides;
    return Rules(dice);
  }

  // Why no factor starts at `start`, from what stands there and before it.
  bool NoFactor(size_t start) {
    const char before = start > 0 ? code_[start - 1] : '\0';
    const CharKind beforeKind = KindOf(before);
    const bool afterOperator = start > 0 && (beforeKind == kMultiply || beforeKind == kDivide);
    const bool afterSign = start > 0 && beforeKind == kSign;
    const char c = Peek();
    if (AtEnd() || c == ')') {
      if (afterSign) return Fail(UnreadDiceCode::kSignAlone, start - 1);
      if (afterOperator) return Fail(UnreadDiceCode::kOperatorAtEnd, start - 1);
      if (before == '(')
        return Fail(AtEnd() ? UnreadDiceCode::kUnclosed : UnreadDiceCode::kEmptyGroup,
                    AtEnd() ? start - 1 : start);
      return Fail(AtEnd() ? UnreadDiceCode::kMisplaced : UnreadDiceCode::kUnopened, start);
    }
    switch (KindOf(c)) {
      case kMultiply:
      case kDivide:
        return Fail(afterOperator ? UnreadDiceCode::kTwoOperators : UnreadDiceCode::kNothingBefore, start);
      case kSign:
        return afterSign ? Fail(UnreadDiceCode::kSignAlone, start - 1)
                         : Fail(UnreadDiceCode::kSignAfterOperator, start);
      default:
        return Fail(UnreadDiceCode::kRuleWithoutDice, start);
    }
  }

  // What follows a whole factor is neither a sign, an operator, a ")" nor the end.
  bool Misplaced() {
    const char c = Peek();
    if (IsLetter(c, 'h') || IsLetter(c, 'l')) return Fail(UnreadDiceCode::kLoneLetter, pos_);
    if (KindOf(c) == kExtension && c != '(' && c != ')' && c != '%')
      return Fail(UnreadDiceCode::kRuleWithoutDice, pos_);
    return Fail(UnreadDiceCode::kMisplaced, pos_);
  }

  // A comparison and its number.
  bool Condition(DiceCondition& condition, size_t ruleStart) {
    const char c = Peek();
    if (c == '=') {
      condition.compare = DiceCompare::kEqual;
      ++pos_;
    } else if (c == '<' || c == '>') {
      const bool orEqual = Peek(1) == '=';
      condition.compare = c == '<' ? (orEqual ? DiceCompare::kLessEqual : DiceCompare::kLess)
                                   : (orEqual ? DiceCompare::kGreaterEqual : DiceCompare::kGreater);
      pos_ += orEqual ? 2 : 1;
    }
    if (!IsDigit(Peek())) return Fail(UnreadDiceCode::kNoRuleNumber, ruleStart);
    condition.value = ReadDigits(code_, pos_);
    return true;
  }

  // "!": the dice explode.
  bool ExplodeRule(DiceRoll& dice, size_t start) {
    if (dice.explode) return Fail(UnreadDiceCode::kRuleTwice, start);
    dice.explode = true;
    ++pos_;
    return true;
  }

  // "r" and its condition: the dice that meet it are rolled again.
  bool RerollRule(DiceRoll& dice, size_t start) {
    if (dice.reroll) return Fail(UnreadDiceCode::kRuleTwice, start);
    ++pos_;
    DiceCondition condition;
    if (!Condition(condition, start)) return false;
    dice.reroll = condition;
    return true;
  }

  // Whether a keeping or dropping rule starts here: "k", or a "d" before "h" or "l".
  bool AtKeepRule() const {
    const char c = Peek();
    return IsLetter(c, 'k') || (KindOf(c) == kDice && (IsLetter(Peek(1), 'h') || IsLetter(Peek(1), 'l')));
  }

  // "k", "kh", "kl", "dh" or "dl" and an optional count: the dice kept.
  // `kept` tells whether such a rule came before, and is set.
  bool KeepRule(DiceRoll& dice, bool& kept, size_t start) {
    if (kept || dice.success)
      return Fail(kept ? UnreadDiceCode::kRuleTwice : UnreadDiceCode::kKeepWithCount, start);
    kept = true;
    const bool keep = IsLetter(Peek(), 'k');
    ++pos_;
    bool highest = true;
    if (IsLetter(Peek(), 'h') || IsLetter(Peek(), 'l')) {
      highest = IsLetter(Peek(), 'h');
      ++pos_;
    }
    const int64_t n = IsDigit(Peek()) ? ReadDigits(code_, pos_) : 1;
    // Dropping the lowest is keeping the highest of the rest.
    const bool keepHighest = keep == highest;
    const int64_t keepCount = keep ? n : (n >= dice.count ? 0 : dice.count - n);
    if (keepCount < dice.count) {
      dice.keep = keepHighest ? DiceRoll::Keep::kHighest : DiceRoll::Keep::kLowest;
      dice.kept = keepCount;
    }
    return true;
  }

  // A bare condition: the dice that meet it are counted.
  bool SuccessRule(DiceRoll& dice, bool kept, size_t start) {
    if (dice.success || kept)
      return Fail(kept ? UnreadDiceCode::kKeepWithCount : UnreadDiceCode::kRuleTwice, start);
    DiceCondition condition;
    if (!Condition(condition, start)) return false;
    dice.success = condition;
    return true;
  }

  // What follows a factor: an operator, a sign, a ")" or the end.
  bool FactorEnds() {
    const CharKind next = KindOf(Peek());
    if (AtEnd() || next == kMultiply || next == kDivide || next == kSign || Peek() == ')') return true;
    if (next == kDice) return Fail(UnreadDiceCode::kSecondDice, pos_);
    return Misplaced();
  }

  bool Rules(DiceRoll& dice) {
    bool kept = false;
    for (;;) {
      const size_t start = pos_;
      const char c = Peek();
      bool read = false;
      if (c == '!') {
        read = ExplodeRule(dice, start);
      } else if (IsLetter(c, 'r')) {
        read = RerollRule(dice, start);
      } else if (AtKeepRule()) {
        read = KeepRule(dice, kept, start);
      } else if (c == '=' || c == '<' || c == '>') {
        read = SuccessRule(dice, kept, start);
      } else {
        return FactorEnds();
      }
      if (!read) return false;
    }
  }

  std::string_view code_;
  size_t pos_ = 0;
  UnreadDiceCode unread_{UnreadDiceCode::kMisplaced, 0};
};

// |a| / |b| rounded half to even, with the sign of a / b.
int64_t DivideSigned(int64_t acc, int64_t value) {
  const int64_t quotient = DivideRounded(std::llabs(acc), std::llabs(value));
  return (acc < 0) != (value < 0) ? -quotient : quotient;
}

}  // namespace

DiceExpressionRead ReadDiceExpression(std::string_view code) {
  return Reader(code).Read();
}

std::optional<int64_t> DiceStep(int64_t acc, bool divide, int64_t value) {
  if (divide) {
    if (value == 0) return std::nullopt;
    return DivideSigned(acc, value);
  }
  if (acc == 0) return 0;
  if (std::llabs(value) > kInt32Max || std::llabs(acc * value) > kInt32Max) return std::nullopt;
  return acc * value;
}

}  // namespace korvath
