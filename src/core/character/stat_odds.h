// The odds of a new character's stats: each of a race's nine stat codes worked
// out once (core/dice/dice_odds.h), under the rules that roll a character. A
// stat is the roll of its code raised to the stat minimum of the settings; a
// stat whose code is exactly "n/a" is "n/a". The nine stats are rolled with
// their own draws, so they are independent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/gamedata.h"
#include "core/dice/dice_odds.h"

namespace korvath {

// One value a stat can take, with its chance and a bound on that chance's
// error.
struct StatValueChance {
  int64_t value = 0;
  double chance = 0;
  double error = 0;
};

class RaceStatOdds {
 public:
  // The stats of race `raceIndex` with the stat minimum `minimum` (see
  // EffectiveStatMinimum). An index outside Races has no stats to roll.
  RaceStatOdds(const GameData& data, int16_t raceIndex, int32_t minimum);

  // Whether the race's stats are rolled at all.
  bool Rolled() const { return rolled_; }
  bool NotApplicable(size_t k) const { return notApplicable_[k]; }

  // The values stat k takes, in increasing order, each once, after the stat
  // minimum; nothing where its code has too many outcomes to work out (or the
  // stat is "n/a").
  std::optional<std::vector<StatValueChance>> Values(size_t k) const;

  // The chance that stat k meets a class minimum written as `text`:
  // CheckClassEligibility fails a stat that is not "n/a" when the minimum's
  // leading number is greater than it. Nothing where the chance is unknown.
  std::optional<double> Meets(size_t k, const std::string& text) const;

  // The chance that a fresh roll of the stats meets every minimum of `cls`.
  std::optional<double> MeetsAll(const ClassRecord& cls) const;

  // Meets() for every stat.
  std::array<std::optional<double>, kStatCount> Each(const ClassRecord& cls) const;

 private:
  int32_t minimum_;
  bool rolled_ = false;
  std::array<bool, kStatCount> notApplicable_{};
  std::array<DiceOdds, kStatCount> odds_;
};

}  // namespace korvath
