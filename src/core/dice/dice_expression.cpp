#include "core/dice/dice_expression.h"

#include <cstdlib>

namespace korvath {
namespace {

using namespace dice_notation;

bool IsLetter(char c, char lower) {
  return c == lower || c == lower - 'a' + 'A';
}

// What ends a sub-code: the end of a group, of a list, or of an entry.
bool IsCloser(char c) {
  return c == ')' || c == '}' || c == ',';
}

bool IsCompare(char c) {
  return c == '=' || c == '<' || c == '>';
}

// The letters of the later additions, which mean nothing alone.
bool IsWordLetter(char c) {
  for (char letter : {'f', 'm', 'i', 'n', 'a', 'o', 'c', 'e'})
    if (IsLetter(c, letter)) return true;
  return false;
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
    if (pos_ < code_.size()) {  // a ")", "}" or "," outside any group
      const char c = Peek();
      read.unread = UnreadDiceCode{c == ')'   ? UnreadDiceCode::kUnopened
                                   : c == '}' ? UnreadDiceCode::kUnopenedBrace
                                              : UnreadDiceCode::kStrayComma,
                                   pos_};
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
  // Whether `word` (lower case) stands here, in either case.
  bool AtWord(std::string_view word, size_t ahead = 0) const {
    for (size_t i = 0; i < word.size(); ++i)
      if (!IsLetter(Peek(ahead + i), word[i])) return false;
    return true;
  }

  // Terms up to the end of the code or a ")", "}" or ",", which is left for the caller.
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
      if (AtEnd() || IsCloser(Peek())) return true;
    }
  }

  bool Product(std::vector<DiceFactorNode>& factors, int depth) {
    bool divide = false;
    for (;;) {
      DiceFactorNode factor;
      factor.divide = divide;
      factor.rounding = rounding_;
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
    if (Peek() == '(') return Group(factor, depth, start, rounding_) && Check(factor, start);
    if (Peek() == '{') return Entries(factor, depth, start);
    for (const auto& [word, rounding] : {std::pair{std::string_view("floor("), DiceRounding::kDown},
                                         std::pair{std::string_view("ceil("), DiceRounding::kUp}})
      if (AtWord(word)) {
        pos_ += word.size() - 1;
        return Group(factor, depth, start, rounding) && Check(factor, start);
      }
    if (AtWord("max(") || AtWord("min(")) return Extreme(factor, depth, start) && Check(factor, start);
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
    } else if (IsLetter(Peek(), 'f')) {
      dice.faces = {-1, 0, 1};
      sides = 3;
      ++pos_;
    } else if (Peek() == '{') {
      if (!Faces(dice.faces)) return false;
      sides = static_cast<int64_t>(dice.faces.size());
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

  // "(" code ")" at `start`, its divisions rounding as `inner` says; the
  // reader stands on the "(".
  bool Group(DiceFactorNode& factor, int depth, size_t start, DiceRounding inner) {
    if (depth >= kMaxDiceNesting) return Fail(UnreadDiceCode::kTooDeep, start);
    const size_t open = pos_;
    ++pos_;
    factor.kind = DiceFactorNode::Kind::kGroup;
    const DiceRounding outer = rounding_;
    rounding_ = inner;
    const bool read = Sum(factor.group, depth + 1);
    rounding_ = outer;
    if (!read) return false;
    if (Peek() == ',') return Fail(UnreadDiceCode::kStrayComma, pos_);
    if (Peek() != ')') return Fail(UnreadDiceCode::kUnclosed, open);
    ++pos_;
    return true;
  }

  // Sub-codes separated by "," up to `close`; the reader stands on the
  // opening "(" or "{", at `open`.
  bool List(std::vector<std::vector<DiceTermNode>>& entries, int depth, char close) {
    if (depth >= kMaxDiceNesting) return Fail(UnreadDiceCode::kTooDeep, pos_);
    const size_t open = pos_;
    ++pos_;
    for (;;) {
      if (Peek() == ',' || Peek() == close) return Fail(UnreadDiceCode::kEmptyEntry, pos_);
      entries.emplace_back();
      if (!Sum(entries.back(), depth + 1)) return false;
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      if (Peek() == close) {
        ++pos_;
        return true;
      }
      if (!AtEnd() && IsCloser(Peek()))  // the other list's closer
        return Fail(Peek() == ')' ? UnreadDiceCode::kUnopened : UnreadDiceCode::kUnopenedBrace, pos_);
      return Fail(close == ')' ? UnreadDiceCode::kUnclosed : UnreadDiceCode::kUnclosedBrace, open);
    }
  }

  // "max(...)" or "min(...)": the highest or lowest entry.
  bool Extreme(DiceFactorNode& factor, int depth, size_t start) {
    const bool highest = AtWord("max");
    pos_ = start + 3;
    factor.kind = DiceFactorNode::Kind::kEntries;
    if (!List(factor.entries, depth, ')')) return false;
    if (factor.entries.size() > 1) {
      factor.keep = highest ? DiceRoll::Keep::kHighest : DiceRoll::Keep::kLowest;
      factor.kept = 1;
    }
    return true;
  }

  // "{...}" and its rule: the entries summed, kept or counted.
  bool Entries(DiceFactorNode& factor, int depth, size_t start) {
    factor.kind = DiceFactorNode::Kind::kEntries;
    if (!List(factor.entries, depth, '}')) return false;
    (void)start;
    const auto count = static_cast<int64_t>(factor.entries.size());
    bool kept = false;
    for (;;) {
      const size_t at = pos_;
      if (AtKeepRule()) {
        if (kept || factor.success)
          return Fail(kept ? UnreadDiceCode::kRuleTwice : UnreadDiceCode::kKeepWithCount, at);
        kept = true;
        ReadKeep(count, factor.keep, factor.kept);
      } else if (IsCompare(Peek())) {
        if (factor.success || kept)
          return Fail(kept ? UnreadDiceCode::kKeepWithCount : UnreadDiceCode::kRuleTwice, at);
        DiceCondition condition;
        if (!Condition(condition, at)) return false;
        factor.success = condition;
      } else {
        return FactorEnds();
      }
    }
  }

  // A condition after a whole sub-code: the factor becomes a check of it,
  // 1 when it holds and 0 when not.
  bool Check(DiceFactorNode& factor, size_t start) {
    if (!IsCompare(Peek())) return true;
    DiceCondition condition;
    if (!Condition(condition, pos_)) return false;
    DiceFactorNode check;
    check.kind = DiceFactorNode::Kind::kEntries;
    check.divide = factor.divide;
    check.rounding = factor.rounding;
    check.success = condition;
    factor.divide = false;
    DiceTermNode term;
    term.begin = start;
    term.end = pos_;
    term.factors.push_back(std::move(factor));
    check.entries.emplace_back();
    check.entries.back().push_back(std::move(term));
    factor = std::move(check);
    if (IsCompare(Peek())) return Fail(UnreadDiceCode::kRuleTwice, pos_);
    return true;
  }

  // "{" face { "," face } "}" after a "d": the faces of one die.
  bool Faces(std::vector<int64_t>& faces) {
    const size_t open = pos_;
    ++pos_;
    for (;;) {
      const size_t at = pos_;
      const bool negative = Peek() == '-';
      if (negative) ++pos_;
      if (!IsDigit(Peek()))
        return Fail(AtEnd() ? UnreadDiceCode::kUnclosedBrace : UnreadDiceCode::kBadFace, AtEnd() ? open : at);
      const int64_t face = ReadDigits(code_, pos_);
      if (face > kInt32Max) return Fail(UnreadDiceCode::kBadFace, at);
      faces.push_back(negative ? -face : face);
      if (Peek() == ',') {
        ++pos_;
      } else if (Peek() == '}') {
        ++pos_;
        return true;
      } else {
        return Fail(AtEnd() ? UnreadDiceCode::kUnclosedBrace : UnreadDiceCode::kBadFace,
                    AtEnd() ? open : pos_);
      }
    }
  }

  // Why no factor starts at `start`, from what stands there and before it.
  bool NoFactor(size_t start) {
    const char before = start > 0 ? code_[start - 1] : '\0';
    const CharKind beforeKind = KindOf(before);
    const bool afterOperator = start > 0 && (beforeKind == kMultiply || beforeKind == kDivide);
    const bool afterSign = start > 0 && beforeKind == kSign;
    const char c = Peek();
    if (AtEnd() || IsCloser(c)) {
      if (afterSign) return Fail(UnreadDiceCode::kSignAlone, start - 1);
      if (afterOperator) return Fail(UnreadDiceCode::kOperatorAtEnd, start - 1);
      if (before == '(')
        return Fail(AtEnd() ? UnreadDiceCode::kUnclosed : UnreadDiceCode::kEmptyGroup,
                    AtEnd() ? start - 1 : start);
      if (AtEnd()) return Fail(UnreadDiceCode::kMisplaced, start);
      return Fail(c == ')'   ? UnreadDiceCode::kUnopened
                  : c == '}' ? UnreadDiceCode::kUnopenedBrace
                             : UnreadDiceCode::kStrayComma,
                  start);
    }
    if (IsWordLetter(c))
      return Fail(AtLimitRule(true) ? UnreadDiceCode::kRuleWithoutDice : UnreadDiceCode::kOtherCharacter,
                  start);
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
    if (c == '{' || AtWord("max(") || AtWord("min(") || AtWord("floor(") || AtWord("ceil("))
      return Fail(UnreadDiceCode::kMisplaced, pos_);
    if (IsWordLetter(c))
      return Fail(AtLimitRule(true) ? UnreadDiceCode::kRuleWithoutDice : UnreadDiceCode::kOtherCharacter,
                  pos_);
    if (KindOf(c) == kExtension && c != '(' && c != ')' && c != '%')
      return Fail(UnreadDiceCode::kRuleWithoutDice, pos_);
    return Fail(UnreadDiceCode::kMisplaced, pos_);
  }

  // A comparison and its number; after a written comparison the number may
  // be negative.
  bool Condition(DiceCondition& condition, size_t ruleStart) {
    const char c = Peek();
    const bool compared = IsCompare(c);
    if (c == '=') {
      condition.compare = DiceCompare::kEqual;
      ++pos_;
    } else if (c == '<' || c == '>') {
      const bool orEqual = Peek(1) == '=';
      condition.compare = c == '<' ? (orEqual ? DiceCompare::kLessEqual : DiceCompare::kLess)
                                   : (orEqual ? DiceCompare::kGreaterEqual : DiceCompare::kGreater);
      pos_ += orEqual ? 2 : 1;
    }
    const bool negative = compared && Peek() == '-' && IsDigit(Peek(1));
    if (negative) ++pos_;
    if (!IsDigit(Peek())) return Fail(UnreadDiceCode::kNoRuleNumber, ruleStart);
    condition.value = ReadDigits(code_, pos_);
    if (negative) condition.value = -condition.value;
    return true;
  }

  // "!": the dice explode.
  bool ExplodeRule(DiceRoll& dice, size_t start) {
    if (dice.explode) return Fail(UnreadDiceCode::kRuleTwice, start);
    if (!dice.Numbered()) return Fail(UnreadDiceCode::kFacesWithRule, start);
    dice.explode = true;
    ++pos_;
    return true;
  }

  // "r" and its condition: the dice that meet it are rolled again.
  bool RerollRule(DiceRoll& dice, size_t start) {
    if (dice.reroll) return Fail(UnreadDiceCode::kRuleTwice, start);
    if (!dice.Numbered()) return Fail(UnreadDiceCode::kFacesWithRule, start);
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

  // Whether "min" or "max" and a digit or the end stand here: a limit rule.
  // with `numbered`, only with its number after it.
  bool AtLimitRule(bool numbered = false) const {
    return (AtWord("min") || AtWord("max")) && Peek(3) != '(' && (!numbered || IsDigit(Peek(3)));
  }

  // "min" or "max" and its number: the least or greatest value of each die.
  bool LimitRule(DiceRoll& dice, size_t start) {
    const bool least = AtWord("min");
    std::optional<int64_t>& limit = least ? dice.least : dice.greatest;
    if (limit) return Fail(UnreadDiceCode::kRuleTwice, start);
    pos_ += 3;
    if (!IsDigit(Peek())) return Fail(UnreadDiceCode::kNoLimitNumber, start);
    limit = ReadDigits(code_, pos_);
    if (dice.least && dice.greatest && *dice.least > *dice.greatest)
      return Fail(UnreadDiceCode::kLimitsCross, start);
    return true;
  }

  // "k", "kh", "kl", "dh" or "dl" and an optional count: the dice kept.
  // `kept` tells whether such a rule came before, and is set.
  bool KeepRule(DiceRoll& dice, bool& kept, size_t start) {
    if (kept || dice.success)
      return Fail(kept ? UnreadDiceCode::kRuleTwice : UnreadDiceCode::kKeepWithCount, start);
    kept = true;
    ReadKeep(dice.count, dice.keep, dice.kept);
    return true;
  }

  // A keep or drop rule among `count` dice or entries, read into `keep` and `kept`.
  void ReadKeep(int64_t count, DiceRoll::Keep& keepWay, int64_t& keptCount) {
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
    const int64_t keepCount = keep ? n : (n >= count ? 0 : count - n);
    if (keepCount < count) {
      keepWay = keepHighest ? DiceRoll::Keep::kHighest : DiceRoll::Keep::kLowest;
      keptCount = keepCount;
    }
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
    if (AtEnd() || next == kMultiply || next == kDivide || next == kSign || IsCloser(Peek())) return true;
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
      } else if (AtLimitRule()) {
        read = LimitRule(dice, start);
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
  DiceRounding rounding_ = DiceRounding::kHalfEven;  // of the divisions being read
  UnreadDiceCode unread_{UnreadDiceCode::kMisplaced, 0};
};

// acc / value rounded as asked: half to even on the magnitude, down or up.
int64_t DivideSigned(int64_t acc, int64_t value, DiceRounding rounding) {
  const bool negative = (acc < 0) != (value < 0);
  const int64_t a = std::llabs(acc), b = std::llabs(value);
  int64_t quotient = 0;
  switch (rounding) {
    case DiceRounding::kHalfEven:
      quotient = DivideRounded(a, b);
      break;
    case DiceRounding::kDown:  // away from 0 below it
      quotient = a / b + (negative && a % b != 0 ? 1 : 0);
      break;
    case DiceRounding::kUp:  // away from 0 above it
      quotient = a / b + (!negative && a % b != 0 ? 1 : 0);
      break;
  }
  return negative ? -quotient : quotient;
}

}  // namespace

DiceExpressionRead ReadDiceExpression(std::string_view code) {
  return Reader(code).Read();
}

std::optional<int64_t> DiceStep(int64_t acc, bool divide, int64_t value, DiceRounding rounding) {
  if (divide) {
    if (value == 0) return std::nullopt;
    return DivideSigned(acc, value, rounding);
  }
  if (acc == 0) return 0;
  if (std::llabs(value) > kInt32Max || std::llabs(acc * value) > kInt32Max) return std::nullopt;
  return acc * value;
}

}  // namespace korvath

namespace korvath {

DiceLabelled SplitDiceLabel(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  // A "#" right after the code ("1d6#1") is a character outside the
  // notation, as it always was: a label stands apart.
  size_t hash = text.find('#');
  while (hash != std::string_view::npos && hash > 0 && !blank(text[hash - 1]))
    hash = text.find('#', hash + 1);
  if (hash == std::string_view::npos) return {text, {}, false};
  size_t end = hash;
  while (end > 0 && blank(text[end - 1]))
    --end;
  size_t begin = hash + 1, last = text.size();
  while (begin < last && blank(text[begin]))
    ++begin;
  while (last > begin && blank(text[last - 1]))
    --last;
  return {text.substr(0, end), text.substr(begin, last - begin), true};
}

}  // namespace korvath
