/*
 * Works out how likely a race's freshly rolled stats are to meet a class's stat minimums. The
 * constructor computes each stat code's dice odds once. Values lists one stat's distribution after
 * the stat minimum is applied. Meets gives one stat's chance of passing. MeetsAll multiplies these
 * chances, since the stats are rolled independently, and Each returns them per stat.
 */
#include "core/character/stat_odds.h"

#include <algorithm>
#include <limits>

#include "core/character/value_text.h"
#include "core/common/numbers.h"

namespace korvath {

RaceStatOdds::RaceStatOdds(const GameData& data, int16_t raceIndex, int32_t minimum) : minimum_(minimum) {
  // An invalid race index leaves rolled_ false, so Values gives nothing, and MeetsAll and Each
  // report 0.
  if (!data.Races.Valid(raceIndex)) return;
  rolled_ = true;
  const RaceRecord& race = data.Races[raceIndex];
  for (size_t k = 0; k < kStatCount; ++k) {
    // The "n/a" rule: the code is rolled, and an exact "n/a" gives "n/a".
    notApplicable_[k] = IsNotApplicable(race.statCodes[k]);
    // An "n/a" stat keeps default odds, which are never read, because Meets answers 1 for it
    // first.
    if (!notApplicable_[k]) odds_[k] = ComputeDiceOdds(race.statCodes[k]);
  }
}

std::optional<std::vector<StatValueChance>> RaceStatOdds::Values(size_t k) const {
  if (!rolled_ || notApplicable_[k] || odds_[k].status != DiceOddsStatus::kExact) return std::nullopt;
  std::vector<StatValueChance> values;
  for (const DiceOutcome& o : odds_[k].outcomes) {
    // Every result below the minimum reads as the minimum.
    const int64_t value = std::max<int64_t>(o.result, minimum_);
    // Outcomes come in increasing order, so every result at or below the minimum merges into one
    // entry: with minimum 3 and results 1, 2, 3, 4, the first three become value 3, and their
    // chances and error bounds add.
    if (!values.empty() && values.back().value == value) {
      values.back().chance += o.equal;
      values.back().error += o.equalError;
    } else {
      values.push_back({value, o.equal, o.equalError});
    }
  }
  return values;
}

std::optional<double> RaceStatOdds::Meets(size_t k, const std::string& text) const {
  if (notApplicable_[k]) return 1.0;
  const double required = LeadingNumber(text);
  // Passing is monotone in the rolled result, so the passing results are
  // the highest ones.
  auto passes = [&](int64_t result) {
    // A result passes when the required number is not greater than the result raised to the
    // minimum: with required 12 and minimum 10, a roll of 8 reads 10 and fails.
    return !(required > static_cast<double>(std::max<int64_t>(result, minimum_)));
  };
  const DiceOdds& odds = odds_[k];
  if (odds.status != DiceOddsStatus::kExact) {
    // Without exact outcomes only bounds can decide; the lowest int32 raised to the minimum is the
    // minimum itself, so if that passes, every roll passes.
    if (passes(std::numeric_limits<int32_t>::min())) return 1.0;  // the stat minimum is enough
    if (odds.range.least && passes(*odds.range.least)) return 1.0;
    if (odds.range.greatest && !passes(*odds.range.greatest)) return 0.0;
    return std::nullopt;
  }
  // All failing outcomes come before the passing ones, so partition_point finds the first pass,
  // and its atLeast is the chance of passing; if nothing passes, the chance is 0.
  auto first = std::partition_point(odds.outcomes.begin(), odds.outcomes.end(),
                                    [&](const DiceOutcome& o) { return !passes(o.result); });
  return first == odds.outcomes.end() ? 0.0 : first->atLeast;
}

std::optional<double> RaceStatOdds::MeetsAll(const ClassRecord& cls) const {
  if (!rolled_) return 0.0;
  double product = 1;
  bool unknown = false;
  for (size_t k = 0; k < kStatCount; ++k) {
    std::optional<double> p = Meets(k, cls.minimumStats[k]);
    if (p)
      product *= *p;
    else
      unknown = true;
  }
  // A known zero settles the product even when another stat is unknown; any other product with an
  // unknown stat stays unknown.
  if (product == 0) return 0.0;
  if (unknown) return std::nullopt;
  return product;
}

std::array<std::optional<double>, kStatCount> RaceStatOdds::Each(const ClassRecord& cls) const {
  std::array<std::optional<double>, kStatCount> each;
  for (size_t k = 0; k < kStatCount; ++k)
    each[k] = rolled_ ? Meets(k, cls.minimumStats[k]) : std::optional<double>(0.0);
  return each;
}

}  // namespace korvath
