// The one character the program works on, and the rules that fill it.
//
// Every game value is text: a whole number in plain decimal digits, "n/a" for a
// value that does not apply to the race or class, or "" for a value not set since
// the last reset. Values a class or a special ability can change are held in
// layers (base field, classBonus, abilityBonus); the sheet shows their sum.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/numbered_list.h"
#include "common/random.h"
#include "data/gamedata.h"
#include "settings/settings.h"

namespace korvath {

// The class layer: one field per value a class changes, named like the base
// field it adds to. Order: the nine stats, the five saves (K.O., Magic, Death,
// Toxins, Coma), the two pools, dodge, parry, simultaneous attack, the four strikes.
struct ClassBonusLayer {
  std::string physicalStrength;
  std::string physicalEndurance;
  std::string physicalBeauty;
  std::string intelligence;
  std::string mentalEndurance;
  std::string charisma;
  std::string agility;
  std::string speed;
  std::string trust;
  std::string saveVsKO;
  std::string saveVsMagic;
  std::string saveVsDeath;
  std::string saveVsToxins;
  std::string saveVsComa;
  std::string psionicEnergyPool;
  std::string bloodPool;
  std::string dodge;
  std::string parry;
  std::string simultaneousAttack;
  std::string handToHandStrike;
  std::string firearmsStrike;
  std::string energyWeaponStrike;
  std::string assaultWeaponStrike;
  bool operator==(const ClassBonusLayer&) const = default;
};
inline constexpr int kClassLayerCount = 23;

// The special-ability layer. Order: the body point total, the twelve locations
// (left before right), the 23 fields of the class layer, the six special skills.
// This is also the order of an ability's bonus codes (see AbilityBonusCode).
struct AbilityBonusLayer {
  std::string bodyPointTotal;
  std::string bodyPointsHead;
  std::string bodyPointsNeck;
  std::string bodyPointsLeftArm;
  std::string bodyPointsRightArm;
  std::string bodyPointsLeftHand;
  std::string bodyPointsRightHand;
  std::string bodyPointsMainBody;
  std::string bodyPointsLeftLeg;
  std::string bodyPointsRightLeg;
  std::string bodyPointsLeftFoot;
  std::string bodyPointsRightFoot;
  std::string bodyPointsOther;
  std::string physicalStrength;
  std::string physicalEndurance;
  std::string physicalBeauty;
  std::string intelligence;
  std::string mentalEndurance;
  std::string charisma;
  std::string agility;
  std::string speed;
  std::string trust;
  std::string saveVsKO;
  std::string saveVsMagic;
  std::string saveVsDeath;
  std::string saveVsToxins;
  std::string saveVsComa;
  std::string psionicEnergyPool;
  std::string bloodPool;
  std::string dodge;
  std::string parry;
  std::string simultaneousAttack;
  std::string handToHandStrike;
  std::string firearmsStrike;
  std::string energyWeaponStrike;
  std::string assaultWeaponStrike;
  std::string runSkill;
  std::string jumpSkill;
  std::string flipSkill;
  std::string climbSkill;
  std::string swimSkill;
  std::string leapSkill;
  bool operator==(const AbilityBonusLayer&) const = default;
};
inline constexpr int kAbilityLayerCount = 42;

struct CharacterRecord {
  std::string playerName;
  std::string characterName;
  std::string alias;
  int16_t raceIndex = 0;       // position in Races; 0 = no race
  int16_t alignmentIndex = 0;  // always 0: the chosen alignment lives in the sheet's list
  int16_t classIndex = 0;      // position in Classes; 0 = no class
  std::string occupation;
  std::string rank;
  int16_t educationLevelIndex = 0;  // position in EducationLevels; 0 after a reset
  std::string wealth;
  std::string edgePoints;
  std::string age;
  std::string sex;
  std::string hairColor;
  std::string eyeColor;
  std::string height;
  std::string weight;
  std::string bodyPointTotal;
  std::string bodyPointsHead;
  std::string bodyPointsNeck;
  std::string bodyPointsLeftArm;
  std::string bodyPointsRightArm;
  std::string bodyPointsLeftHand;
  std::string bodyPointsRightHand;
  std::string bodyPointsMainBody;
  std::string bodyPointsLeftLeg;
  std::string bodyPointsRightLeg;
  std::string bodyPointsLeftFoot;
  std::string bodyPointsRightFoot;
  std::string bodyPointsOther;
  std::string classBodyPoints;
  std::string physicalStrength;
  std::string physicalEndurance;
  std::string physicalBeauty;
  std::string intelligence;
  std::string mentalEndurance;
  std::string charisma;
  std::string agility;
  std::string speed;
  std::string trust;
  std::string saveVsKO;
  std::string saveVsMagic;
  std::string saveVsDeath;
  std::string saveVsToxins;
  std::string saveVsComa;
  std::string psionicEnergyPool;
  std::string bloodPool;
  std::string dodge;
  std::string parry;
  std::string simultaneousAttack;
  std::string handToHandStrike;
  std::string firearmsStrike;
  std::string energyWeaponStrike;
  std::string assaultWeaponStrike;
  std::string runSkill;
  std::string jumpSkill;
  std::string flipSkill;
  std::string climbSkill;
  std::string swimSkill;
  std::string leapSkill;
  std::string punchDamage;
  std::string kickDamage;
  std::string jumpKickDamage;
  std::string stompDamage;
  std::string maulDamage;
  std::string attackDamage;
  std::string tackleProbability;
  std::string deathBlowProbability;
  std::string tripProbability;
  std::string throwProbability;
  std::string holdProbability;
  ClassBonusLayer classBonus;
  // Copies of entries of the race's abilities; after ResolveAbilityBonuses their
  // bonus codes hold the resolved numbers.
  NumberedList<RaceAbility> SelectedAbilities;
  AbilityBonusLayer abilityBonus;
  NumberedList<RaceModification> AppliedModifications;

  bool operator==(const CharacterRecord&) const = default;
};

// ---- Field tables -------------------------------------------------------------

using RecordField = std::string CharacterRecord::*;

// The nine stats in stat order (Physical Strength ... Trust).
extern const std::array<RecordField, kStatCount> kStatFields;

// Field k of the class layer (0 to 22) and the base field it adds to.
std::string& ClassLayerField(ClassBonusLayer& layer, int k);
const std::string& ClassLayerField(const ClassBonusLayer& layer, int k);
extern const std::array<RecordField, kClassLayerCount> kClassLayerBaseFields;

// Field k of the ability layer (0 to 41) and the base field it adds to.
std::string& AbilityLayerField(AbilityBonusLayer& layer, int k);
const std::string& AbilityLayerField(const AbilityBonusLayer& layer, int k);
extern const std::array<RecordField, kAbilityLayerCount> kAbilityLayerBaseFields;

// An ability's bonus code for ability-layer field k (0 to 41): the body point
// total and locations, the stats, the saves, the pools and strikes, the skills.
std::string& AbilityBonusCode(RaceAbility& ability, int k);
const std::string& AbilityBonusCode(const RaceAbility& ability, int k);

// The record field behind the editable General Information box txtItem(index):
// 0 playerName, 1 characterName, 2 alias, 4 occupation, 5 rank, 8 edgePoints,
// 9 age, 10 sex, 11 hairColor, 12 eyeColor, 13 height, 14 weight. nullptr for the
// read-only boxes (3 race, 6 education level, 7 wealth) and any other index.
std::string* EditableItemField(CharacterRecord& record, int txtItemIndex);

// ---- Rules ----------------------------------------------------------------------

// What the rules that roll read: the game data, the settings (read at the moment
// of the roll) and the program's random generator.
struct GenerationContext {
  const GameData& data;
  const Settings& settings;
  Random& random;
};

// Clears the record: every text field and both layers become "", the four
// indices 0, both lists empty.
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

// Shares the body point total (base + class + ability layer) out over the twelve
// locations by the race's percentages, each rounded down.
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

// Takes class `classIndex` into the record: class body points, class layer,
// class index, wealth, damages without ability strength, no special abilities,
// then the stat minimum. Does not check eligibility. An index outside Classes
// leaves the record unchanged.
void ApplyClass(CharacterRecord& record, const GenerationContext& context, int16_t classIndex);

}  // namespace korvath
