// The chance of qualifying for each class: for a character of a race not yet
// rolled, and for a rolled character with the stat rerolls it has left. Exact,
// from the dice codes' exact odds (core/dice/dice_odds.h) under the rules that roll
// a character and CheckClassEligibility.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/character/character.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"

namespace korvath {

// One class for a new character of a race.
struct ClassOdds {
  // The chance that each base stat meets the class's minimum after the stat
  // minimum of the settings (1 for a stat the race has as "n/a"); no value
  // where the race's stat code has too many outcomes to work out.
  std::array<std::optional<double>, kStatCount> stats;
  double education = 0;  // that the education level drawn is high enough
  bool raceAllowed = false;
  // The chance of qualifying: the product of the above. No value when a stat's
  // chance is unknown and no other part is 0.
  std::optional<double> chance;
};

// Every class in list order (entry i for class i + 1) for a new character of
// race `raceIndex`, with the settings' stat minimum. An index outside Races has
// no stats to roll: every class then has chance 0.
std::vector<ClassOdds> NewCharacterClassOdds(const GameData& data, const Settings& settings,
                                             int16_t raceIndex);

// One class for a character already rolled.
struct RolledClassOdds {
  // Whether the class takes the character now; when not, the title and text
  // of CheckClassEligibility's message.
  ClassVerdict verdict;
  // 1 when allowed now; otherwise the chance that one of the rerolls left
  // gives stats that meet the class's minimums (a reroll keeps the race and
  // the education level, so a class they bar stays at 0). No value when a
  // stat's chance is unknown.
  std::optional<double> chance;
};

// Every class in list order for `record` with `rerollsLeft` stat rerolls.
std::vector<RolledClassOdds> RolledCharacterClassOdds(const CharacterRecord& record, int32_t rerollsLeft,
                                                      const GameData& data, const Settings& settings);

}  // namespace korvath
