#include "core/diceroller/odds_display.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/dice/probability_text.h"

namespace korvath {

namespace {

// Within the computation's own rounding of a certainty.
constexpr double kCertain = 1 - 1e-12;
// The chart opens on the results that hold all but a millionth of the
// chance: each tail it leaves out holds at most half of that.
constexpr double kChartTail = 5e-7;

std::string Chars(double value, std::chars_format format, int precision) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, format, precision).ptr;
  return std::string(text, end);
}

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::string PercentText(double probability) {
  if (!(probability > 0)) return "0%";
  if (probability >= kCertain) return "100%";
  const double percent = probability * 100;
  if (percent >= 0.01) {
    const std::string text = Chars(percent, std::chars_format::fixed, 2);
    return text == "100.00" ? "> 99.99%" : text + "%";
  }
  return Chars(percent, std::chars_format::general, 3) + "%";
}

std::string PercentText(double probability, double error) {
  if (!(error > 0)) return PercentText(probability);
  const double high = std::min(1.0, probability + error);
  if (probability - error > 0) {
    // The text rounds monotonically: where both ends of the interval agree,
    // the true chance has that text too.
    std::string text = PercentText(probability);
    if (PercentText(probability - error) == text && PercentText(high) == text) return text;
    // Fewer decimals where two are not certain.
    if (probability - error >= 0.0001)
      for (int decimals : {1, 0}) {
        const std::string shown = Chars(probability * 100, std::chars_format::fixed, decimals);
        if (Chars((probability - error) * 100, std::chars_format::fixed, decimals) == shown &&
            Chars(high * 100, std::chars_format::fixed, decimals) == shown)
          return shown + "%";
      }
  }
  return "< " + BoundText(high * 100) + "%";
}

namespace {

// `value` with at most `decimals` decimals, trailing zeros dropped; a value
// that rounds to zero is "0", whatever its sign.
std::string FixedText(double value, int decimals) {
  std::string text = Chars(value, std::chars_format::fixed, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

}  // namespace

std::string AverageText(double value) {
  return FixedText(value, 3);
}

std::string AverageText(double value, double error) {
  if (error == 0) return AverageText(value);
  // The most decimals on which both ends of the error agree.
  for (int decimals = 3; decimals >= 0; --decimals)
    if (FixedText(value - error, decimals) == FixedText(value + error, decimals))
      return FixedText(value, decimals);
  return FigureText(value, error, 3);
}

int32_t ObservedBatch::CountOf(int32_t result) const {
  auto it = std::lower_bound(counts.begin(), counts.end(), result,
                             [](const std::pair<int32_t, int32_t>& c, int32_t r) { return c.first < r; });
  return it != counts.end() && it->first == result ? it->second : 0;
}

ObservedBatch ObserveBatch(const std::vector<int32_t>& results) {
  ObservedBatch batch;
  std::vector<int32_t> sorted = results;
  std::sort(sorted.begin(), sorted.end());
  int64_t sum = 0;
  for (int32_t result : sorted) {
    sum += result;
    if (batch.counts.empty() || batch.counts.back().first != result)
      batch.counts.emplace_back(result, 1);
    else
      ++batch.counts.back().second;
  }
  batch.rolls = static_cast<int32_t>(sorted.size());
  if (batch.rolls > 0) batch.mean = static_cast<double>(sum) / batch.rolls;
  return batch;
}

namespace {

// The first and last of `outcomes` the chart shows.
struct ShownOutcomes {
  size_t first = 0, last = 0;
};
ShownOutcomes OutcomesShown(const std::vector<DiceOutcome>& outcomes, ChartSpan span) {
  ShownOutcomes shown{0, outcomes.size() - 1};
  if (span == ChartSpan::kWhole) return shown;
  double left = 0, right = 0;
  while (shown.first < shown.last && left + outcomes[shown.first].equal <= kChartTail)
    left += outcomes[shown.first++].equal;
  while (shown.last > shown.first && right + outcomes[shown.last].equal <= kChartTail)
    right += outcomes[shown.last--].equal;
  return shown;
}

int64_t Gcd(int64_t a, int64_t b) {
  while (b != 0)
    a = std::exchange(b, a % b);
  return a;
}

// The bars of one code's shown results, in the groups of `layout`.
class Grouping {
 public:
  Grouping(int64_t least, int64_t step, int64_t perGroup, size_t groups, const ChartLayout& layout)
      : least_(least), step_(step), perGroup_(perGroup), layout_(layout), groups_(groups), used_(groups) {}

  void Add(int32_t result, double equal, double observed) {
    const auto g = static_cast<size_t>((result - least_) / step_ / perGroup_);
    ChartBar& bar = groups_[g];
    if (!used_[g]) {
      used_[g] = true;
      const double start = static_cast<double>(least_ + static_cast<int64_t>(g) * perGroup_ * step_);
      bar.left = layout_.X(start - static_cast<double>(step_) / 2);
      bar.right = layout_.X(start + static_cast<double>(perGroup_ * step_) - static_cast<double>(step_) / 2);
      bar.first = bar.last = result;
    }
    bar.first = std::min(bar.first, result);
    bar.last = std::max(bar.last, result);
    bar.equal += equal;
    bar.observed += observed;
  }
  std::vector<ChartBar> Bars() const {
    std::vector<ChartBar> bars;
    for (size_t g = 0; g < groups_.size(); ++g)
      if (used_[g]) bars.push_back(groups_[g]);
    return bars;
  }

 private:
  int64_t least_, step_, perGroup_;
  const ChartLayout& layout_;
  std::vector<ChartBar> groups_;
  std::vector<bool> used_;
};

}  // namespace

ChartLayout LayOutChart(const std::vector<DiceOutcome>& outcomes, const ObservedBatch& observed, int width,
                        ChartSpan span, const std::vector<const std::vector<DiceOutcome>*>& compared) {
  ChartLayout layout;
  layout.width = width;
  if (outcomes.empty() || width <= 0) return layout;

  // Every code's shown results, and every result of the batch, lie between
  // least and greatest, on a grid of `step`. A compared code with no results
  // has no bars.
  std::vector<const std::vector<DiceOutcome>*> codes{&outcomes};
  for (const std::vector<DiceOutcome>* other : compared)
    codes.push_back(other != nullptr && !other->empty() ? other : nullptr);
  std::vector<ShownOutcomes> shown(codes.size());
  int64_t least = std::numeric_limits<int64_t>::max(), greatest = std::numeric_limits<int64_t>::min();
  for (size_t c = 0; c < codes.size(); ++c) {
    if (codes[c] == nullptr) continue;
    shown[c] = OutcomesShown(*codes[c], span);
    layout.cut = layout.cut || shown[c].first > 0 || shown[c].last + 1 < codes[c]->size();
    least = std::min<int64_t>(least, (*codes[c])[shown[c].first].result);
    greatest = std::max<int64_t>(greatest, (*codes[c])[shown[c].last].result);
  }
  for (const auto& [result, count] : observed.counts) {
    least = std::min<int64_t>(least, result);
    greatest = std::max<int64_t>(greatest, result);
  }
  int64_t step = 0;
  for (size_t c = 0; c < codes.size() && step != 1; ++c)
    for (size_t i = shown[c].first; codes[c] != nullptr && i <= shown[c].last && step != 1; ++i)
      step = Gcd(step, (*codes[c])[i].result - least);
  for (const auto& [result, count] : observed.counts)
    step = Gcd(step, result - least);
  if (step == 0) step = 1;

  // Results gathered into groups of equal width, as few a group as leave
  // each group a pixel at least: equal groups never draw a comb of tall and
  // short bars, as pixel columns holding 2 or 3 results each would.
  const int64_t slots = (greatest - least) / step + 1;
  const int64_t perGroup = slots > width ? (slots + width - 1) / width : 1;
  const auto groups = static_cast<size_t>((slots + perGroup - 1) / perGroup);
  layout.gathered = perGroup > 1;
  layout.low = static_cast<double>(least) - static_cast<double>(step) / 2;
  layout.high = layout.low + static_cast<double>(groups) * static_cast<double>(perGroup * step);

  const double share = observed.rolls > 0 ? 1.0 / observed.rolls : 0.0;
  for (size_t c = 0; c < codes.size(); ++c) {
    Grouping grouping(least, step, perGroup, groups, layout);
    for (size_t i = shown[c].first; codes[c] != nullptr && i <= shown[c].last; ++i)
      grouping.Add((*codes[c])[i].result, (*codes[c])[i].equal, 0);
    if (c == 0)
      for (const auto& [result, count] : observed.counts)
        grouping.Add(result, 0, count * share);
    (c == 0 ? layout.bars : layout.compared.emplace_back()) = grouping.Bars();
  }

  // One scale for the bars and the batch: a mark is never cut off at the top.
  for (const ChartBar& bar : layout.bars)
    layout.tallest = std::max({layout.tallest, bar.equal, bar.observed});
  for (const std::vector<ChartBar>& bars : layout.compared)
    for (const ChartBar& bar : bars)
      layout.tallest = std::max(layout.tallest, bar.equal);
  return layout;
}

std::vector<int64_t> AxisTicks(int64_t least, int64_t greatest, int most) {
  std::vector<int64_t> ticks;
  if (most < 1 || greatest < least) return ticks;
  int64_t step = 1;
  for (int64_t magnitude = 1;; magnitude *= 10) {
    bool found = false;
    for (int64_t m : {1, 2, 5}) {
      step = m * magnitude;
      const int64_t first = -FloorDiv(-least, step);
      const int64_t last = FloorDiv(greatest, step);
      if (last - first + 1 <= most) {
        found = true;
        break;
      }
    }
    if (found) break;
  }
  for (int64_t k = -FloorDiv(-least, step); k <= FloorDiv(greatest, step); ++k)
    ticks.push_back(k * step);
  return ticks;
}

}  // namespace korvath
