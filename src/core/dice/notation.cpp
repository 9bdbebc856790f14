#include "dice/notation.h"

#include <charconv>
#include <optional>

#include "common/numbers.h"
#include "dice/dice_expression.h"

namespace korvath {

int32_t PlainNumberRounded(std::string_view code) {
  double value = 0;
  std::from_chars(code.data(), code.data() + code.size(), value);
  return RoundToInt32(value).value_or(0);
}

std::optional<UnreadDiceCode> FindUnreadDiceCode(std::string_view code) {
  using namespace dice_notation;
  if (code.empty()) return std::nullopt;
  switch (DiceCodeFormOf(code)) {
    case DiceCodeForm::kTooLong:
      return UnreadDiceCode{UnreadDiceCode::kTooLong, kMaxDiceCodeLength};
    case DiceCodeForm::kOther: {
      if (PlainNumberValue(code)) return std::nullopt;
      size_t at = 0;
      while (KindOf(code[at]) != kOther)
        ++at;
      return UnreadDiceCode{UnreadDiceCode::kOtherCharacter, at};
    }
    case DiceCodeForm::kExtended:
      return ReadDiceExpression(code).unread;
    case DiceCodeForm::kNotation:
      break;
  }
  std::optional<UnreadDiceCode> found;
  auto note = [&found](UnreadDiceCode::Reason reason, size_t at) {
    if (!found || at < found->position) found = UnreadDiceCode{reason, at};
  };
  ReadDiceTerms(code, [&](const DiceTermText& term) {
    if (found) return;
    const size_t start = static_cast<size_t>(term.body.data() - code.data());
    // A sign with nothing after it.
    if (term.body.empty()) return note(UnreadDiceCode::kNothingToRead, start > 0 ? start - 1 : 0);
    ReadDiceFactors(term.body, [&](const DiceFactor& factor) {
      const size_t begin = start + factor.begin;
      if (factor.begin == factor.end)  // "*" or "/" with nothing after it, or nothing before it
        note(UnreadDiceCode::kNothingToRead, begin > start ? begin - 1 : begin);
      else if (factor.failing)
        note(UnreadDiceCode::kTooManyDice, begin);
      else if (factor.dice) {
        const std::string_view sides = term.body.substr(factor.diceAt + 1, factor.end - factor.diceAt - 1);
        const size_t read = SidesLength(sides);
        if (read == 0)
          note(UnreadDiceCode::kNoSides, start + factor.diceAt + 1);
        else if (read < sides.size())
          note(UnreadDiceCode::kSkipped, start + factor.diceAt + 1 + read);
      }
      return !found;
    });
  });
  return found;
}

namespace {

std::string ReasonText(UnreadDiceCode::Reason reason) {
  switch (reason) {
    case UnreadDiceCode::kTooLong:
      return "the code is too long";
    case UnreadDiceCode::kOtherCharacter:
      return "a character outside the dice notation";
    case UnreadDiceCode::kNothingToRead:
      return "a sign or operator with nothing after it";
    case UnreadDiceCode::kNoSides:
      return "dice without a number of sides";
    case UnreadDiceCode::kSkipped:
      return "characters after the number of sides";
    case UnreadDiceCode::kTooManyDice:
      return "too many dice or sides";
    case UnreadDiceCode::kUnclosed:
      return "a \"(\" without its \")\"";
    case UnreadDiceCode::kUnopened:
      return "a \")\" without its \"(\"";
    case UnreadDiceCode::kTooDeep:
      return "parentheses nested more than " + std::to_string(kMaxDiceNesting) + " deep";
    case UnreadDiceCode::kBadRule:
      return "a keep, drop, reroll, explode or count rule that cannot be read";
    case UnreadDiceCode::kMisplaced:
      return "a character where a sign, an operator or the end belongs";
  }
  return "";
}

}  // namespace

std::string UnreadDiceCodeText(std::string_view code, const UnreadDiceCode& unread) {
  if (unread.reason == UnreadDiceCode::kTooLong)
    return "it is longer than " + std::to_string(kMaxDiceCodeLength) + " characters";
  std::string where;
  if (unread.position >= code.size()) {
    where = "at the end";
  } else {
    const unsigned char c = static_cast<unsigned char>(code[unread.position]);
    where = "at character " + std::to_string(unread.position + 1);
    // The character itself when it prints as itself.
    if (c > ' ' && c < 0x7f)
      where += std::string(" (\"") + static_cast<char>(c) + "\")";
    else if (c == ' ')
      where += " (a blank)";
  }
  return where + ": " + std::string(ReasonText(unread.reason));
}

}  // namespace korvath
