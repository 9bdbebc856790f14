/*
 * Checks how a batch of dice rolls is counted, rolled and written out: a repeat text becomes a
 * roll count, each roll of a code gives one number, and the numbers are joined one per line by CR
 * LF, with no line end after the last. Random is seeded or scripted so the rolled values can be
 * checked, and quick buttons are shown extending a code.
 */
#include "core/diceroller/dice_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvath {
namespace {

// Splits on CR LF only, so a text without one, the empty text included, gives a single line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

// A repeat text becomes a count as these cases expect: leading digits count, blanks between digits
// are dropped, halves round to the even neighbour (2.5 to 2, 3.5 to 4), and anything below one or
// above 32767 gives 0.
TEST(DiceBatch, RollCountFromRepeatText) {
  const std::pair<const char*, int32_t> cases[] = {
      {"1", 1},      {"3", 3},      {"9999", 9999},   {"0", 0},     {"-2", 0},    {"", 0},
      {"many", 0},   {"2.5", 2},    {"3.5", 4},       {"0.5", 0},   {"12ab", 12}, {" 1 2", 12},
      {"&HFF", 255}, {"1e3", 1000}, {"32767", 32767}, {"32768", 0}, {"9E99", 0},
  };
  for (auto [text, count] : cases)
    EXPECT_EQ(BatchRollCount(text), count) << '"' << text << '"';
}

TEST(DiceBatch, OneRollHasNoLineEnd) {
  Random random(11);
  for (int i = 0; i < 50; ++i) {
    std::string results = RollDiceBatch("3d6", "1", random);
    // Only digits: a single roll carries no CR LF and no sign.
    ASSERT_EQ(results.find_first_not_of("0123456789"), std::string::npos) << results;
    int value = std::stoi(results);
    EXPECT_GE(value, 3);
    EXPECT_LE(value, 18);
  }
}

// The results as numbers, for the odds window's observed frequencies.
TEST(DiceBatch, ResultsAsNumbersInTheOrderRolled) {
  Random random(5);
  // The draws 0.99999, 0.0 and 0.5 give 6, 1 and 4, which match floor(draw * 6) + 1.
  random.Script({0.99999, 0.0, 0.5});
  EXPECT_EQ(RollDiceResults("d6", "3", random), (std::vector<int32_t>{6, 1, 4}));
  EXPECT_TRUE(RollDiceResults("d6", "0", random).empty());
  EXPECT_EQ(BatchResultsText({-5, 0, 2147483647}), "-5\r\n0\r\n2147483647");
  EXPECT_EQ(BatchResultsText({}), "");
}

TEST(DiceBatch, OneResultPerLineJoinedByCrLf) {
  Random random(5);
  random.Script({0.0, 0.5, 0.99999});
  EXPECT_EQ(RollDiceBatch("d6", "3", random), "1\r\n4\r\n6");
  // The three d6 rolls used exactly the three scripted draws.
  EXPECT_TRUE(random.ScriptDone());

  std::string results = RollDiceBatch("2d6*10-3", "40", random);
  std::vector<std::string> lines = Lines(results);
  ASSERT_EQ(lines.size(), 40u);
  for (const std::string& line : lines) {
    int value = std::stoi(line);
    EXPECT_GE(value, 17);
    EXPECT_LE(value, 117);
    // 2d6 gives 2 to 12, times 10 is 20 to 120, minus 3 is 17 to 117; a value plus 3 that is a
    // multiple of 10 shows the product came before the subtraction.
    EXPECT_EQ((value + 3) % 10, 0) << line;
  }
  EXPECT_NE(results.back(), '\n');
}

TEST(DiceBatch, NothingToRollGivesEmptyResults) {
  Random random(3);
  for (const char* repeat : {"", "0", "-2", "dozen", "9E99"})
    EXPECT_EQ(RollDiceBatch("3d6", repeat, random), "") << repeat;
}

TEST(DiceBatch, UnreadableAndSignOnlyCodesRollTheirValue) {
  Random random(3);
  // '*2', '3 d6' and the empty code roll 0 each time, '+1' rolls 1 and '-5' rolls -5.
  EXPECT_EQ(RollDiceBatch("*2", "2", random), "0\r\n0");
  EXPECT_EQ(RollDiceBatch("+1", "1", random), "1");
  EXPECT_EQ(RollDiceBatch("3 d6", "1", random), "0");
  EXPECT_EQ(RollDiceBatch("", "1", random), "0");
  EXPECT_EQ(RollDiceBatch("-5", "2", random), "-5\r\n-5");
}

TEST(DiceBatch, EveryBatchReseedsTheGenerator) {
  // A repeatable generator reseeds from its own counter clock, so whatever was
  // drawn before the batch does not change the batch.
  Random a(7), b(7);
  for (int i = 0; i < 5; ++i)
    b.Next();
  EXPECT_EQ(RollDiceBatch("d100", "20", a), RollDiceBatch("d100", "20", b));
  // ... while two batches in a row differ.
  EXPECT_NE(RollDiceBatch("d100", "20", a), RollDiceBatch("d100", "20", a));
}

TEST(DiceBatch, QuickButtonsExtendTheCode) {
  struct Case {
    std::vector<std::pair<bool, const char*>> presses;  // (is a die, text)
    const char* code;
  };
  const Case cases[] = {
      {{{true, "d6"}, {true, "d6"}, {true, "d6"}}, "d6+d6+d6"},
      {{{false, "3"}, {true, "d6"}}, "3+d6"},
      {{{true, "d6"}, {false, "*10"}, {false, "+2"}}, "d6*10+2"},
      {{{false, "*2"}}, "*2"},
      {{{false, "+1"}}, "+1"},
      {{{true, "d100"}, {false, "/10"}, {true, "d4"}, {false, "-1"}}, "d100/10+d4-1"},
  };
  for (const Case& c : cases) {
    std::string code;
    for (auto [die, text] : c.presses)
      code = die ? AppendQuickDie(code, text) : AppendQuickModifier(code, text);
    EXPECT_EQ(code, c.code);
  }
}

}  // namespace
}  // namespace korvath
