// The chance of qualifying for each class.
//
// A character qualifies when every base stat meets the class's minimum, its
// education level is high enough and its race is allowed. The nine stats are
// rolled from their own codes with their own draws, and the education level is
// drawn apart from them, so these are independent events: a class's chance is
// the product of the stats' chances, the education chance and 0 or 1 for the
// race.
#include "core/character/class_odds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/character/value_text.h"
#include "core/common/numbers.h"
#include "core/dice/dice_odds.h"

namespace korvath {
namespace {

// The odds of a race's nine stat codes, each worked out once.
class StatOdds {
 public:
  StatOdds(const GameData& data, int16_t raceIndex, int32_t minimum) : minimum_(minimum) {
    if (!data.Races.Valid(raceIndex)) return;
    rolled_ = true;
    const RaceRecord& race = data.Races[raceIndex];
    for (size_t k = 0; k < kStatCount; ++k) {
      // The "n/a" rule: the code is rolled, and an exact "n/a" gives "n/a".
      notApplicable_[k] = IsNotApplicable(race.statCodes[k]);
      if (!notApplicable_[k]) odds_[k] = ComputeDiceOdds(race.statCodes[k]);
    }
  }

  // Whether the race's stats are rolled at all.
  bool Rolled() const { return rolled_; }

  // The chance that stat k, rolled and raised to the stat minimum, meets a
  // class minimum written as `text`: CheckClassEligibility fails a stat that
  // is not "n/a" when the minimum's leading number is greater than it.
  std::optional<double> Meets(size_t k, const std::string& text) const {
    if (notApplicable_[k]) return 1.0;
    const double required = LeadingNumber(text);
    // Passing is monotone in the rolled result, so the passing results are
    // the highest ones.
    auto passes = [&](int64_t result) {
      return !(required > static_cast<double>(std::max<int64_t>(result, minimum_)));
    };
    const DiceOdds& odds = odds_[k];
    if (odds.status != DiceOddsStatus::kExact) {
      if (passes(std::numeric_limits<int32_t>::min())) return 1.0;  // the stat minimum is enough
      if (odds.range.least && passes(*odds.range.least)) return 1.0;
      if (odds.range.greatest && !passes(*odds.range.greatest)) return 0.0;
      return std::nullopt;
    }
    auto first = std::partition_point(odds.outcomes.begin(), odds.outcomes.end(),
                                      [&](const DiceOutcome& o) { return !passes(o.result); });
    return first == odds.outcomes.end() ? 0.0 : first->atLeast;
  }

  // The chance that a fresh roll of the stats meets every minimum of `cls`.
  std::optional<double> MeetsAll(const ClassRecord& cls) const {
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
    if (product == 0) return 0.0;
    if (unknown) return std::nullopt;
    return product;
  }

  std::array<std::optional<double>, kStatCount> Each(const ClassRecord& cls) const {
    std::array<std::optional<double>, kStatCount> each;
    for (size_t k = 0; k < kStatCount; ++k)
      each[k] = rolled_ ? Meets(k, cls.minimumStats[k]) : std::optional<double>(0.0);
    return each;
  }

 private:
  int32_t minimum_;
  bool rolled_ = false;
  std::array<bool, kStatCount> notApplicable_{};
  std::array<DiceOdds, kStatCount> odds_;
};

// Whether an education level meets the class's minimum: a minimum that is not
// a number sets none.
bool EducationMeets(const ClassRecord& cls, int16_t level) {
  std::optional<double> required = StrictNumber(cls.minimumEducationLevel);
  return !(required && *required > level);
}

// The level RollEducationLevel gives for a percentile roll.
int16_t EducationLevelFor(const GameData& data, int roll) {
  const auto& levels = data.EducationLevels;
  for (int i = 1; i <= levels.Count(); ++i)
    if (levels[i].rollLow <= roll && levels[i].rollHigh >= roll) return static_cast<int16_t>(i);
  return levels.Empty() ? 0 : 1;
}

// The chance that the education level drawn for a new character, on a
// percentile roll of 1 to 100, meets the class's minimum.
double EducationChance(const GameData& data, const ClassRecord& cls) {
  int passing = 0;
  for (int roll = 1; roll <= 100; ++roll)
    passing += EducationMeets(cls, EducationLevelFor(data, roll));
  return passing / 100.0;
}

bool RaceAllowed(const GameData& data, const ClassRecord& cls, int16_t raceIndex) {
  const std::string raceName = data.Races.Valid(raceIndex) ? data.Races[raceIndex].name : "";
  const bool allRaces = !cls.allowedRaces.Empty() && cls.allowedRaces[1] == "All";
  return allRaces || IsInList(raceName, cls.allowedRaces);
}

}  // namespace

std::vector<ClassOdds> NewCharacterClassOdds(const GameData& data, const Settings& settings,
                                             int16_t raceIndex) {
  const StatOdds stats(data, raceIndex, EffectiveStatMinimum(settings));
  std::vector<ClassOdds> all;
  for (const ClassRecord& cls : data.Classes) {
    ClassOdds odds;
    odds.stats = stats.Each(cls);
    odds.education = EducationChance(data, cls);
    odds.raceAllowed = RaceAllowed(data, cls, raceIndex);
    std::optional<double> statChance = stats.MeetsAll(cls);
    const double rest = odds.raceAllowed ? odds.education : 0;
    if (statChance)
      odds.chance = *statChance * rest;
    else if (rest == 0)
      odds.chance = 0.0;
    all.push_back(odds);
  }
  return all;
}

std::vector<RolledClassOdds> RolledCharacterClassOdds(const CharacterRecord& record, int32_t rerollsLeft,
                                                      const GameData& data, const Settings& settings) {
  const StatOdds stats(data, record.raceIndex, EffectiveStatMinimum(settings));
  std::vector<RolledClassOdds> all;
  for (int i = 1; i <= data.Classes.Count(); ++i) {
    const ClassRecord& cls = data.Classes[i];
    RolledClassOdds odds;
    odds.verdict = CheckClassEligibility(record, data, static_cast<int16_t>(i));
    if (odds.verdict.allowed) {
      odds.chance = 1.0;
    } else if (rerollsLeft <= 0 || !EducationMeets(cls, record.educationLevelIndex) ||
               !RaceAllowed(data, cls, record.raceIndex)) {
      odds.chance = 0.0;
    } else if (std::optional<double> p = stats.MeetsAll(cls)) {
      // Rerolls are independent: the chance that at least one qualifies.
      odds.chance = *p >= 1 ? 1.0 : -std::expm1(rerollsLeft * std::log1p(-*p));
    }
    all.push_back(std::move(odds));
  }
  return all;
}

}  // namespace korvath
