#include "core/dice/dice_odds.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/common/random.h"
#include "core/dice/dice.h"
#include "core/dice/probability_text.h"
#include "dice_reference.h"
#include "odds_reference.h"

namespace korvath {
namespace {

// The exact distribution of a code by running RollDiceCode on every sequence of
// `draws` draws r = (j + 0.5) / faces, j = 0 .. faces - 1. When `faces` is a
// common multiple of every die's sides, each face of each die comes up equally
// often, so the tally is the exact distribution. Draws that the code does not
// use (after a failure) only repeat results evenly.
std::map<int32_t, double> Enumerate(const std::string& code, int draws, int64_t faces) {
  int64_t sequences = 1;
  for (int i = 0; i < draws; ++i)
    sequences *= faces;
  std::map<int32_t, int64_t> tally;
  std::vector<int64_t> digits(static_cast<size_t>(draws), 0);
  Random random(1);
  for (int64_t s = 0; s < sequences; ++s) {
    int64_t rest = s;
    for (int i = 0; i < draws; ++i) {
      random.Script({(static_cast<double>(rest % faces) + 0.5) / static_cast<double>(faces)});
      rest /= faces;
    }
    ++tally[RollDiceCode(code, random)];
    while (!random.ScriptDone())
      random.Next();
  }
  std::map<int32_t, double> exact;
  for (const auto& [result, count] : tally)
    exact[result] = static_cast<double>(count) / static_cast<double>(sequences);
  return exact;
}

// The most dice the code can draw, by the literal reference evaluator.
int DrawsOf(const std::string& code) {
  Random random(7);
  return static_cast<int>(reference::RollDiceCode(code, random).draws);
}

// Checks the odds of `code` against the enumeration, and the cumulative columns
// and statistics against the listed probabilities.
void ExpectMatchesEnumeration(const std::string& code, int64_t faces) {
  SCOPED_TRACE("code \"" + code + "\"");
  const std::map<int32_t, double> exact = Enumerate(code, DrawsOf(code), faces);
  const DiceOdds odds = ComputeDiceOdds(code);
  ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
  ASSERT_EQ(odds.outcomes.size(), exact.size());
  double below = 0, mean = 0;
  auto it = exact.begin();
  for (const DiceOutcome& outcome : odds.outcomes) {
    EXPECT_EQ(outcome.result, it->first);
    EXPECT_NEAR(outcome.equal, it->second, 1e-12) << outcome.result;
    EXPECT_NEAR(outcome.atMost, below + it->second, 1e-12) << outcome.result;
    EXPECT_NEAR(outcome.atLeast, 1 - below, 1e-12) << outcome.result;
    below += it->second;
    mean += it->first * it->second;
    ++it;
  }
  double variance = 0;
  for (const auto& [result, p] : exact)
    variance += p * (result - mean) * (result - mean);
  EXPECT_NEAR(odds.mean, mean, 1e-9 * std::max(1.0, std::abs(mean)));
  EXPECT_NEAR(odds.standardDeviation, std::sqrt(variance), 1e-9 * std::max(1.0, std::sqrt(variance)));
  EXPECT_EQ(odds.range.least, exact.begin()->first);
  EXPECT_EQ(odds.range.greatest, exact.rbegin()->first);
  EXPECT_LT(odds.errorBound, 1e-14);
  // The quick range never contradicts the odds.
  const DiceResultRange range = DiceCodeRange(code);
  if (range.least) {
    EXPECT_EQ(*range.least, exact.begin()->first);
  }
  if (range.greatest) {
    EXPECT_EQ(*range.greatest, exact.rbegin()->first);
  }
}

TEST(ComputeDiceOdds, SmallCodesMatchEveryDrawSequence) {
  struct Case {
    std::string code;
    int64_t faces;  // a common multiple of the sides
  } cases[] = {
      {"3d6", 6},
      {"2d6*10+5", 6},
      {"d6*d6", 6},
      {"2d6/2", 6},
      {"10/4*d3", 3},
      {"3+-2", 1},
      {"d0", 1},
      {"-1d4", 4},
      {"1d6d1", 60},           // one die of 60 sides
      {"3d6 + 2", 1},          // cannot be read: 0
      {"d3*1073741824", 3},    // 2 and 3 pass 2147483647: the term fails
      {"5+2d6*357913942", 6},  // fails for totals of 6 and more
      {"2147483647+d2", 2},    // a sum past the range gives 0
      {"-2147483647-d2", 2},   // -2147483648 is in the range, -2147483649 not
      {"d6*5/4", 6},           // quotients rounded half to even
      {"2d3*d4-d6\\3", 12},    // product and quotient of dice, in one code
      {"d6/d3x2", 6},
      {"d6+1d6/0", 6},         // division by zero fails its term only
      {"40000d6+d4", 4},       // too many dice: that term fails, draws nothing
      {"d6+d99999999999", 6},  // sides past the range
      {"0*d6+*d6+d6*", 6},     // zero, an empty first factor, times nothing
      {"D6X2+3d+d", 6},
      {"d6d+1dd6", 6},  // "6d" is 6 sides, "d6" after the "d" no sides
      {"", 1},
      {"n/a", 1},
      {"2.5", 1},
      {"-2147483648", 1},
      {std::string(32767, '1'), 1},  // too long
  };
  for (const Case& c : cases)
    ExpectMatchesEnumeration(c.code, c.faces);
}

// Products and quotients whose values lie on both sides of 0: every result
// with its exact chance (ways out of `ways`), in increasing order, and the
// cumulative columns, least, greatest and mean that follow from them.
TEST(ComputeDiceOdds, ProductsAcrossZeroGiveTheExactRows) {
  struct Case {
    const char* code;
    int64_t ways;
    std::vector<std::pair<int32_t, int64_t>> rows;  // result, ways
    const char* mean;
    bool canFail = false;  // a division by a value that can be 0
  } cases[] = {
      {"1d6+1d2*(1d3-2)",
       36,
       {{-1, 1}, {0, 2}, {1, 4}, {2, 5}, {3, 6}, {4, 6}, {5, 5}, {6, 4}, {7, 2}, {8, 1}},
       "3.5"},
      {"(1d3-2)*1d2+1d6",
       36,
       {{-1, 1}, {0, 2}, {1, 4}, {2, 5}, {3, 6}, {4, 6}, {5, 5}, {6, 4}, {7, 2}, {8, 1}},
       "3.5"},
      {"1d6-(1d2*(1d3-2))",
       36,
       {{-1, 1}, {0, 2}, {1, 4}, {2, 5}, {3, 6}, {4, 6}, {5, 5}, {6, 4}, {7, 2}, {8, 1}},
       "3.5"},
      {"1d2-(2d4\\(1d3-2))",
       96,
       {{-7, 1},
        {-6, 3},
        {-5, 5},
        {-4, 7},
        {-3, 7},
        {-2, 5},
        {-1, 3},
        {0, 1},
        {1, 16},
        {2, 16},
        {3, 1},
        {4, 3},
        {5, 5},
        {6, 7},
        {7, 7},
        {8, 5},
        {9, 3},
        {10, 1}},
       "1.5",
       true},
      {"(1d3-2)\\(1d3-2)+d2", 18, {{0, 2}, {1, 7}, {2, 7}, {3, 2}}, "1.5", true},
      {"(2d6-7)x(2d6-7)",
       648,
       {{-25, 1}, {-20, 4}, {-16, 4}, {-15, 6}, {-12, 12}, {-10, 8}, {-9, 9}, {-8, 16}, {-6, 24}, {-5, 10},
        {-4, 36}, {-3, 30}, {-2, 40}, {-1, 25}, {0, 198},  {1, 25},  {2, 40}, {3, 30},  {4, 36},  {5, 10},
        {6, 24},  {8, 16},  {9, 9},   {10, 8},  {12, 12},  {15, 6},  {16, 4}, {20, 4},  {25, 1}},
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const DiceOdds odds = ComputeDiceOdds(c.code);
    ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
    ASSERT_EQ(odds.outcomes.size(), c.rows.size());
    EXPECT_EQ(odds.failure.has_value(), c.canFail);
    if (c.canFail) {
      EXPECT_EQ(odds.failure->reason, DiceFailure::kDivisionByZero);
    }
    int64_t below = 0;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const DiceOutcome& o = odds.outcomes[i];
      const auto [result, ways] = c.rows[i];
      const double w = static_cast<double>(c.ways);
      EXPECT_EQ(o.result, result);
      EXPECT_NEAR(o.equal, static_cast<double>(ways) / w, 1e-15) << result;
      EXPECT_NEAR(o.atLeast, static_cast<double>(c.ways - below) / w, 1e-15) << result;
      below += ways;
      EXPECT_NEAR(o.atMost, static_cast<double>(below) / w, 1e-15) << result;
    }
    EXPECT_EQ(odds.range.least, c.rows.front().first);
    EXPECT_EQ(odds.range.greatest, c.rows.back().first);
    EXPECT_EQ(FigureText(odds.mean, odds.meanError, 15), c.mean);
  }
}

// Many small codes made of the notation's pieces, odd ones included, each
// against its enumeration.
TEST(ComputeDiceOdds, RandomSmallCodesMatchEveryDrawSequence) {
  std::mt19937 gen(20240611);
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  const int sides[] = {0, 1, 2, 3, 4, 6};
  const char* ops[] = {"*", "x", "/", "\\", "X", "*"};
  const char* signs[] = {"+", "-", "+", "-", "++", "+-"};
  for (int round = 0; round < 300; ++round) {
    std::string code;
    int64_t faces = 1;
    int dice = 0;
    if (pick(4) == 0) code += "-";
    for (int term = 0, terms = 1 + pick(3); term < terms; ++term) {
      if (term > 0) code += signs[pick(6)];
      for (int factor = 0, factors = 1 + pick(3); factor < factors; ++factor) {
        if (factor > 0) code += ops[pick(6)];
        if (pick(2) == 0 && dice < 4) {
          const int count = pick(4) == 0 ? 1 + pick(2) : 1;
          const int s = sides[pick(6)];
          code += (pick(2) == 0 && count == 1 ? "" : std::to_string(count)) + "d" +
                  (s == 0 ? "" : std::to_string(s));
          dice += count;
          faces = std::lcm(faces, std::max(s, 1));
        } else {
          const int kind = pick(10);
          code += kind == 0 ? "" : kind == 1 ? "1073741824" : std::to_string(pick(13));
        }
      }
    }
    if (dice > 4) continue;
    ExpectMatchesEnumeration(code, faces);
  }
}

// Random codes of the whole notation (signs, products and quotients across
// 0, parentheses, every rule) against an independent brute-force reference:
// the results, each chance within its bound, only right digits printed, the
// mean and deviation, whether a term can fail; and every roll is a result.
TEST(ComputeDiceOdds, RandomCodesOfTheWholeNotationMatchTheReference) {
  reference::CodeGenerator generator(20261213);
  Random random(5);
  int checked = 0;
  for (int round = 0; round < 400; ++round) {
    const std::string code = generator.Code();
    SCOPED_TRACE("code \"" + code + "\"");
    ASSERT_TRUE(IsReadableDiceCode(code));
    const std::optional<reference::Odds> ref = reference::OddsReader(code).Read();
    ASSERT_TRUE(ref);
    const DiceOdds odds = ComputeDiceOdds(code);
    EXPECT_EQ(reference::Mismatch(code, *ref, odds), "");
    for (int roll = 0; roll < 5; ++roll) {
      const int32_t result = RollDiceCode(code, random);
      EXPECT_TRUE(ref->p.count(result)) << result;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 400);
}

// Codes the odds fuzzer found, against the reference: values far from the
// mean on both sides that nearly cancel (the mean is 8208/1296 exactly).
TEST(ComputeDiceOdds, CodesTheFuzzerFoundMatchTheReference) {
  for (const char* code : {"1073741824*(1d6-1d6)-2d6>=5+7", "1073741824*(1d6-1d6)"}) {
    SCOPED_TRACE(code);
    const std::optional<reference::Odds> ref = reference::OddsReader(code).Read();
    ASSERT_TRUE(ref);
    EXPECT_EQ(reference::Mismatch(code, *ref, ComputeDiceOdds(code)), "");
  }
  const DiceOdds odds = ComputeDiceOdds("1073741824*(1d6-1d6)-2d6>=5+7");
  EXPECT_EQ(FigureText(odds.mean, odds.meanError, 15).substr(0, 14), "6.333333333333");
}

// Sums of n dice of s sides: mean n (s + 1) / 2, variance n (s^2 - 1) / 12.
TEST(ComputeDiceOdds, LargeCodesHaveTheClosedFormMeanAndDeviation) {
  struct Case {
    int64_t count, sides;
  } cases[] = {{1000, 6}, {32766, 6}, {1000, 100}, {300, 6}, {10000, 20}, {32766, 2}};
  for (const Case& c : cases) {
    const std::string code = std::to_string(c.count) + "d" + std::to_string(c.sides);
    SCOPED_TRACE(code);
    const DiceOdds odds = ComputeDiceOdds(code);
    ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
    ASSERT_EQ(odds.outcomes.size(), static_cast<size_t>(c.count * (c.sides - 1) + 1));
    EXPECT_EQ(odds.outcomes.front().result, c.count);
    EXPECT_EQ(odds.outcomes.back().result, c.count * c.sides);
    double sum = 0;
    for (const DiceOutcome& o : odds.outcomes) {
      EXPECT_GE(o.equal, 0);
      sum += o.equal;
    }
    EXPECT_NEAR(sum, 1, 1e-9);
    EXPECT_NEAR(odds.outcomes.front().atLeast, 1, 1e-9);
    EXPECT_NEAR(odds.outcomes.back().atMost, 1, 1e-9);
    const double n = static_cast<double>(c.count), s = static_cast<double>(c.sides);
    const double mean = n * (s + 1) / 2, deviation = std::sqrt(n * (s * s - 1) / 12);
    EXPECT_NEAR(odds.mean, mean, 1e-9 * mean);
    EXPECT_NEAR(odds.standardDeviation, deviation, 1e-9 * deviation);
    EXPECT_LT(odds.errorBound, 1e-12);
  }
}

// The totals of many dice computed apart, in long double with exact window
// sums of whole-number counts scaled die by die: the FFT path's values must be
// within 1e-12 of them (and within their own error bound).
TEST(ComputeDiceOdds, ManyDiceAgreeWithAnIndependentSum) {
  struct Case {
    int count, sides;
  } cases[] = {{300, 6}, {1000, 6}, {500, 100}, {2000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + "d" + std::to_string(c.sides));
    std::vector<long double> p(1, 1.0L);
    for (int die = 0; die < c.count; ++die) {
      std::vector<long double> next(p.size() + static_cast<size_t>(c.sides) - 1, 0.0L);
      long double window = 0;
      for (size_t t = 0; t < next.size(); ++t) {
        if (t < p.size()) window += p[t];
        if (t >= static_cast<size_t>(c.sides)) window -= p[t - static_cast<size_t>(c.sides)];
        next[t] = std::max(0.0L, window) / c.sides;
      }
      p.swap(next);
    }
    const DiceOdds odds = ComputeDiceOdds(std::to_string(c.count) + "d" + std::to_string(c.sides));
    ASSERT_EQ(odds.outcomes.size(), p.size());
    double worst = 0;
    for (size_t t = 0; t < p.size(); ++t)
      worst = std::max(worst, static_cast<double>(std::abs(odds.outcomes[t].equal - p[t])));
    EXPECT_LT(worst, 1e-12);
    EXPECT_LE(worst, odds.errorBound + 1e-15);
  }
}

TEST(ComputeDiceOdds, SumsOfLargeTermsWithGapsListOnlyTheResultsThatOccur) {
  // Only multiples of 4 plus 3 times 3, and each step of 2 between; the
  // FFT convolution must not invent the values in the gaps.
  const DiceOdds odds = ComputeDiceOdds("1000d6*4+600d6*2+3");
  ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
  for (const DiceOutcome& o : odds.outcomes)
    ASSERT_EQ((o.result - 3) % 2, 0) << o.result;
  EXPECT_EQ(odds.outcomes.front().result, 4000 + 1200 + 3);
  EXPECT_EQ(odds.outcomes.back().result, 24000 + 7200 + 3);
  EXPECT_EQ(odds.outcomes.size(), static_cast<size_t>((31203 - 5203) / 2 + 1));
  EXPECT_NEAR(odds.mean, 1000 * 3.5 * 4 + 600 * 3.5 * 2 + 3, 1e-9 * 21000);

  // A sum with a true gap inside its span: 0 or 1000, plus 3 to 18, plus
  // -400 to 400.
  const DiceOdds gappy = ComputeDiceOdds("d2*1000-1000+3d6+400d2-400d2");
  ASSERT_EQ(gappy.status, DiceOddsStatus::kExact);
  double total = 0;
  for (const DiceOutcome& o : gappy.outcomes) {
    total += o.equal;
    EXPECT_TRUE((o.result >= -397 && o.result <= 418) || (o.result >= 603 && o.result <= 1418)) << o.result;
  }
  EXPECT_EQ(gappy.outcomes.size(), 2u * 816);
  EXPECT_NEAR(total, 1, 1e-12);
}

// Every total brought to one result: that result has probability 1 exactly,
// however many values of an FFT were added up into it.
TEST(ComputeDiceOdds, ASingleResultIsCertain) {
  for (const char* code : {"3626d6x", "32766d6*0", "1000d100/1000000", "-1000d6*1000000000+7"}) {
    SCOPED_TRACE(code);
    const DiceOdds odds = ComputeDiceOdds(code);
    ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
    ASSERT_EQ(odds.outcomes.size(), 1u);
    EXPECT_EQ(odds.outcomes[0].equal, 1);
    EXPECT_LT(odds.errorBound, 1e-15);
  }
}

TEST(ComputeDiceOdds, TooManyOutcomesGivesTheRangeWhereKnown) {
  const auto none = std::optional<int32_t>();
  struct Case {
    std::string code;
    std::optional<int32_t> least, greatest;
  } cases[] = {
      {"32766d100", 32766, 3276600},
      {"d2147483647", 1, 2147483647},
      {"3+d2147483647", none, none},  // sums past the range give 0, below the least sum
      {"1000d6*1000d6", 1000000, 36000000},
      {"2d2000000000", 0, 2147483647},  // totals past the range fail the term
      {"d10000000*1000", 0, none},      // products past the range fail, which ones stay below is not known
      {"100d6*100d6*100d6", 1000000, 216000000},
      {"-d2147483647-d2147483647", none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const DiceOdds odds = ComputeDiceOdds(c.code);
    EXPECT_EQ(odds.status, DiceOddsStatus::kTooManyOutcomes);
    EXPECT_TRUE(odds.outcomes.empty());
    EXPECT_EQ(odds.range.least, c.least);
    EXPECT_EQ(odds.range.greatest, c.greatest);
  }
}

TEST(ComputeDiceOdds, WorkIsBoundedEvenWhenTheOutcomesAreFew) {
  // Hundreds of different terms, each a product of two uncertain factors
  // brought down to 0: one outcome, but the products together pass the work
  // limit.
  std::string code;
  for (int n = 0; n < 400; ++n)
    code += "+100d6*100d6/" + std::to_string(1000000000 + n);
  ASSERT_LE(code.size(), kMaxDiceCodeLength);
  const DiceOdds odds = ComputeDiceOdds(code);
  EXPECT_EQ(odds.status, DiceOddsStatus::kTooManyOutcomes);
  EXPECT_EQ(odds.range.least, 0);
  EXPECT_EQ(odds.range.greatest, 0);

  // A failure before a huge factor makes the term 0 whatever it holds.
  const DiceOdds zero = ComputeDiceOdds("0*d2147483647*d2147483647+d2");
  ASSERT_EQ(zero.status, DiceOddsStatus::kExact);
  ASSERT_EQ(zero.outcomes.size(), 2u);
  EXPECT_EQ(zero.outcomes[0].result, 1);

  // Many equal terms: one computation each, a balanced tree of sums.
  std::string many;
  for (int i = 0; i < 10000; ++i)
    many += "+d6";
  const DiceOdds sum = ComputeDiceOdds(many);
  ASSERT_EQ(sum.status, DiceOddsStatus::kExact);
  EXPECT_EQ(sum.outcomes.size(), 50001u);
  EXPECT_NEAR(sum.mean, 35000, 1e-9 * 35000);
}

// The memory one code takes stays within its bound, however many terms it
// subtracts: each code runs in a child process, which reports its peak.
TEST(ComputeDiceOdds, MemoryStaysBoundedForAnyCode) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory and quarantine count in the peak";
#endif
  auto joined = [](const std::string& separator, int terms, auto term) {
    std::string code;
    for (int n = 0; n < terms; ++n)
      code += (n == 0 ? "" : separator) + term(n);
    return code;
  };
  const std::string cases[] = {
      joined("-", 900, [](int) { return std::string("32766d6"); }),
      joined("+", 900, [](int) { return std::string("32766d6"); }),
      joined("-", 900, [](int n) { return std::to_string(32766 - n) + "d6"; }),
  };
  for (const std::string& code : cases) {
    SCOPED_TRACE(code.substr(0, 20));
    ASSERT_LE(code.size(), kMaxDiceCodeLength);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      const DiceOdds odds = ComputeDiceOdds(code);
      struct rusage usage {};
      ::getrusage(RUSAGE_SELF, &usage);
      const long reply[2] = {static_cast<long>(odds.status), usage.ru_maxrss};
      ::_exit(::write(pipeFds[1], reply, sizeof reply) == sizeof reply ? 0 : 1);
    }
    ::close(pipeFds[1]);
    long reply[2] = {-1, -1};
    const ssize_t got = ::read(pipeFds[0], reply, sizeof reply);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof reply));
    EXPECT_EQ(reply[0], static_cast<long>(DiceOddsStatus::kTooManyOutcomes));
    // The distributions' bound and the scratch arrays of one step, in KiB.
    const long boundKib = static_cast<long>(kMaxOddsKept * 16 / 1024) + 160 * 1024;
    EXPECT_LT(reply[1], boundKib);
  }
}

}  // namespace
}  // namespace korvath
