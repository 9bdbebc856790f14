// The one character the program works on, and the rules that fill it.
//
// Every game value is text (see core/character/values.h). Values a class or a special
// ability can change are held in layers (base, classBonus, abilityBonus); the
// sheet shows their sum.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/character/values.h"
#include "core/common/numbered_list.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"

namespace korvath {

struct CharacterRecord {
  TypedFieldArray typedFields;
  int16_t raceIndex = 0;            // position in Races; 0 = no race
  int16_t classIndex = 0;           // position in Classes; 0 = no class
  int16_t educationLevelIndex = 0;  // position in EducationLevels; 0 after a reset
  std::string wealth;
  // The three layers (see kClassLayerValues and kAbilityLayerValues for what
  // the class and ability layers hold; their other entries stay "").
  ValueArray base;
  ValueArray classBonus;
  // Copies of entries of the race's abilities; after ResolveAbilityBonuses their
  // bonus codes hold the resolved numbers.
  NumberedList<RaceAbility> SelectedAbilities;
  ValueArray abilityBonus;
  NumberedList<RaceModification> AppliedModifications;

  ValueArray& Values(Layer layer) {
    return layer == Layer::Class ? classBonus : layer == Layer::Ability ? abilityBonus : base;
  }
  const ValueArray& Values(Layer layer) const {
    return layer == Layer::Class ? classBonus : layer == Layer::Ability ? abilityBonus : base;
  }

  bool operator==(const CharacterRecord&) const = default;
};

// An ability's bonus code for a value of the ability layer (see
// kAbilityLayerValues); std::out_of_range for any other value.
std::string& AbilityBonusCode(RaceAbility& ability, Value value);
const std::string& AbilityBonusCode(const RaceAbility& ability, Value value);

// ---- Rules ----------------------------------------------------------------------

// What the rules that roll read: the game data, the settings (read at the moment
// of the roll) and the program's random generator.
struct GenerationContext {
  const GameData& data;
  const Settings& settings;
  Random& random;
};

// Clears the record: every typed field, the wealth and every layer become "",
// the four indices 0, both lists empty.
void ResetCharacter(CharacterRecord& record);

// Fills the record from race `raceIndex` (a position in Races). A full roll sets
// stats, pools, education level, body points, saves, skills, probabilities,
// random abilities (resolved) and modifications, then the damages; a stats-only
// reroll changes just the nine stats, both pools and the damages. A race index
// outside Races leaves the record unchanged.
void RollCharacter(CharacterRecord& record, const GenerationContext& context, int16_t raceIndex,
                   bool statsOnly);

// Raises every stat that is not "n/a" and reads below `minimum` to `minimum`.
void ApplyStatMinimum(CharacterRecord& record, int32_t minimum);

// The minimum RollCharacter and ApplyClass apply: MinStat when EnforceMinStat is
// on, else 1.
int32_t EffectiveStatMinimum(const Settings& settings);

// Draws an education level on a percentile roll: the first level whose range
// holds the roll, else the first level. 0 when there are no levels.
int16_t RollEducationLevel(const GameData& data, Random& random);

// Replaces SelectedAbilities (or AppliedModifications) by a random draw of the
// race's count code of distinct names. A count below 1 leaves the list as it is;
// a count above the number of distinct names draws each name once.
void PickRandomAbilities(CharacterRecord& record, const GameData& data, Random& random, int16_t raceIndex);
void PickRandomModifications(CharacterRecord& record, const GameData& data, Random& random,
                             int16_t raceIndex);

// ---- Derived values ---------------------------------------------------------------

// Sets the six damages from strength (base + class, plus the selected
// abilities' strength bonuses when withAbilityStrength).
void ComputeDamages(CharacterRecord& record, bool withAbilityStrength);

// Shares the body point total (base + class + ability layer; the class layer's
// total is the class's body points) out over the twelve locations by the race's
// percentages, each rounded down.
void DistributeBodyPoints(CharacterRecord& record, const GameData& data);

// One bonus code resolved against a base value: "%p" is p percent of the base
// (rounded half to even), anything else a dice code. Decimal text.
std::string EvaluateBonusCode(std::string_view code, std::string_view base, Random& random);

// Resolves every selected ability's bonus codes into numbers, in their fixed
// order, and rebuilds the ability layer.
void ResolveAbilityBonuses(CharacterRecord& record, const GameData& data, Random& random);

// Totals the resolved bonuses of the selected abilities into the ability layer.
void SumAbilityBonuses(CharacterRecord& record);

void ClearAbilityBonuses(CharacterRecord& record);
// Empties SelectedAbilities, then the ability layer.
void ClearSelectedAbilities(CharacterRecord& record);

// ---- Class rules --------------------------------------------------------------------

// Whether a rolled character may take class `classIndex`; when not, the title
// and text of the message the sheet shows.
struct ClassVerdict {
  bool allowed = false;
  std::string title;
  std::string text;
};
ClassVerdict CheckClassEligibility(const CharacterRecord& record, const GameData& data, int16_t classIndex);

// Takes class `classIndex` into the record: the class layer (its body points
// rolled first, then its stats), class index, wealth, damages without ability strength, no special abilities,
// then the stat minimum. Does not check eligibility. An index outside Classes
// leaves the record unchanged.
void ApplyClass(CharacterRecord& record, const GenerationContext& context, int16_t classIndex);

}  // namespace korvath
