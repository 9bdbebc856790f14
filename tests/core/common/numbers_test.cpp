/*
 * Checks the number helpers. LeadingNumber reads as much of a text as forms a number and gives 0
 * when no number starts it. StrictNumber accepts one whole number with spaces around it, or
 * nothing. ReadTruth takes True and False words or numbers. The rounding helpers send halves to
 * the even neighbour and give no value outside the integer range. The text writers give the
 * shortest form, with no zero before the point.
 */
#include "core/common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvath {
namespace {

// Pairs a text with the value LeadingNumber must give for it.
struct LeadingCase {
  const char* text;
  double expected;
};

TEST(LeadingNumber, ReadsAsFarAsTheNumberGoes) {
  // Blanks anywhere are skipped, so "1 2" is 12 and " - 3" is -3. A d or D marks the exponent as e
  // does, and "&H" and "&O" read hex and octal ("&HFF" is 255). A digit outside the base or an
  // unknown prefix gives 0 ("&o8", "&X1"). An exponent mark without digits is dropped ("1e" is 1).
  // A second point or exponent mark ends the number ("6d2d3" is 600).
  const LeadingCase cases[] = {
      {"", 0},        {"n/a", 0},   {"12abc", 12},    {"1e3", 1000},   {"1d3", 1000},  {"1D3", 1000},
      {"1E-2", 0.01}, {"2.5", 2.5}, {".5", 0.5},      {"-.25", -0.25}, {"+7", 7},      {"-3", -3},
      {" - 3", -3},   {"1 2", 12},  {"\t4\n2", 42},   {"&HFF", 255},   {"&hff", 255},  {"&O17", 15},
      {"&o8", 0},     {"&X1", 0},   {"1e", 1},        {"1e+", 1},      {"3d", 3},      {"6d2", 600},
      {"6d2d3", 600}, {".", 0},     {"-", 0},         {"+-3", 0},      {"1.", 1},      {"007", 7},
      {"abc12", 0},   {"1,5", 1},   {"12 abc 3", 12}, {"-0", 0},       {"1.5.5", 1.5},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

// Found by fuzzing: an exponent's leading zeros do not count toward its length.
TEST(LeadingNumber, ExponentWithManyLeadingZeros) {
  // "1e000000000002" is 1 times 10 to the 2, so 100; blanks inside the exponent are skipped too,
  // so "2E 0 ... 0 3" is 2 times 10 to the 3, 2000.
  const LeadingCase cases[] = {
      {"1e000000000002", 100}, {"3d-0000000000001", 0.3}, {"2E 0 0 0 0 0 0 0 0 0 0 3", 2000}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

// 1e999 overflows a double to infinity, which no int32 holds; 1e-999 underflows to 0.
TEST(LeadingNumber, HugeExponentIsInfiniteAndRefusedByRounding) {
  double v = LeadingNumber("1e999");
  EXPECT_TRUE(std::isinf(v));
  EXPECT_FALSE(RoundToInt32(v).has_value());
  EXPECT_EQ(LeadingNumber("1e-999"), 0);
}

TEST(LeadingNumber, LongTextsStayExact) {
  // Ten thousand leading zeros and a hundred thousand leading blanks must not change or lose the
  // value.
  std::string zeros(10000, '0');
  EXPECT_EQ(LeadingNumber(zeros + "1"), 1);
  EXPECT_EQ(LeadingNumber(std::string(100000, ' ') + "5x"), 5);
}

TEST(StrictNumber, AcceptsOnlyOneNumberWithBlanksAround) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // Only spaces may surround the number: a tab before or after refuses it, as does any other text
  // after it; "1d6" is an exponent form, 1e6, not a dice code.
  const Case cases[] = {
      {"3", 3},      {" 3 ", 3},    {"-2", -2},   {"+2", 2},   {"2.5", 2.5}, {".5", .5},    {"1e3", 1000},
      {"1d3", 1000}, {"&HFF", 255}, {"&O17", 15}, {"", {}},    {"   ", {}},  {"12abc", {}}, {"1 2", {}},
      {" - 3", {}},  {"n/a", {}},   {".", {}},    {"-", {}},   {"&H", {}},   {"&HFG", {}},  {"1e", {}},
      {"\t3", {}},   {"3\t", {}},   {"1d6", 1e6}, {"--3", {}},
  };
  // Presence is compared first; the values are compared only when both sides have one.
  for (const auto& c : cases) {
    auto got = StrictNumber(c.text);
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (got && c.expected) {
      EXPECT_DOUBLE_EQ(*got, *c.expected) << '"' << c.text << '"';
    }
  }
}

// The words match in any case once spaces are trimmed; any nonzero number is true, so "-1" and
// "0.5" both are; other words and the empty text give no value.
TEST(ReadTruth, WordsInAnyCaseOrNumbers) {
  EXPECT_EQ(ReadTruth("True"), true);
  EXPECT_EQ(ReadTruth("tRUE"), true);
  EXPECT_EQ(ReadTruth("FALSE"), false);
  EXPECT_EQ(ReadTruth(" false "), false);
  EXPECT_EQ(ReadTruth("0"), false);
  EXPECT_EQ(ReadTruth("-1"), true);
  EXPECT_EQ(ReadTruth("0.5"), true);
  EXPECT_EQ(ReadTruth("yes"), std::nullopt);
  EXPECT_EQ(ReadTruth(""), std::nullopt);
  EXPECT_EQ(ReadTruth("Truee"), std::nullopt);
}

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; anything else
// rounds to the nearer integer, so 2.4999999 gives 2.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, double> cases[] = {{2.5, 2},  {3.5, 4},       {-1.5, -2}, {0.5, 0},
                                             {-0.5, 0}, {1.4, 1},       {1.6, 2},   {-2.5, -2},
                                             {7, 7},    {2.4999999, 2}, {-3.5, -4}};
  for (auto [in, out] : cases)
    EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Rounding, IntegerRangesFail) {
  EXPECT_EQ(RoundToInt16(32767.4), 32767);
  // The result is checked after rounding: 32767.5 rounds to 32768, one past the int16 range, while
  // -32768.5 rounds to the even -32768, which fits.
  EXPECT_EQ(RoundToInt16(32767.5), std::nullopt);  // 32768
  EXPECT_EQ(RoundToInt16(-32768.5), -32768);       // to even: -32768
  EXPECT_EQ(RoundToInt16(-32769), std::nullopt);
  EXPECT_EQ(RoundToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);
  // Written as a difference because 2147483648 on its own is not an int literal.
  EXPECT_EQ(RoundToInt32(-2147483648.0), -2147483647 - 1);
  EXPECT_EQ(RoundToInt32(-2147483649.0), std::nullopt);
  EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::infinity()), std::nullopt);
}

// At most 15 significant digits are written: 1/3 gives fifteen threes, and 2/3 rounds its last
// digit up to 7. 123456789012345 has fifteen digits and stays plain, while 1e15 needs sixteen and
// turns to E+15. Small values such as 0.001 stay plain, but 1e-7 goes to E-07, with a signed
// exponent of at least two digits.
TEST(CanonicalNumberText, PlainShortestForm) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {12, "12"},
      {-4, "-4"},
      {2.5, "2.5"},
      {0.5, ".5"},
      {-0.25, "-.25"},
      {1.5, "1.5"},
      {100, "100"},
      {-0.0, "0"},
      {0.1, ".1"},
      {123456789012345, "123456789012345"},
      {0.001, ".001"},
      {1e20, "1E+20"},
      {1e-7, "1E-07"},
      {1.0 / 3, ".333333333333333"},
      {2.0 / 3, ".666666666666667"},
      {1e15, "1E+15"},
  };
  for (auto [value, text] : cases)
    EXPECT_EQ(CanonicalNumberText(value), text) << value;
}

// LeadingBlankText puts a blank where the minus sign would be for 0 and positive numbers.
// LeadingIntText gives "2" for "2.5", and "0" both for a text with no number and for 1e99, which
// is outside the integer range.
TEST(NumberTexts, DecimalAndLeadingBlankForms) {
  EXPECT_EQ(DecimalText(-3), "-3");
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(LeadingBlankText(3), " 3");
  EXPECT_EQ(LeadingBlankText(0), " 0");
  EXPECT_EQ(LeadingBlankText(-2), "-2");
  EXPECT_EQ(LeadingIntText("2.5"), "2");
  EXPECT_EQ(LeadingIntText("n/a"), "0");
  EXPECT_EQ(LeadingIntText("1e99"), "0");
}

}  // namespace
}  // namespace korvath
