// The odds of one code against another: P(A > B), P(A = B), P(A < B) and the
// distribution of A - B, checked against the brute-force reference.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/dice/dice_odds.h"
#include "core/dice/probability_text.h"
#include "odds_reference.h"

namespace korvath {
namespace {

// The reference's odds of `first` - `second`, and the three chances.
struct ReferenceContest {
  reference::Odds difference;
  long double greater = 0, equal = 0, less = 0;
};

ReferenceContest ContestOf(const reference::Odds& a, const reference::Odds& b) {
  ReferenceContest contest;
  std::map<int64_t, reference::ExactSum> sums;
  reference::ExactSum greater, equal, less;
  for (const auto& [x, px] : a.p)
    for (const auto& [y, py] : b.p) {
      const long double p = px * py;
      sums[x - y] += p;
      (x > y ? greater : x == y ? equal : less) += p;
    }
  for (auto& [value, sum] : sums)
    contest.difference.p[value] = sum.Value();
  contest.difference.canFail = a.canFail || b.canFail;
  contest.greater = greater.Value();
  contest.equal = equal.Value();
  contest.less = less.Value();
  return contest;
}

// What the contest's figures get wrong, or "" when nothing.
std::string Mismatch(const std::string& label, const ReferenceContest& ref, const DiceContest& contest) {
  const std::string difference = reference::Mismatch(label, ref.difference, contest.difference);
  if (!difference.empty()) return "A - B: " + difference;
  struct Figure {
    const char* name;
    double value, error;
    long double exact;
  } figures[] = {{"P(A > B)", contest.greater, contest.greaterError, ref.greater},
                 {"P(A = B)", contest.equal, contest.equalError, ref.equal},
                 {"P(A < B)", contest.less, contest.lessError, ref.less}};
  for (const Figure& f : figures) {
    if (std::fabs(static_cast<long double>(f.value) - f.exact) > f.error + 1e-17L * f.exact + 1e-300L)
      return std::string(f.name) + " " + reference::Digits(f.value) + " is " + reference::Digits(f.exact);
    const std::string text = ProbabilityText(f.value, f.error, 15);
    if (!reference::TellsTheTruth(text, f.exact)) return std::string(f.name) + " prints " + text;
  }
  return "";
}

// Pairs a game master asks about: an attack against a defence, keeping,
// exploding, counting and rerolling dice, constants, codes that can fail.
TEST(ComputeDiceContest, PairsMatchTheReference) {
  const struct {
    const char* first;
    const char* second;
  } cases[] = {
      {"2d20kh1+5", "d20+8"}, {"d20", "d20"},         {"3d6", "2d6+3"},       {"4d6kh3", "3d6"},
      {"d6!", "d8"},          {"6d10>=7", "4d10>=7"}, {"2d6r1", "2d6"},       {"d6-4", "-2"},
      {"12", "2d6"},          {"d4/(d2-1)", "d2"},    {"(d6-3)*d4", "d6kl1"}, {"d%", "50"},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.first) + " against " + c.second;
    SCOPED_TRACE(label);
    const std::optional<reference::Odds> a = reference::OddsReader(c.first).Read();
    const std::optional<reference::Odds> b = reference::OddsReader(c.second).Read();
    ASSERT_TRUE(a && b);
    const DiceContest contest = ComputeDiceContest(c.first, c.second);
    ASSERT_EQ(contest.status, DiceOddsStatus::kExact);
    // The difference's code is only a label for the reference's rules on
    // exploding dice: it holds "!" where either code does.
    EXPECT_EQ(Mismatch(label, ContestOf(*a, *b), contest), "");
    EXPECT_EQ(contest.firstFailure.has_value(), a->canFail);
    EXPECT_EQ(contest.secondFailure.has_value(), b->canFail);
  }
}

// Random pairs of codes of the whole notation on a fixed seed.
TEST(ComputeDiceContest, RandomPairsMatchTheReference) {
  reference::CodeGenerator generator(20261214);
  int checked = 0;
  for (int round = 0; round < 60; ++round) {
    const std::string first = generator.Code(), second = generator.Code();
    const std::string label = first + " against " + second;
    SCOPED_TRACE(label);
    const std::optional<reference::Odds> a = reference::OddsReader(first).Read();
    const std::optional<reference::Odds> b = reference::OddsReader(second).Read();
    ASSERT_TRUE(a && b);
    const DiceContest contest = ComputeDiceContest(first, second);
    if (contest.status != DiceOddsStatus::kExact) {
      // Only what one code alone cannot have exactly either.
      EXPECT_TRUE(ComputeDiceOdds(first).status != DiceOddsStatus::kExact ||
                  ComputeDiceOdds(second).status != DiceOddsStatus::kExact);
      continue;
    }
    EXPECT_EQ(Mismatch(label, ContestOf(*a, *b), contest), "");
    ++checked;
  }
  EXPECT_GE(checked, 50);
}

TEST(ComputeDiceContest, CountedOddsGiveExactFractions) {
  // 2d6 against 2d6: ties 146 of 1296, each side 575 of 1296.
  const DiceContest contest = ComputeDiceContest("2d6", "2d6");
  ASSERT_EQ(contest.status, DiceOddsStatus::kExact);
  EXPECT_EQ(contest.difference.ways, 1296);
  EXPECT_DOUBLE_EQ(contest.equal, 146.0 / 1296);
  EXPECT_DOUBLE_EQ(contest.greater, 575.0 / 1296);
  EXPECT_DOUBLE_EQ(contest.less, 575.0 / 1296);
  EXPECT_EQ(contest.difference.outcomes.front().result, -10);
  EXPECT_EQ(contest.difference.outcomes.back().result, 10);
}

TEST(ComputeDiceContest, ADifferencePastTheLimitsHasNoOdds) {
  // Each code fits the 32-bit range, their difference does not.
  EXPECT_EQ(ComputeDiceContest("2000000000+d6", "-2000000000-d6").status, DiceOddsStatus::kTooManyOutcomes);
  // Too many results for either code.
  const DiceContest huge = ComputeDiceContest("d6", "32766d100");
  EXPECT_EQ(huge.status, DiceOddsStatus::kTooManyOutcomes);
  EXPECT_EQ(huge.difference.status, DiceOddsStatus::kTooManyOutcomes);
  EXPECT_EQ(huge.greater, 0);
}

}  // namespace
}  // namespace korvath
