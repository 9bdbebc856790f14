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
#include <string>

#include "core/character/stat_odds.h"
#include "core/common/numbers.h"
#include "core/dice/dice_odds.h"

namespace korvath {
namespace {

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
  const RaceStatOdds stats(data, raceIndex, EffectiveStatMinimum(settings));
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
  const RaceStatOdds stats(data, record.raceIndex, EffectiveStatMinimum(settings));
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
