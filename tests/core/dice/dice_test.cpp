#include "core/dice/dice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/common/random.h"
#include "dice_reference.h"

namespace korvath {
namespace {

struct Fixed {
  std::string code;
  int32_t result;
};

// Codes whose result does not depend on the dice.
TEST(RollDiceCode, FixedResults) {
  const Fixed cases[] = {
      // plain numbers
      {"", 0},
      {"7", 7},
      {"-3", -3},
      {"+3", 3},
      {"007", 7},
      {"-0", 0},
      {"2.5", 2},
      {"3.5", 4},
      {"-1.5", -2},
      {".5", 0},
      {"-.5", 0},
      {"1.5", 2},
      {"0.5", 0},
      {"1.50", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 0},
      {"1E+20", 0},
      {"1e3", 0},
      {"2.50000000000001", 3},
      {"2.500000000000001", 0},
      {"1234567890.12345", 1234567890},
      {"1234567890.123456", 0},
      {"-2147483648.4", INT32_MIN},
      {"2147483647.5", 0},
      {"5.", 0},
      {"-1.5.5", 0},
      // characters outside the notation
      {"n/a", 0},
      {"3d6 + 2", 0},
      {" 3", 0},
      {"3.0", 0},
      {"3d6e", 0},
      // dice that always show 1, and no dice
      {"0d6", 0},
      {"3d", 3},
      {"3d0", 3},
      {"d", 1},
      {"D", 1},
      {"32766d1", 32766},
      {"32766D1", 32766},
      {"32767d1", 0},
      {"40000d1", 0},
      {"32766d1*32766d1", 1073610756},
      {"32766d1*32766d1*2", 2147221512},
      {"32766d1*32766d1*3", 0},
      // signs and terms
      {"+", 0},
      {"-", 0},
      {"--3", -3},
      {"3+-2", 1},
      {"3++", 3},
      {"5-7", -2},
      // factors
      {"*3", 0},
      {"3*", 0},
      {"3/", 0},
      {"3**2", 0},
      {"3x4", 12},
      {"3X4", 12},
      {"0*99999999999", 0},
      {"100000*100000", 0},
      {"100000*100000+7", 7},
      {"46341*46341", 0},
      {"46340*46340", 2147395600},
      // division, rounded half to even after every step
      {"7/2", 4},
      {"5/2", 2},
      {"3/2", 2},
      {"1/2", 0},
      {"10/4", 2},
      {"10\\4", 2},
      {"14/4", 4},
      {"10/4*2", 4},
      {"10*2/4", 5},
      {"2147483647/4294967294", 0},
      {"2147483647/4294967293", 1},
      {"5/99999999999999999999999", 0},
      {"5/0", 0},
      {"5+3/0", 5},
      {"5+3/0-1", 4},
      // sums outside the 32-bit range
      {"2147483647+1", 0},
      {"2147483647+1-1", 2147483647},
      {"-2147483647-1", INT32_MIN},
      {"-2147483647-2", 0},
  };
  for (const auto& c : cases) {
    Random random(1);
    EXPECT_EQ(RollDiceCode(c.code, random), c.result) << '"' << c.code << '"';
  }
}

struct Scripted {
  std::string code;
  std::vector<double> draws;  // exactly the draws the code takes
  int32_t result;
};

// Scripted draws show which die takes which draw, and that a code takes no
// more and no fewer draws than its dice.
TEST(RollDiceCode, DrawsDiceTermByTermFactorByFactorDieByDie) {
  const Scripted cases[] = {
      // 2d6 = 1 + 4, times 3; then 1d4 = 4; then -1
      {"2d6*3+1d4-1", {0.0, 0.5, 0.99}, 18},
      {"d6*d6", {0.5, 0.99}, 24},
      {"d6/d6", {0.99, 0.2}, 3},
      {"2d6/2", {0.0, 0.99}, 4},  // 7 / 2
      {"2d6/2", {0.5, 0.0}, 2},   // 5 / 2
      {"-1d4", {0.99}, -4},
      {"1d6d2", {0.999}, 600},
      {"1d1d000000000002", {0.999}, 100},
      {"d100", {0.0}, 1},
      {"d100", {0.999999}, 100},
      {"3d", {0.9, 0.9, 0.9}, 3},
      {"d", {0.7}, 1},
      {"1d2147483647", {0.9999999999}, 2147483647},
      {"1d2d9", {0.5}, 1000000001},
      // a failed division still rolls the term's dice
      {"5+1d6/0", {0.5}, 5},
      {"1d6/0*1d6+1d4", {0.5, 0.5, 0.99}, 4},
      // too many dice fail their factor before drawing, and the rest of the
      // term is not rolled
      {"1d6+40000d6", {0.5}, 4},
      {"1d6*40000d6*1d6+1d4", {0.0, 0.99}, 4},
      {"1d3d9+1d6", {0.5}, 4},
      // a dice total stops at the die that takes it out of range
      {"2d2147483647+1d6", {0.99, 0.99, 0.5}, 4},
      // nothing is drawn for an unreadable code
      {"3d6 + 2", {}, 0},
      {"n/a", {}, 0},
      {"0d6", {}, 0},
  };
  for (const auto& c : cases) {
    Random random(1);
    for (double draw : c.draws)
      random.Script({draw});
    random.Script({0.25});  // must be left over
    EXPECT_EQ(RollDiceCode(c.code, random), c.result) << '"' << c.code << '"';
    EXPECT_EQ(random.Next(), 0.25) << '"' << c.code << "\" took too many draws";
    EXPECT_TRUE(random.ScriptDone()) << '"' << c.code << "\" took too few draws";
  }
}

struct Range {
  std::string code;
  int32_t lowest, highest, step;
};

// Rolled many times from a seed, a code gives every result of its range and
// nothing else.
TEST(RollDiceCode, ResultsCoverTheirRange) {
  const Range cases[] = {
      {"3d6", 3, 18, 1},         {"d100", 1, 100, 1},   {"2d6*3+1d4-1", 6, 39, 1}, {"3d6-2", 1, 16, 1},
      {"-1d4", -4, -1, 1},       {"2d6/2", 1, 6, 1},    {"d6", 1, 6, 1},           {"1d6", 1, 6, 1},
      {"D6", 1, 6, 1},           {"3d6+2", 5, 20, 1},   {"3d6+", 3, 18, 1},        {"2d6*10", 20, 120, 10},
      {"1d6x2", 2, 12, 2},       {"1d6X2", 2, 12, 2},   {"1d6+40000d6", 1, 6, 1},  {"5+1d6/0", 5, 5, 1},
      {"2d6*10+5", 25, 125, 10}, {"1D6*2D4", 2, 48, 1}, {"0d6+d2", 1, 2, 1},
  };
  for (const auto& c : cases) {
    Random random(2024);
    int32_t lowest = INT32_MAX, highest = INT32_MIN;
    for (int i = 0; i < 20000; ++i) {
      const int32_t result = RollDiceCode(c.code, random);
      ASSERT_GE(result, c.lowest) << c.code;
      ASSERT_LE(result, c.highest) << c.code;
      ASSERT_EQ((result - c.lowest) % c.step, 0) << c.code << " gave " << result;
      lowest = std::min(lowest, result);
      highest = std::max(highest, result);
    }
    EXPECT_EQ(lowest, c.lowest) << c.code;
    EXPECT_EQ(highest, c.highest) << c.code;
  }
}

TEST(RollDiceCode, DiceProductsCoverTheirValues) {
  // d6*d6 gives exactly the products of two dice, each of them.
  Random random(9);
  std::vector<int> seen(37);
  for (int i = 0; i < 20000; ++i) {
    const int32_t result = RollDiceCode("d6*d6", random);
    ASSERT_GE(result, 1);
    ASSERT_LE(result, 36);
    ++seen[result];
  }
  for (int value = 1; value <= 36; ++value) {
    bool product = false;
    for (int a = 1; a <= 6; ++a)
      product |= value % a == 0 && value / a <= 6;
    EXPECT_EQ(seen[value] > 0, product) << value;
  }
}

TEST(RollDiceCode, HugeCountsAndSidesFailTheirTerm) {
  const Fixed cases[] = {
      {"99999999999999999999d6", 0},
      {"99999999999999999999d6+2", 2},
      {"1d99999999999999999999", 0},
      {"1d2147483648", 0},
      {"0d2147483648", 0},
      {"1d1d400", 0},
      {"1d3d9", 0},
      {"2d2147483647", 0},
      {"d" + std::string(5000, '9'), 0},
      {std::string(5000, '9') + "d6", 0},
      {"1d0d" + std::string(5000, '9') + "+1", 2},
  };
  for (const auto& c : cases) {
    Random random(3);
    EXPECT_EQ(RollDiceCode(c.code, random), c.result) << c.code.substr(0, 40);
  }
}

TEST(RollDiceCode, CodesOfUpTo32766CharactersAreRead) {
  std::string code = "10";
  for (int i = 0; i < 16382; ++i)
    code += "+1";
  ASSERT_EQ(code.size(), 32766u);
  Random random(4);
  EXPECT_EQ(RollDiceCode(code, random), 16392);
  EXPECT_EQ(RollDiceCode(code + "+", random), 0);
  code.back() = 'd';  // the last term is now a die without sides
  EXPECT_EQ(RollDiceCode(code, random), 16392);
  EXPECT_EQ(RollDiceCode(std::string(32767, '1'), random), 0);
  EXPECT_EQ(RollDiceCode(std::string(32766, '0'), random), 0);
  EXPECT_EQ(RollDiceCode(std::string(32765, '0') + "7", random), 7);
}

TEST(RollDiceCode, LongerCodesDrawNothing) {
  std::string code;
  for (int i = 0; i < 20000; ++i)
    code += "d6+";
  Random random(5);
  random.Script({0.5});
  EXPECT_EQ(RollDiceCode(code, random), 0);
  EXPECT_FALSE(random.ScriptDone());
}

TEST(RollDiceCode, OddInputGivesZeroWithoutDrawing) {
  std::vector<std::string> codes = {std::string("3d6\0", 4),
                                    std::string("\0", 1),
                                    "\xff",
                                    "3d6\xe2\x80\x93"
                                    "2",
                                    "\t3d6",
                                    "3d6\n",
                                    "3d6\r",
                                    "3 d6",
                                    "1,000",
                                    "&H10",
                                    "1e3",
                                    "inf",
                                    "nan",
                                    "0x10",
                                    "1d6;rm",
                                    "(3d6) ",
                                    "3d6%",  // "%" only stands for sides
                                    "3^2"};
  // Every character outside the notation and its additions (dice_expression.h),
  // alone and inside a code.
  for (int c = 1; c < 256; ++c) {
    if (std::string_view("0123456789dDxX*/\\+-.kKhHlLrR!<>=()%").find(static_cast<char>(c)) !=
        std::string_view::npos)
      continue;
    codes.push_back(std::string(1, static_cast<char>(c)));
    codes.push_back("1d6" + std::string(1, static_cast<char>(c)) + "1");
  }
  for (const auto& code : codes) {
    Random random(6);
    random.Script({0.5});
    EXPECT_EQ(RollDiceCode(code, random), 0) << code;
    EXPECT_FALSE(random.ScriptDone()) << code;
  }
}

// Readable codes are those the evaluator reads by the notation or as a plain
// number; every other code is worth 0, which the odds window tells apart from
// a code that rolls 0.
TEST(IsReadableDiceCode, NotationAndCanonicalPlainNumbersOnly) {
  struct Case {
    std::string code;
    bool readable;
  };
  const Case cases[] = {
      {"3d6", true},
      {"0", true},
      {"-3", true},
      {"2.5", true},
      {".5", true},
      {"-.25", true},
      {"0.25", false},
      {"3d6+", true},
      {"*2", true},
      {"5+1d6/0", true},
      {"1d6x2", true},
      {"", false},
      {"3d6 ", false},
      {" 3d6", false},
      {"2d6+1e", false},
      {"0.50", false},
      {"1.", false},
      {"1E+20", false},
      {"n/a", false},
      {"3,5", false},
      {"1.5.5", false},
      {std::string(kMaxDiceCodeLength, '1'), true},
      {std::string(kMaxDiceCodeLength + 1, '1'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsReadableDiceCode(c.code), c.readable) << '"' << c.code.substr(0, 20) << '"';
    // An unreadable code is worth 0.
    if (!c.readable) {
      Random random(7);
      EXPECT_EQ(RollDiceCode(c.code, random), 0) << c.code.substr(0, 20);
    }
  }
}

TEST(RollDiceCode, RunsOfOperatorsAndSigns) {
  const Fixed cases[] = {
      {"********", 0}, {"////////", 0},   {"\\\\", 0},    {"++++++++", 0},
      {"--------", 0}, {"+-+-+-+-5", -5}, {"dddd", 1},    {"d*d/d", 1},
      {"xd", 0},       {"/d", 0},         {"3d6/d*0", 0}, {"-d", -1},
      {"d-d-d", -1},   {"0/0", 0},        {"0/1", 0},     {"00000000000000000000000000000000000000001", 1},
  };
  for (const auto& c : cases) {
    Random random(7);
    EXPECT_EQ(RollDiceCode(c.code, random), c.result) << c.code;
  }
}

// The evaluator against a literal, text-rewriting version of the same rules:
// same results and the same dice drawn, over many generated codes.
std::string GeneratedCode(Random& random) {
  static const char* const kPieces[] = {
      "d",     "D",     "0",     "1",          "2",          "3",           "6",   "10", "100", "007",
      "32766", "32767", "46341", "2147483647", "2147483648", "99999999999", "+",   "-",  "+",   "-",
      "*",     "x",     "X",     "/",          "\\",         "d",           "d",   "d",  "2",   ".",
      "5",     ".5",    "E+",    "E",          "e",          " ",           "n/a",
  };
  constexpr int kCount = sizeof kPieces / sizeof kPieces[0];
  std::string code;
  const int pieces = static_cast<int>(random.Next() * 9);
  for (int i = 0; i < pieces; ++i)
    code += kPieces[static_cast<int>(random.Next() * kCount)];
  return code;
}

TEST(RollDiceCode, AgreesWithTheLiteralRules) {
  Random codes(11);
  for (int i = 0; i < 100000; ++i) {
    const std::string code = GeneratedCode(codes);
    Random fast(i), slow(i);
    const int32_t result = RollDiceCode(code, fast);
    const reference::Roll expected = reference::RollDiceCode(code, slow);
    ASSERT_EQ(result, expected.result) << '"' << code << '"';
    ASSERT_EQ(fast.Next(), slow.Next()) << '"' << code << "\" drew a different number of dice";
  }
}

TEST(RollDiceCode, AgreesWithTheLiteralRulesOnPlainNumbers) {
  Random numbers(12);
  for (int i = 0; i < 20000; ++i) {
    double value = (numbers.Next() - 0.5) * 10;
    for (int k = static_cast<int>(numbers.Next() * 24); k > 0; --k)
      value *= 10;
    for (const std::string& code : {CanonicalNumberText(value), CanonicalNumberText(RoundHalfEven(value)),
                                    CanonicalNumberText(RoundHalfEven(value) + 0.5)}) {
      Random fast(1), slow(1);
      ASSERT_EQ(RollDiceCode(code, fast), reference::RollDiceCode(code, slow).result) << code;
    }
  }
}

// Texts of digits, signs, points and exponents, canonical numbers or near
// them: every one up to six characters, and longer ones around the limits of
// 15 significant digits and of four zeros after the point.
TEST(RollDiceCode, AgreesWithTheLiteralRulesOnNumberTexts) {
  std::vector<std::string> codes{""};
  const std::string alphabet = "0159.-E";
  for (size_t begin = 0, length = 1; length <= 6; ++length) {
    const size_t end = codes.size();
    for (size_t i = begin; i < end; ++i)
      for (char c : alphabet)
        codes.push_back(codes[i] + c);
    begin = end;
  }
  Random digits(13);
  auto some_digits = [&](int most) {
    std::string text;
    for (int k = static_cast<int>(digits.Next() * (most + 1)); k > 0; --k)
      text += "0159"[static_cast<int>(digits.Next() * 4)];
    return text;
  };
  for (int i = 0; i < 100000; ++i)
    codes.push_back((digits.Next() < 0.5 ? "-" : "") + some_digits(11) + "." + some_digits(8));
  for (const std::string& code : codes) {
    Random fast(1), slow(1);
    ASSERT_EQ(RollDiceCode(code, fast), reference::RollDiceCode(code, slow).result) << '"' << code << '"';
  }
}

}  // namespace
}  // namespace korvath
