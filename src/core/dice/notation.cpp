/*
 * Turns dice codes into messages for users: it finds the first place a code cannot be read, names
 * that place by character number and by the character itself, and explains why a code that was
 * read still fails. FindUnreadDiceCode chooses its path by the code's form: too long, a plain
 * number or a labelled code, the extended form, or the plain notation walked term by term and
 * factor by factor. UnreadDiceCodeText joins the position with CharacterName and ReasonText.
 * DiceFailureText names a failing term by its text, which TermText finds again by reading the code
 * once more.
 */
#include "core/dice/notation.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "core/common/numbers.h"
#include "core/dice/dice_expression.h"

namespace korvath {

// from_chars leaves value at 0 when no number can be read, and a value RoundToInt32 gives nothing
// for also becomes 0.
int32_t PlainNumberRounded(std::string_view code) {
  double value = 0;
  std::from_chars(code.data(), code.data() + code.size(), value);
  return RoundToInt32(value).value_or(0);
}

namespace {

// Case-blind match against a lowercase letter, so ('F', 'f') and ('f', 'f') both hold.
bool SameLetter(char c, char lower) {
  return c == lower || c == lower - 'a' + 'A';
}

// How many letters of a word of the later additions begin at `at`: "max",
// "min", "floor", "ceil" before "(", "min" and "max" before a digit, the "F"
// of "dF"; 0 for none.
size_t WordLength(std::string_view code, size_t at) {
  // Checks bounds first, so a word running past the end of the code never matches.
  auto matches = [&](std::string_view word) {
    if (at + word.size() > code.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (!SameLetter(code[at + i], word[i])) return false;
    return true;
  };
  // A word counts only with "(" after it, or a digit after a three-letter word: "max5" gives 3,
  // while "floor5" and a "max" at the very end give 0.
  for (std::string_view word : {"max", "min", "floor", "ceil"}) {
    if (!matches(word)) continue;
    const size_t end = at + word.size();
    if (end < code.size() && (code[end] == '(' || (word.size() == 3 && dice_notation::IsDigit(code[end]))))
      return word.size();
  }
  // An "f" counts only right after a dice character, as in "dF". code[at] is read without a bound
  // check, so the caller must keep at inside the code.
  if (SameLetter(code[at], 'f') && at > 0 && dice_notation::KindOf(code[at - 1]) == dice_notation::kDice)
    return 1;
  return 0;
}

// The first character outside the notation in a code that holds one: a
// character of no kind, or a letter of the later additions that begins none
// of their words (so that "abc" stops at its "a", as it always did).
size_t FirstOutside(std::string_view code) {
  using namespace dice_notation;
  for (size_t at = 0; at < code.size(); ++at) {
    if (KindOf(code[at]) == kOther) return at;
    // A later-addition letter is inside the notation only where it begins one of the words. The
    // loop then jumps past that word: in "2d6max5", at moves from "m" to "x" and the next turn of
    // the loop looks at "5".
    bool later = false;  // a letter of the later additions
    for (char letter : {'f', 'm', 'i', 'n', 'a', 'o', 'c', 'e'})
      later = later || SameLetter(code[at], letter);
    if (!later) continue;
    const size_t word = WordLength(code, at);
    if (word == 0) return at;
    at += word - 1;
  }
  // No character outside the notation gives the length, a position at the end.
  return code.size();
}

}  // namespace

std::optional<UnreadDiceCode> FindUnreadDiceCode(std::string_view code) {
  using namespace dice_notation;
  // An empty code has nothing unread.
  if (code.empty()) return std::nullopt;
  switch (DiceCodeFormOf(code)) {
    case DiceCodeForm::kTooLong:
      // The position of a code that is too long is the length limit itself.
      return UnreadDiceCode{UnreadDiceCode::kTooLong, kMaxDiceCodeLength};
    case DiceCodeForm::kOther: {
      // A code that reads whole as a plain number has nothing unread.
      if (PlainNumberValue(code)) return std::nullopt;
      if (const DiceLabelled labelled = SplitDiceLabel(code); labelled.labelled) {
        // A label with no code before it is placed at its "#".
        if (labelled.code.empty()) return UnreadDiceCode{UnreadDiceCode::kLabelAlone, code.find('#')};
        return FindUnreadDiceCode(labelled.code);
      }
      return UnreadDiceCode{UnreadDiceCode::kOtherCharacter, FirstOutside(code)};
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
    // body points into code, so the pointer difference is the term's offset in the whole code.
    const size_t start = static_cast<size_t>(term.body.data() - code.data());
    // A sign with nothing after it, or only another sign.
    if (term.body.empty()) return note(UnreadDiceCode::kSignAlone, start > 0 ? start - 1 : 0);
    ReadDiceFactors(term.body, [&](const DiceFactor& factor) {
      const size_t begin = start + factor.begin;
      // An empty factor is placed by where it lies. In "3*-2" the first body "3*" ends at the "-",
      // so the sign is the position. In "3*" the empty factor sits at the end of the code, so the
      // position steps back to the operator.
      if (factor.begin == factor.end) {
        // A factor with nothing in it: an operator first in the term, one
        // right after another, or one at the end of its term.
        if (factor.begin == 0)
          note(UnreadDiceCode::kNothingBefore, begin);
        else if (begin < start + term.body.size())
          note(UnreadDiceCode::kTwoOperators, begin);
        else if (begin < code.size())
          note(UnreadDiceCode::kSignAfterOperator, begin);
        else
          note(UnreadDiceCode::kOperatorAtEnd, begin - 1);
      } else if (factor.failing) {
        note(UnreadDiceCode::kTooManyDice, begin);
      } else if (factor.dice) {
        // The sides are the text after the "d" up to the end of the factor. Reading none of it is
        // placed just after the "d"; reading only part is placed at the first character not read.
        const std::string_view sides = term.body.substr(factor.diceAt + 1, factor.end - factor.diceAt - 1);
        const size_t read = SidesLength(sides);
        if (read == 0)
          note(UnreadDiceCode::kNoSides, start + factor.diceAt + 1);
        else if (read < sides.size())
          note(UnreadDiceCode::kSkipped, start + factor.diceAt + 1 + read);
      }
      // Gives true only while nothing has been noted.
      return !found;
    });
  });
  return found;
}

// Counts from 1, starting a new character at each byte that is not a UTF-8 continuation byte. For
// "é1" (bytes C3 A9 31), position 2 gives 2. Positions past the end stop counting at the code's
// length.
size_t DiceCodeCharacterNumber(std::string_view code, size_t position) {
  size_t number = 1;
  for (size_t i = 0; i < position && i < code.size(); ++i)
    if ((static_cast<unsigned char>(code[i]) & 0xc0) != 0x80) ++number;
  return number;
}

namespace {

// at is the character at the position, or '\0' at the end. Some reasons use it to choose a more
// precise message, and '\0' always falls to a default text.
std::string ReasonText(const UnreadDiceCode& unread, char at) {
  switch (unread.reason) {
    case UnreadDiceCode::kTooLong:
      return "the code is too long";
    case UnreadDiceCode::kOtherCharacter:
      if (at == ' ') return "a code is written without blanks";
      if (at == '.') return "a number with a point is read only alone and in its shortest form, as 2.5 or .5";
      if (at == '#') return "a label is written after a blank (as d20+5 # attack)";
      return "a character outside the dice notation";
    case UnreadDiceCode::kSignAlone:
      return "a sign with no number or dice after it";
    case UnreadDiceCode::kOperatorAtEnd:
      return "an operator with nothing after it";
    case UnreadDiceCode::kNothingBefore:
      return "an operator with nothing before it";
    case UnreadDiceCode::kTwoOperators:
      return "two operators in a row";
    case UnreadDiceCode::kSignAfterOperator:
      return "a sign right after an operator (a negative number goes in parentheses, as 3*(-2))";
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
    case UnreadDiceCode::kEmptyGroup:
      return "nothing between \"(\" and \")\"";
    case UnreadDiceCode::kRuleWithoutDice:
      // The character that starts the rule decides which rule is named.
      switch (at) {
        case 'm':
        case 'M':
          return "a limit with no dice before it (as 4d6min3 or 2d6max5)";
        case '!':
          return "an explode rule with no dice before it";
        case 'r':
        case 'R':
          return "a reroll rule with no dice before it";
        case '%':
          return "a \"%\" without the \"d\" before it";
        case '<':
        case '>':
        case '=':
          return "a count rule with no dice before it";
        default:
          return "a keep or drop rule with no dice before it";
      }
    case UnreadDiceCode::kRuleTwice:
      switch (at) {
        case 'm':
        case 'M':
          return "a second min or max on the same dice";
        case '!':
          return "a second explode rule on the same dice";
        case 'r':
        case 'R':
          return "a second reroll rule on the same dice";
        case '<':
        case '>':
        case '=':
          return "a second count rule on the same dice";
        default:
          return "a second keep or drop rule on the same dice";
      }
    case UnreadDiceCode::kKeepWithCount:
      return "keeping or dropping dice cannot go with counting them";
    case UnreadDiceCode::kNoRuleNumber:
      // Only "r" or "R" gives the reroll text; any other character, including '\0' at the end,
      // gives the count text.
      return at == 'r' || at == 'R' ? "a reroll rule without its number (as r1 or r<3)"
                                    : "a count rule without its number (as >=5)";
    case UnreadDiceCode::kLoneLetter:
      return "an \"h\" or \"l\" without the \"k\" or \"d\" before it (as kh1 or dl1)";
    case UnreadDiceCode::kSecondDice:
      return "a second \"d\" after the number of sides (to drop dice, write dl or dh, as 4d6dl1)";
    case UnreadDiceCode::kMisplaced:
      return "a character where a sign, an operator or the end belongs";
    case UnreadDiceCode::kUnclosedBrace:
      return "a \"{\" without its \"}\"";
    case UnreadDiceCode::kUnopenedBrace:
      return "a \"}\" without its \"{\"";
    case UnreadDiceCode::kStrayComma:
      return "a \",\" outside max(...), min(...) and {...}";
    case UnreadDiceCode::kEmptyEntry:
      return "an empty entry (max(...), min(...) and {...} take codes between commas, as {2d6,d10})";
    case UnreadDiceCode::kNoLimitNumber:
      return "a limit without its number (as min3 or max5)";
    case UnreadDiceCode::kLimitsCross:
      return "a min above the max of the same dice";
    case UnreadDiceCode::kFacesWithRule:
      return "dice of faces written out (dF, d{...}) cannot explode or reroll";
    case UnreadDiceCode::kBadFace:
      return "a face of d{...} must be a whole number within the 32-bit range (as d{-1,0,0,2})";
    case UnreadDiceCode::kLabelAlone:
      return "a label (# text) with no code before it";
  }
  // Reached only for a reason value outside the cases above.
  return "";
}

// The character at the start of `text`, named for a message: ("x"), (a
// blank), (a tab), (U+0007), ("é"), (the byte 0xE9) for a byte that is not
// UTF-8 text.
std::string CharacterName(std::string_view text) {
  // Reads text[0] without checking, so text must not be empty; the caller passes text from a
  // position inside the code.
  const auto c = static_cast<unsigned char>(text[0]);
  // Writes `digits` hex digits from the most significant: hex(0x7, 4) gives "0007".
  auto hex = [](uint32_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
      out += kHex[(value >> shift) & 15];
    return out;
  };
  if (c == ' ') return "a blank";
  if (c == '\t') return "a tab";
  if (c == '\n' || c == '\r') return "a line break";
  if (c < 0x20 || c == 0x7f) return "U+" + hex(c, 4);
  if (c < 0x80) return std::string("\"") + static_cast<char>(c) + "\"";
  // A well-formed UTF-8 sequence is quoted as it is.
  size_t length = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
  uint32_t point = length == 2 ? c & 0x1f : length == 3 ? c & 0x0f : c & 0x07;
  for (size_t k = 1; k < length; ++k) {
    // A missing byte reads as 0, which fails the continuation test, so a sequence cut short by the
    // end of the text is named as a byte.
    const auto next = k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
    if ((next & 0xc0) != 0x80) return "the byte 0x" + hex(c, 2);
    point = (point << 6) | (next & 0x3f);
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and points beyond
  // U+10FFFF.
  const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (length == 0 || point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
    return "the byte 0x" + hex(c, 2);
  // Characters that print as nothing or move the text are named by number.
  if (point < 0xa0 || point == 0xad || (point >= 0x200b && point <= 0x200f) ||
      (point >= 0x2028 && point <= 0x202e) || (point >= 0x2060 && point <= 0x206f) || point == 0xfeff)
    return "U+" + hex(point, 4);
  // Quotes all `length` bytes, so the character prints whole.
  return "\"" + std::string(text.substr(0, length)) + "\"";
}

}  // namespace

std::string UnreadDiceCodeText(std::string_view code, const UnreadDiceCode& unread) {
  // Too long has no position worth naming, so no character is given.
  if (unread.reason == UnreadDiceCode::kTooLong)
    return "it is longer than " + std::to_string(kMaxDiceCodeLength) + " characters";
  // A position at or past the end reads "at the end". Otherwise the text names the character:
  // position 3 in "2d6+" reads "at character 4 ("+")".
  const bool atEnd = unread.position >= code.size();
  const std::string where = atEnd ? "at the end"
                                  : "at character " +
                                        std::to_string(DiceCodeCharacterNumber(code, unread.position)) +
                                        " (" + CharacterName(code.substr(unread.position)) + ")";
  return where + ": " + ReasonText(unread, atEnd ? '\0' : code[unread.position]);
}

namespace {

// The text of a code's term, counted from 1, with its sign.
std::string_view TermText(std::string_view code, size_t number) {
  // Strips the label the same way FindUnreadDiceCode does, so the terms are those of the code
  // without it.
  if (DiceCodeFormOf(code) == DiceCodeForm::kOther) code = SplitDiceLabel(code).code;
  if (DiceCodeFormOf(code) == DiceCodeForm::kExtended) {
    const DiceExpressionRead read = ReadDiceExpression(code);
    // A term number of 0, or one past the last term, gives an empty text.
    if (!read.expression || number == 0 || number > read.expression->terms.size()) return {};
    const DiceTermNode& term = read.expression->terms[number - 1];
    return code.substr(term.begin, term.end - term.begin);
  }
  std::string_view found;
  size_t counted = 0;
  ReadDiceTerms(code, [&](const DiceTermText& term) {
    if (++counted != number) return;
    const auto end = static_cast<size_t>(term.body.data() - code.data()) + term.body.size();
    // Takes in the one sign before the body: in "2d6-1", term 2 has body "1" at offset 4, so begin
    // is 3 and the text is "-1".
    const size_t begin =
        end - term.body.size() -
        (term.body.data() > code.data() && dice_notation::KindOf(term.body.data()[-1]) == dice_notation::kSign
             ? 1
             : 0);
    found = code.substr(begin, end - begin);
  });
  // Stays empty when the code has fewer terms than number.
  return found;
}

}  // namespace

std::string DiceFailureText(std::string_view code, const DiceFailure& failure) {
  // Term numbers count within the code without its label, as in TermText.
  if (DiceCodeFormOf(code) == DiceCodeForm::kOther) code = SplitDiceLabel(code).code;
  std::string why;
  switch (failure.reason) {
    case DiceFailure::kEmptyTerm:
      why = "a sign with nothing after it";
      break;
    case DiceFailure::kTooManyDice:
      why = "more than " + std::to_string(kMaxDicePerFactor) + " dice in one factor";
      break;
    case DiceFailure::kTooManySides:
      why = "more sides than 2147483647";
      break;
    case DiceFailure::kDivisionByZero:
      why = "a division by 0";
      break;
    case DiceFailure::kOutOfRange:
      why = "a dice total, product or quotient outside the 32-bit range (-2147483647 to 2147483647)";
      break;
    case DiceFailure::kSumOutOfRange:
      // Term 0 stands for the whole sum of the code; any other term is a group in parentheses.
      why = failure.term == 0 ? "the sum of its terms is outside the 32-bit range"
                              : "a sum in parentheses outside the 32-bit range";
      break;
  }
  // A code of one term is its own term; a long term is shown by its start.
  const std::string_view text = TermText(code, failure.term);
  // Term 0, or a term that is the whole code, gets only the reason, since the code is already
  // shown.
  if (failure.term == 0 || text == code) return why;
  constexpr size_t kLongest = 40;
  std::string shown(text.substr(0, kLongest));
  // A cut text first drops continuation bytes so the end is not inside a character, then drops one
  // more byte, which is the lead byte of a split character. 50 ASCII characters show as their
  // first 39 followed by "...".
  if (text.size() > kLongest) {
    while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xc0) == 0x80)
      shown.pop_back();  // not within a character
    if (!shown.empty()) shown.pop_back();
    shown += "...";
  }
  // Reads, for example, term 2 ("-1"): followed by the reason.
  return "term " + std::to_string(failure.term) + " (\"" + shown + "\"): " + why;
}

}  // namespace korvath
