// The reader of the dice notation, which the evaluator and the odds share: how
// a code splits into terms and factors, and what each factor holds.
#include "core/dice/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvath {
namespace {

// A term written back as the reader saw it: "-[3d6|*10|/2]", a dice factor
// as count "d" sides (or "!" when it always fails), a number as itself.
std::string Read(std::string_view code) {
  std::string out;
  ReadDiceTerms(code, [&](const DiceTermText& term) {
    out += term.negative ? "-[" : "+[";
    bool first = true;
    ReadDiceFactors(term.body, [&](const DiceFactor& f) {
      out += first ? "" : (f.divide ? "|/" : "|*");
      first = false;
      out += f.dice ? std::to_string(f.count) + "d" + (f.failing ? "!" : std::to_string(f.sides))
                    : std::to_string(f.value);
      return true;
    });
    out += "]";
  });
  return out;
}

TEST(DiceNotation, TermsAndFactors) {
  struct Case {
    const char* code;
    const char* read;
  };
  for (const Case& c : {
           Case{"3d6+2", "+[3d6]+[2]"},
           Case{"-d100", "-[1d100]"},
           Case{"2d6*10+5", "+[2d6|*10]+[5]"},
           Case{"2D6x3X4\\2/5", "+[2d6|*3|*4|/2|/5]"},
           Case{"1d6d2", "+[1d600]"},  // a second "d" starts the exponent of the sides
           Case{"3d", "+[3d1]"},       // a die without sides shows 1
           Case{"3d0", "+[3d1]"},
           Case{"5+", "+[5]+[]"},  // a sign alone is a term that fails
           Case{"--3", "-[]-[3]"},
           Case{"32767d6*2+1", "+[32767d!]+[1]"},   // too many dice: the term stops there
           Case{"2*3d99999999999*4", "+[2|*3d!]"},  // sides past the range
           Case{"", ""},
       }) {
    EXPECT_EQ(Read(c.code), c.read) << c.code;
  }
}

TEST(DiceNotation, TheFormOfACode) {
  EXPECT_EQ(DiceCodeFormOf("3d6+2"), DiceCodeForm::kNotation);
  EXPECT_EQ(DiceCodeFormOf(""), DiceCodeForm::kNotation);
  EXPECT_EQ(DiceCodeFormOf("3d6 "), DiceCodeForm::kOther);
  EXPECT_EQ(DiceCodeFormOf("2.5"), DiceCodeForm::kOther);
  EXPECT_EQ(DiceCodeFormOf(std::string(kMaxDiceCodeLength, '1')), DiceCodeForm::kNotation);
  EXPECT_EQ(DiceCodeFormOf(std::string(kMaxDiceCodeLength + 1, '1')), DiceCodeForm::kTooLong);
  EXPECT_EQ(PlainNumberValue("2.5"), 2);
  EXPECT_EQ(PlainNumberValue("-3.5"), -4);
  EXPECT_EQ(PlainNumberValue("0.50"), std::nullopt);  // not in canonical form
  EXPECT_EQ(PlainNumberValue("abc"), std::nullopt);
}

// Where the reading of a code stops, for the messages of the dice roller and
// the command line; codes read wholly have no such place.
TEST(DiceNotation, WhereTheReadingStops) {
  struct Case {
    std::string code;
    const char* said;  // "" for a code read wholly
  };
  const Case cases[] = {
      {"3d6+2", ""},
      {"2D6x3X4\\2/5", ""},
      {"1d6d2", ""},  // the older notation's exponent: 600 sides
      {"3d0", ""},
      {"-2.5", ""},  // a plain number
      {"", ""},
      {"32766d6", ""},
      {"3 d 6", "at character 2 (a blank): a code is written without blanks"},
      {"abc", "at character 1 (\"a\"): a character outside the dice notation"},
      {"4d6kh3", ""},  // keeping dice (dice_expression_test.cpp reads the additions)
      {"4d6 kh3", "at character 4 (a blank): a code is written without blanks"},
      {"0.50",
       "at character 2 (\".\"): a number with a point is read only alone and in its shortest form, as 2.5 or "
       ".5"},
      // Characters outside the notation are named, counted as characters.
      {"3d6\u00e9+1", "at character 4 (\"\u00e9\"): a character outside the dice notation"},
      {"\u00e9\u00e93d6x", "at character 1 (\"\u00e9\"): a character outside the dice notation"},
      {"3d6\t+1", "at character 4 (a tab): a character outside the dice notation"},
      {"3d6\x07", "at character 4 (U+0007): a character outside the dice notation"},
      {"3d6\xe9", "at character 4 (the byte 0xE9): a character outside the dice notation"},
      {"3d6\u200b", "at character 4 (U+200B): a character outside the dice notation"},
      {"3dx6+", "at character 3 (\"x\"): dice without a number of sides"},
      {"3d", "at the end: dice without a number of sides"},
      {"5+", "at character 2 (\"+\"): a sign with no number or dice after it"},
      {"+", "at character 1 (\"+\"): a sign with no number or dice after it"},
      {"--3", "at character 1 (\"-\"): a sign with no number or dice after it"},
      {"*5", "at character 1 (\"*\"): an operator with nothing before it"},
      {"x2", "at character 1 (\"x\"): an operator with nothing before it"},
      {"-/5", "at character 2 (\"/\"): an operator with nothing before it"},
      {"2**3", "at character 3 (\"*\"): two operators in a row"},
      {"2/", "at character 2 (\"/\"): an operator with nothing after it"},
      {"3*-2",
       "at character 3 (\"-\"): a sign right after an operator (a negative number goes in parentheses, as "
       "3*(-2))"},
      {"3d6d", "at character 4 (\"d\"): characters after the number of sides"},
      {"2d6+3dd6", "at character 7 (\"d\"): dice without a number of sides"},
      {"1+32767d6", "at character 3 (\"3\"): too many dice or sides"},
      {std::string(kMaxDiceCodeLength + 1, '1'), "it is longer than 32766 characters"},
  };
  for (const Case& c : cases) {
    const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(c.code);
    EXPECT_EQ(unread ? UnreadDiceCodeText(c.code, *unread) : "", c.said) << c.code.substr(0, 20);
  }
}

}  // namespace
}  // namespace korvath
