// Rolling a character from its race's dice codes.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/character/character.h"
#include "core/character/value_text.h"
#include "core/common/numbers.h"
#include "core/dice/dice.h"

namespace korvath {

namespace {

// The "n/a" rule: the code is always rolled, and an exact "n/a" code gives "n/a".
void RollValue(std::string& field, const std::string& code, Random& random) {
  int32_t n = RollDiceCode(code, random);
  field = IsNotApplicable(code) ? std::string(kNotApplicable) : DecimalText(n);
}

// A pool is its race roll plus a stat, unless the roll is "n/a".
void RollPool(std::string& pool, const std::string& code, const std::string& stat, Random& random) {
  RollValue(pool, code, random);
  if (!IsNotApplicable(pool)) pool = WholeValueText(LeadingNumber(pool) + LeadingNumber(stat));
}

// floor(r * count) + 1, kept within 1..count.
int DrawIndex(Random& random, int count) {
  int index = static_cast<int>(std::floor(random.Next() * count)) + 1;
  return std::clamp(index, 1, count);
}

// Replaces `chosen` by `count` entries of `pool` with distinct names, drawn at
// random: a drawn entry whose name is already chosen is drawn again. A count
// below 1 leaves `chosen` as it is. The count is kept to the number of distinct
// names in the pool, so the draw always ends.
template <typename Entry>
void PickDistinct(NumberedList<Entry>& chosen, const NumberedList<Entry>& pool, const std::string& countCode,
                  Random& random) {
  random.StirTimeOfDay();
  int32_t count = RollDiceCode(countCode, random);
  if (count < 1) return;
  chosen.Clear();
  std::unordered_set<std::string_view> distinct;
  for (const Entry& entry : pool)
    distinct.insert(entry.name);
  count = std::min<int32_t>(count, static_cast<int32_t>(distinct.size()));
  // The names chosen so far (a set, so that a long list stays quick to check).
  std::unordered_set<std::string_view> taken;
  while (static_cast<int32_t>(taken.size()) < count) {
    const Entry& candidate = pool[DrawIndex(random, pool.Count())];
    if (taken.insert(candidate.name).second) chosen.Add(candidate);
  }
}

}  // namespace

int16_t RollEducationLevel(const GameData& data, Random& random) {
  random.StirTimeOfDay();
  int roll = static_cast<int>(std::floor(random.Next() * 100)) + 1;
  const auto& levels = data.EducationLevels;
  for (int i = 1; i <= levels.Count(); ++i)
    if (levels[i].rollLow <= roll && levels[i].rollHigh >= roll) return static_cast<int16_t>(i);
  return levels.Empty() ? 0 : 1;
}

void PickRandomAbilities(CharacterRecord& record, const GameData& data, Random& random, int16_t raceIndex) {
  if (!data.Races.Valid(raceIndex)) return;
  const RaceRecord& race = data.Races[raceIndex];
  PickDistinct(record.SelectedAbilities, race.abilities, race.abilityCountCode, random);
}

void PickRandomModifications(CharacterRecord& record, const GameData& data, Random& random,
                             int16_t raceIndex) {
  if (!data.Races.Valid(raceIndex)) return;
  const RaceRecord& race = data.Races[raceIndex];
  PickDistinct(record.AppliedModifications, race.modifications, race.modificationCountCode, random);
}

void RollCharacter(CharacterRecord& record, const GenerationContext& context, int16_t raceIndex,
                   bool statsOnly) {
  if (!context.data.Races.Valid(raceIndex)) return;
  const RaceRecord& race = context.data.Races[raceIndex];
  Random& random = context.random;

  using enum Value;
  ValueArray& base = record.base;
  record.raceIndex = raceIndex;
  for (size_t i = 0; i < kStatValues.size(); ++i)
    RollValue(base[kStatValues[i]], race.statCodes[i], random);
  ApplyStatMinimum(record, EffectiveStatMinimum(context.settings));
  RollPool(base[PsionicEnergyPool], race.poolAndStrikeCodes[0], base[Intelligence], random);
  RollPool(base[BloodPool], race.poolAndStrikeCodes[1], base[PhysicalEndurance], random);

  if (!statsOnly) {
    record.educationLevelIndex = RollEducationLevel(context.data, random);
    RollValue(base[BodyPointTotal], race.bodyPointTotalCode, random);
    DistributeBodyPoints(record, context.data);

    // Saves: the race lists K.O., Magic, Death, Toxins, Coma.
    const auto& saves = race.saveCodes;
    RollValue(base[SaveVsComa], saves[4], random);
    RollValue(base[SaveVsKO], saves[0], random);
    RollValue(base[SaveVsMagic], saves[1], random);
    RollValue(base[SaveVsDeath], saves[2], random);
    RollValue(base[SaveVsToxins], saves[3], random);

    // Skills: the race lists Run, Jump, Flip, Climb, Swim, Leap.
    const auto& skills = race.specialSkillCodes;
    RollValue(base[ClimbSkill], skills[3], random);
    RollValue(base[FlipSkill], skills[2], random);
    RollValue(base[JumpSkill], skills[1], random);
    RollValue(base[LeapSkill], skills[5], random);
    RollValue(base[RunSkill], skills[0], random);
    RollValue(base[SwimSkill], skills[4], random);

    // Probabilities: the race lists Tackle, Death Blow, Trip, Throw, Hold.
    const auto& chances = race.probabilityCodes;
    RollValue(base[DeathBlowProbability], chances[1], random);
    RollValue(base[HoldProbability], chances[4], random);
    RollValue(base[TackleProbability], chances[0], random);
    RollValue(base[ThrowProbability], chances[3], random);
    RollValue(base[TripProbability], chances[2], random);

    if (race.abilitiesFile != "None") {
      PickRandomAbilities(record, context.data, random, raceIndex);
      ResolveAbilityBonuses(record, context.data, random);
    }
    if (race.modificationsFile != "None") PickRandomModifications(record, context.data, random, raceIndex);
  }

  ComputeDamages(record, true);
}

}  // namespace korvath
