// The digits printed for a probability and its error bound, and for the odds
// of 1000d6 against its exact chances.
#include "core/dice/probability_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/dice/dice_odds.h"

namespace korvath {
namespace {

TEST(ProbabilityText, PrintsTheDigitsTheBoundLeavesRight) {
  struct Case {
    double p, error;
    int digits;
    const char* text;
  } cases[] = {
      {0.125, 0, 15, "0.125"},
      {1.0 / 216, 1e-18, 15, "0.00462962962962963"},
      {1.0 / 216, 1e-18, 10, "0.00462962963"},
      {0.12345678901234, 1e-9, 15, "0.12345679"},
      {0.12345678901234, 1e-9, 5, "0.12346"},
      // Both ends round to 0.125 at three digits but not at two: three.
      {0.125, 1e-4, 15, "0.125"},
      // Across a power of ten, both ends round to 0.1.
      {0.1, 1e-6, 15, "0.1"},
      {0.0999995, 1e-6, 15, "0.1"},
      {1.788981754829e-14, 1e-20, 15, "1.78898e-14"},
      {1, 1e-13, 15, "1"},
      // Not one digit certain: a bound, rounded up to two digits.
      {3.14e-17, 2e-17, 15, "< 5.2e-17"},
      {0, 7.31e-301, 15, "< 7.4e-301"},
      {0, 0, 15, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProbabilityText(c.p, c.error, c.digits), c.text)
        << c.p << " +- " << c.error << ", " << c.digits << " digits";
  // A figure worked out in a few exact steps is a few units of rounding from
  // the truth: its 15th digit is not printed when it is not certain (7/81
  // is 0.0864197530864197530..., the double 0.08641975308641974...).
  EXPECT_EQ(ProbabilityText(7.0 / 81, 4 * 0x1p-52 * (7.0 / 81), 15), "0.08641975308642");
  // A figure that is not a number says so, and never hangs the text.
  EXPECT_EQ(ProbabilityText(std::numeric_limits<double>::quiet_NaN(), 0, 15), "unknown");
  EXPECT_EQ(ProbabilityText(0.5, std::numeric_limits<double>::infinity(), 15), "unknown");
  EXPECT_EQ(FigureText(3, std::numeric_limits<double>::infinity(), 15), "unknown");
  EXPECT_EQ(BoundText(7.3849e-14), "7.4e-14");
  EXPECT_EQ(BoundText(1.23e-17), "1.3e-17");
  EXPECT_EQ(BoundText(0), "0");
}

// A mean or a deviation, of either sign: the digits its error leaves right;
// where not even the sign is certain, how far from 0 it may be.
TEST(ProbabilityText, FiguresOfEitherSign) {
  struct Case {
    double value, error;
    int digits;
    const char* text;
  } cases[] = {
      {3.5, 0, 15, "3.5"},
      {0, 0, 15, "0"},
      {-2.5, 1e-12, 15, "-2.5"},
      {-1.0 / 3, 1e-13, 15, "-0.333333333333"},
      {17.078251276599330, 3e-12, 10, "17.07825128"},
      {1.040834086e-16, 8.2e-16, 15, "0 \u00b1 9.3e-16"},
      {-4e-13, 1e-14, 15, "-4e-13"},
      {3e-13, 2e-13, 15, "0 \u00b1 5.1e-13"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FigureText(c.value, c.error, c.digits), c.text) << c.value << " +- " << c.error;
}

// A decimal as its significant digits and the exponent of the first.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal DecimalOf(const std::string& text) {
  Decimal d;
  const size_t e = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, e);
  int point = static_cast<int>(mantissa.find('.'));
  if (point < 0) point = static_cast<int>(mantissa.size());
  for (char c : mantissa)
    if (c >= '0' && c <= '9') d.digits += c;
  const size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return {"0", 0};
  d.exponent = point - 1 - static_cast<int>(first);
  d.digits = d.digits.substr(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (e != std::string::npos) d.exponent += std::stoi(text.substr(e + 1));
  return d;
}

// `exact` rounded to `count` significant digits, trailing zeros dropped.
// The fixture's 25 digits decide every rounding these tests meet.
Decimal Rounded(Decimal exact, size_t count) {
  exact.digits.resize(std::max(exact.digits.size(), count + 1), '0');
  std::string kept = exact.digits.substr(0, count);
  if (exact.digits[count] >= '5') {
    int i = static_cast<int>(count) - 1;
    for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i)
      kept[static_cast<size_t>(i)] = '0';
    if (i < 0)
      kept = "1" + kept, ++exact.exponent;
    else
      ++kept[static_cast<size_t>(i)];
  }
  kept.erase(kept.find_last_not_of('0') + 1);
  return {kept.substr(0, count), exact.exponent};
}

long double ValueOf(const std::string& text) {
  long double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Each figure of the odds of 1000d6 has only right digits: the exact chance
// rounded to them (at least eight where the chance is at least 1e-300), or
// says "< x" with x above the exact chance, which is then below 1e-300. Before
// the tilted transforms, 2,942 of these results printed 0 and P(>=) at 3894
// printed 1.78e-14 for 1.378e-13.
// A counted chance written from its fraction: the exact value rounded, where
// the nearest double would print another last digit.
TEST(ProbabilityText, FractionsAreWrittenExactly) {
  struct Case {
    double count, ways;
    int digits;
    const char* text;
  };
  for (const Case& c : {
           Case{212, 216, 15, "0.981481481481481"},  // the double prints ...482
           Case{1, 216, 15, "0.00462962962962963"},
           Case{21, 1296, 15, "0.0162037037037037"},
           Case{35, 36, 15, "0.972222222222222"},
           Case{2, 3, 15, "0.666666666666667"},
           Case{3, 8, 15, "0.375"},
           Case{1, 1, 15, "1"},
           Case{0, 36, 15, "0"},
           Case{1, 10000, 15, "0.0001"},
           Case{1, 100000, 15, "1e-05"},
           Case{1, 9007199254740992.0, 15, "1.11022302462516e-16"},
           Case{9007199254740991.0, 9007199254740992.0, 15, "1"},  // 0.99999999999999989 rounds up
           Case{5, 1000, 1, "0.005"},
           Case{25, 1000, 1, "0.02"},  // a half goes to the even digit
           Case{35, 1000, 1, "0.04"},
       }) {
    char text[kProbabilityTextSize];
    EXPECT_EQ(std::string(text, FractionDigits(text, c.count, c.ways, c.digits)), c.text)
        << c.count << " / " << c.ways;
  }
}

TEST(ProbabilityText, TheOddsOf1000d6HaveOnlyRightDigits) {
  const DiceOdds odds = ComputeDiceOdds("1000d6");
  ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
  ASSERT_EQ(odds.outcomes.size(), 5001u);
  std::ifstream file(std::string(KORVATH_FIXTURES_DIR) + "/odds-1000d6-exact/exact.tsv");
  ASSERT_TRUE(file) << "fixture missing";
  std::string line;
  int checked = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int result = 0;
    std::string exact[3];
    fields >> result >> exact[0] >> exact[1] >> exact[2];
    const DiceOutcome& o = odds.outcomes[static_cast<size_t>(result - 1000)];
    ASSERT_EQ(o.result, result);
    const double values[3] = {o.equal, o.atLeast, o.atMost};
    const double errors[3] = {o.equalError, o.atLeastError, o.atMostError};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("result " + std::to_string(result) + " column " + std::to_string(i) + ", exact " +
                   exact[i]);
      const std::string text = ProbabilityText(values[i], errors[i], 15);
      const long double chance = ValueOf(exact[i]);
      if (text[0] == '<') {
        EXPECT_LT(chance, ValueOf(text.substr(2))) << text;
        EXPECT_LT(chance, 1e-300L) << text;
      } else {
        const Decimal shown = DecimalOf(text);
        ASSERT_NE(shown.digits, "0") << "a result that occurs printed as 0";
        const Decimal right = Rounded(DecimalOf(exact[i]), shown.digits.size());
        EXPECT_EQ(shown.digits, right.digits) << text;
        EXPECT_EQ(shown.exponent, right.exponent) << text;
        if (chance >= 1e-300L && chance < 0.99L) {
          EXPECT_GE(shown.digits.size(), 8u) << text;
        }
      }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 75 * 3);
}

}  // namespace
}  // namespace korvath
