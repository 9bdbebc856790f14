// What the odds windows show, decided without a screen: the texts of
// probabilities and averages, the observed frequencies of a batch, and the
// bars and axis ticks of the odds chart.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/dice/dice_odds.h"

namespace korvath {

// A probability as a percentage a player reads: "100%" and "0%" for the
// certain and the impossible, two decimals from 0.01% up ("27.78%"), "> 99.99%"
// for a chance that two decimals would show as 100, and three significant
// digits below 0.01% ("0.00463%", "4.63e-08%").
std::string PercentText(double probability);
// The same for a probability known within `error`: its text where every
// value within the error has that text, else a bound ("< 3e-15%").
std::string PercentText(double probability, double error);

// A mean or a standard deviation: at most three decimals, without trailing
// zeros ("10.5", "2.958", "-4", "114681").
std::string AverageText(double value);
// The same for a figure known within `error`: the decimals every value within
// the error shows alike, down to none; "0 \u00b1 2e-12" where even the
// whole number is not certain.
std::string AverageText(double value, double error);

// The results of one batch of rolls, as the dice roller rolled them.
struct ObservedBatch {
  // Each result rolled with how many times, in increasing order of result.
  std::vector<std::pair<int32_t, int32_t>> counts;
  int32_t rolls = 0;
  double mean = 0;

  bool Empty() const { return rolls == 0; }
  // How many times `result` was rolled.
  int32_t CountOf(int32_t result) const;
};
ObservedBatch ObserveBatch(const std::vector<int32_t>& results);

// One bar of the odds chart.
struct ChartBar {
  double left = 0, right = 0;   // pixels from the plot's left edge
  int32_t first = 0, last = 0;  // the results it holds
  double equal = 0;             // their P(=), summed
  double observed = 0;          // their share of the batch
};

// The bars of a chart `width` pixels wide. Results are placed by value, so
// that gaps between them show (2d6*10 gives 20, 30, ... 120), each bar as
// wide as the step of the grid all results lie on. When such bars would be
// narrower than a pixel, the results are gathered into groups of equal width,
// a pixel or more each. The chart shows the likely results (all but a
// millionth of the chance: 8d6! gives 8 to a few hundred, not 4848) or the
// whole range, with every result of the batch; compared codes share its
// groups and its scale.
enum class ChartSpan { kLikely, kWhole };
struct ChartLayout {
  std::vector<ChartBar> bars;
  // The bars of each compared code, in the order given.
  std::vector<std::vector<ChartBar>> compared;
  double low = 0, high = 1;  // the values at the plot's left and right edges
  int width = 0;
  double tallest = 0;     // the greatest P(=) or observed share of any bar
  bool gathered = false;  // bars are groups of several results
  bool cut = false;       // results beyond the ends are left out (ChartSpan::kLikely)

  // The place of a value, in pixels from the plot's left edge.
  double X(double value) const { return (value - low) / (high - low) * width; }
};
ChartLayout LayOutChart(const std::vector<DiceOutcome>& outcomes, const ObservedBatch& observed, int width,
                        ChartSpan span = ChartSpan::kLikely,
                        const std::vector<const std::vector<DiceOutcome>*>& compared = {});

// Round values between `least` and `greatest` for the labels of an axis: at
// most `most` of them, multiples of 1, 2 or 5 times a power of ten.
std::vector<int64_t> AxisTicks(int64_t least, int64_t greatest, int most);

}  // namespace korvath
