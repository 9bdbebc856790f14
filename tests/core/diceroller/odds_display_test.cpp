#include "core/diceroller/odds_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/dice/dice_odds.h"

namespace korvath {
namespace {

TEST(PercentText, ReadsAsAPlayerExpects) {
  struct Case {
    double p;
    const char* text;
  };
  const Case cases[] = {
      {1, "100%"},
      {1 - 1e-14, "100%"},  // a certainty, up to the computation's rounding
      {0, "0%"},
      {std::nan(""), "0%"},
      {27.0 / 216, "12.50%"},
      {1.0 / 216, "0.46%"},
      {0.0001, "0.01%"},
      {0.99994, "99.99%"},
      {0.999999, "> 99.99%"},  // not quite certain: never shown as 100
      {1.0 / 21600, "0.00463%"},
      {4.63e-10, "4.63e-08%"},
      {std::numeric_limits<double>::denorm_min(), "4.94e-322%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PercentText(c.p), c.text) << c.p;
}

// Within an error bound: the text only where every value within it shares it.
TEST(PercentText, WithinAnErrorBoundShowsOnlyWhatIsCertain) {
  struct Case {
    double p, error;
    const char* text;
  };
  const Case cases[] = {
      {27.0 / 216, 1e-17, "12.50%"}, {4.63e-10, 1e-20, "4.63e-08%"},
      {0.125049, 1e-6, "12.50%"},    {0.12505, 1e-6, "12.5%"},  // 12.50% or 12.51%: one decimal is certain
      {3e-17, 2e-17, "< 5.1e-15%"},  {0.5, 0, "50.00%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PercentText(c.p, c.error), c.text) << c.p << " +- " << c.error;
}

TEST(AverageText, AtMostThreeDecimalsWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {10.5, "10.5"}, {2.9580398915498, "2.958"},
      {-4, "-4"},     {114681, "114681"},
      {0.1, "0.1"},   {-0.0001, "0"},
      {2.9996, "3"},  {-2147483648.0, "-2147483648"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AverageText(c.value), c.text) << c.value;
}

TEST(ObserveBatch, CountsEachResultAndTheMean) {
  const ObservedBatch batch = ObserveBatch({3, 5, 3, 18, 3, -2});
  EXPECT_EQ(batch.counts, (std::vector<std::pair<int32_t, int32_t>>{{-2, 1}, {3, 3}, {5, 1}, {18, 1}}));
  EXPECT_EQ(batch.rolls, 6);
  EXPECT_DOUBLE_EQ(batch.mean, 5);
  EXPECT_EQ(batch.CountOf(3), 3);
  EXPECT_EQ(batch.CountOf(4), 0);
  EXPECT_EQ(batch.CountOf(19), 0);

  const ObservedBatch none = ObserveBatch({});
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.mean, 0);
  // Extreme results do not overflow the sum.
  EXPECT_DOUBLE_EQ(ObserveBatch({2147483647, 2147483647}).mean, 2147483647.0);
}

// Outcomes with the given results, each equally likely.
std::vector<DiceOutcome> Uniform(const std::vector<int32_t>& results) {
  std::vector<DiceOutcome> outcomes;
  for (int32_t r : results)
    outcomes.push_back({r, 1.0 / static_cast<double>(results.size()), 0, 0});
  return outcomes;
}

TEST(LayOutChart, OneBarPerResultSideBySide) {
  const DiceOdds odds = ComputeDiceOdds("3d6");
  const ChartLayout chart = LayOutChart(odds.outcomes, {}, 160);
  ASSERT_EQ(chart.bars.size(), 16u);
  EXPECT_FALSE(chart.gathered);
  for (size_t i = 0; i < chart.bars.size(); ++i) {
    EXPECT_EQ(chart.bars[i].first, static_cast<int32_t>(i) + 3);
    EXPECT_DOUBLE_EQ(chart.bars[i].right - chart.bars[i].left, 10);
    if (i > 0) {
      EXPECT_DOUBLE_EQ(chart.bars[i].left, chart.bars[i - 1].right);
    }
  }
  EXPECT_DOUBLE_EQ(chart.bars.front().left, 0);
  EXPECT_DOUBLE_EQ(chart.bars.back().right, 160);
  EXPECT_DOUBLE_EQ(chart.tallest, 27.0 / 216);
  EXPECT_DOUBLE_EQ(chart.X(10.5), 80);  // the mean in the middle
}

// Results are placed by value: bars as wide as the smallest step, and gaps
// where no result lies.
TEST(LayOutChart, GapsBetweenResultsShow) {
  const ChartLayout steps = LayOutChart(ComputeDiceOdds("2d6*10").outcomes, {}, 110);
  ASSERT_EQ(steps.bars.size(), 11u);
  EXPECT_DOUBLE_EQ(steps.bars[0].right - steps.bars[0].left, 10);
  EXPECT_DOUBLE_EQ(steps.bars[1].left, steps.bars[0].right);

  const ChartLayout groups = LayOutChart(Uniform({1, 2, 11, 12}), {}, 120);
  ASSERT_EQ(groups.bars.size(), 4u);
  EXPECT_DOUBLE_EQ(groups.bars[1].left, groups.bars[0].right);
  EXPECT_GT(groups.bars[2].left, groups.bars[1].right + 50);

  const ChartLayout one = LayOutChart(Uniform({7}), {}, 50);
  ASSERT_EQ(one.bars.size(), 1u);
  EXPECT_DOUBLE_EQ(one.bars[0].left, 0);
  EXPECT_DOUBLE_EQ(one.bars[0].right, 50);
}

// More results than pixels: one bar per pixel column, holding every result
// that falls in it, nothing lost.
TEST(LayOutChart, GathersResultsIntoPixelColumns) {
  std::vector<int32_t> results;
  for (int32_t r = 0; r < 1000; ++r)
    results.push_back(r);
  const ChartLayout chart = LayOutChart(Uniform(results), ObserveBatch({0, 999, 999, 500}), 100);
  EXPECT_TRUE(chart.gathered);
  ASSERT_EQ(chart.bars.size(), 100u);
  double equal = 0, observed = 0;
  for (size_t c = 0; c < chart.bars.size(); ++c) {
    EXPECT_DOUBLE_EQ(chart.bars[c].left, static_cast<double>(c));
    EXPECT_EQ(chart.bars[c].last - chart.bars[c].first, 9);
    equal += chart.bars[c].equal;
    observed += chart.bars[c].observed;
  }
  EXPECT_NEAR(equal, 1, 1e-12);
  EXPECT_DOUBLE_EQ(observed, 1);
  EXPECT_DOUBLE_EQ(chart.bars.back().observed, 0.5);
  // A code with results far apart is gathered without empty columns in between.
  const ChartLayout sparse = LayOutChart(Uniform({0, 1, 1000000}), {}, 100);
  EXPECT_TRUE(sparse.gathered);
  ASSERT_EQ(sparse.bars.size(), 2u);
  EXPECT_EQ(sparse.bars[0].last, 1);
  EXPECT_EQ(sparse.bars[1].first, 1000000);
}

TEST(LayOutChart, ObservedSharesGoWithTheirResults) {
  const DiceOdds odds = ComputeDiceOdds("d6");
  const ChartLayout chart = LayOutChart(odds.outcomes, ObserveBatch({1, 1, 6, 3}), 60);
  ASSERT_EQ(chart.bars.size(), 6u);
  const double expected[] = {0.5, 0, 0.25, 0, 0, 0.25};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_DOUBLE_EQ(chart.bars[i].observed, expected[i]) << i;
  // The bars and the batch share one scale: a mark is never cut off.
  EXPECT_DOUBLE_EQ(chart.tallest, 0.5);
  EXPECT_DOUBLE_EQ(LayOutChart(odds.outcomes, ObserveBatch({4}), 60).tallest, 1);
  EXPECT_DOUBLE_EQ(LayOutChart(odds.outcomes, ObserveBatch({1, 2, 3, 4, 5, 6, 6}), 60).tallest, 2.0 / 7);
}

// The chart opens on the results holding all but a millionth of the chance;
// the whole range is a choice away.
TEST(LayOutChart, OpensOnTheLikelyResults) {
  const DiceOdds odds = ComputeDiceOdds("8d6!");
  ASSERT_EQ(odds.outcomes.back().result, 4848);
  const ChartLayout likely = LayOutChart(odds.outcomes, {}, 400);
  EXPECT_TRUE(likely.cut);
  EXPECT_EQ(likely.bars.front().first, 8);
  EXPECT_LT(likely.bars.back().last, 200);
  EXPECT_GT(likely.bars.back().last, 60);
  double left = 0;
  for (const DiceOutcome& o : odds.outcomes)
    if (o.result > likely.bars.back().last) left += o.equal;
  EXPECT_LE(left, 5e-7);
  EXPECT_FALSE(likely.gathered);

  const ChartLayout whole = LayOutChart(odds.outcomes, {}, 400, ChartSpan::kWhole);
  EXPECT_FALSE(whole.cut);
  EXPECT_TRUE(whole.gathered);
  EXPECT_EQ(whole.bars.back().last, 4848);

  // A batch's result beyond the likely ones still shows.
  const ChartLayout rare = LayOutChart(odds.outcomes, ObserveBatch({30, 500}), 400);
  EXPECT_EQ(rare.bars.back().last, 500);
  EXPECT_DOUBLE_EQ(rare.bars.back().observed, 0.5);
  // 3d6 has no result that unlikely.
  EXPECT_FALSE(LayOutChart(ComputeDiceOdds("3d6").outcomes, {}, 400).cut);
}

// Gathered bars hold the same number of results each, so a smooth
// distribution draws a smooth outline, never a comb of tall and short bars.
TEST(LayOutChart, GatheredBarsNeverAlternate) {
  for (const auto& [code, width] : std::vector<std::pair<std::string, int>>{
           {"10d100", 444}, {"10d100", 300}, {"20d20", 97}, {"3d100", 160}}) {
    const ChartLayout chart = LayOutChart(ComputeDiceOdds(code).outcomes, {}, width);
    ASSERT_TRUE(chart.gathered) << code;
    size_t peak = 0;
    for (size_t i = 0; i < chart.bars.size(); ++i)
      if (chart.bars[i].equal > chart.bars[peak].equal) peak = i;
    // Rising to the peak and falling after it, within the rounding of sums.
    for (size_t i = 1; i < chart.bars.size(); ++i) {
      const double before = chart.bars[i - 1].equal, now = chart.bars[i].equal;
      if (i <= peak)
        EXPECT_GE(now, before * (1 - 1e-9)) << code << " at " << width << ", bar " << i;
      else
        EXPECT_LE(now, before * (1 + 1e-9)) << code << " at " << width << ", bar " << i;
      EXPECT_NEAR(chart.bars[i].right - chart.bars[i].left, chart.bars[0].right - chart.bars[0].left, 1e-9);
    }
  }
}

// Compared codes are drawn on the same groups and scale as the code itself.
TEST(LayOutChart, ComparedCodesShareTheGroupsAndTheScale) {
  const DiceOdds first = ComputeDiceOdds("d6"), second = ComputeDiceOdds("2d6+4"), empty;
  const ChartLayout chart =
      LayOutChart(first.outcomes, {}, 150, ChartSpan::kLikely, {&second.outcomes, &empty.outcomes});
  ASSERT_EQ(chart.compared.size(), 2u);
  EXPECT_TRUE(chart.compared[1].empty());
  ASSERT_EQ(chart.bars.size(), 6u);
  ASSERT_EQ(chart.compared[0].size(), 11u);
  // 1 to 16 on 150 pixels.
  EXPECT_DOUBLE_EQ(chart.X(0.5), 0);
  EXPECT_DOUBLE_EQ(chart.X(16.5), 150);
  EXPECT_DOUBLE_EQ(chart.compared[0].front().left, chart.bars.back().left);  // both at 6
  EXPECT_EQ(chart.compared[0].front().first, 6);
  EXPECT_DOUBLE_EQ(chart.tallest, 1.0 / 6);
}

TEST(LayOutChart, NothingToLayOut) {
  EXPECT_TRUE(LayOutChart({}, {}, 100).bars.empty());
  EXPECT_TRUE(LayOutChart(Uniform({1, 2}), {}, 0).bars.empty());
}

TEST(AxisTicks, RoundValuesWithinTheRange) {
  struct Case {
    int64_t least, greatest;
    int most;
    std::vector<int64_t> ticks;
  };
  const Case cases[] = {
      {3, 18, 5, {5, 10, 15}},
      {3, 18, 20, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      {-7, 7, 3, {-5, 0, 5}},
      {-7, -3, 3, {-6, -4}},
      {0, 0, 4, {0}},
      {32766, 3276600, 4, {1000000, 2000000, 3000000}},
      {32766, 3276600, 6, {500000, 1000000, 1500000, 2000000, 2500000, 3000000}},
      {-2147483648LL, 2147483647LL, 5, {-2000000000, -1000000000, 0, 1000000000, 2000000000}},
      {5, 3, 4, {}},
      {3, 18, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AxisTicks(c.least, c.greatest, c.most), c.ticks) << c.least << " to " << c.greatest;
}

}  // namespace
}  // namespace korvath
