#include "core/diceroller/odds_display.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/dice/probability_text.h"

namespace korvath {

namespace {

// Within the computation's own rounding of a certainty.
constexpr double kCertain = 1 - 1e-12;
// An observed mark may stand this many times as tall as the tallest exact bar
// before it is cut off at the top: a small batch does not flatten the chart.
constexpr double kObservedHeadroom = 2;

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

ChartLayout LayOutChart(const std::vector<DiceOutcome>& outcomes, const ObservedBatch& observed, int width) {
  ChartLayout layout;
  layout.width = width;
  if (outcomes.empty() || width <= 0) return layout;

  int64_t step = std::numeric_limits<int64_t>::max();
  for (size_t i = 1; i < outcomes.size(); ++i)
    step = std::min<int64_t>(step, int64_t{outcomes[i].result} - outcomes[i - 1].result);
  if (outcomes.size() == 1) step = 1;
  const double half = static_cast<double>(step) / 2;
  layout.low = outcomes.front().result - half;
  layout.high = outcomes.back().result + half;
  const double share = observed.rolls > 0 ? 1.0 / observed.rolls : 0.0;

  if (static_cast<double>(step) * width / (layout.high - layout.low) >= 1) {
    // One bar per result; the batch's results are in the same order.
    auto seen = observed.counts.begin();
    for (const DiceOutcome& o : outcomes) {
      ChartBar bar;
      bar.left = layout.X(o.result - half);
      bar.right = layout.X(o.result + half);
      bar.first = bar.last = o.result;
      bar.equal = o.equal;
      while (seen != observed.counts.end() && seen->first < o.result)
        ++seen;
      if (seen != observed.counts.end() && seen->first == o.result) bar.observed = seen->second * share;
      layout.bars.push_back(bar);
    }
  } else {
    layout.gathered = true;
    std::vector<ChartBar> columns(static_cast<size_t>(width));
    std::vector<bool> used(static_cast<size_t>(width), false);
    auto column = [&](int32_t result) -> ChartBar& {
      const double x = std::floor(layout.X(result));
      const auto c = static_cast<size_t>(std::clamp(x, 0.0, static_cast<double>(width - 1)));
      ChartBar& bar = columns[c];
      if (!used[c]) {
        used[c] = true;
        bar.left = static_cast<double>(c);
        bar.right = bar.left + 1;
        bar.first = bar.last = result;
      }
      bar.first = std::min(bar.first, result);
      bar.last = std::max(bar.last, result);
      return bar;
    };
    for (const DiceOutcome& o : outcomes)
      column(o.result).equal += o.equal;
    for (const auto& [result, count] : observed.counts)
      column(result).observed += count * share;
    for (size_t c = 0; c < columns.size(); ++c)
      if (used[c]) layout.bars.push_back(columns[c]);
  }

  double tallestEqual = 0, tallestObserved = 0;
  for (const ChartBar& bar : layout.bars) {
    tallestEqual = std::max(tallestEqual, bar.equal);
    tallestObserved = std::max(tallestObserved, bar.observed);
  }
  layout.tallest = tallestEqual > 0
                       ? std::max(tallestEqual, std::min(tallestObserved, kObservedHeadroom * tallestEqual))
                       : tallestObserved;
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
