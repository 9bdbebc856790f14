/*
 * Supplies the field tables and small rules that character.h declares: clamping a number to a
 * whole 32-bit value and its text, member-pointer tables that turn a layer index k into a layer
 * field and the record field it adds to, the bonus code of a special ability for the same index,
 * the record field behind each General Information box, the reset and the stat minimum. The layer
 * tables run in parallel: entry k of a layer's member table and entry k of its base-field table
 * name the same value, and BonusCode splits the same 0 to 41 range of the ability layer into its
 * five code groups. Reordering one table without the others makes a bonus land on the wrong field.
 */
#include "character/character.h"

#include <cmath>
#include <limits>

#include "character/value_text.h"
#include "common/numbers.h"

namespace korvath {

// Turns any double into a whole value that fits int32_t. NaN gives 0. When RoundToInt32 yields a
// value, that value is used; otherwise the sign picks the nearer end of the range, so 3e10 gives
// 2147483647 and -3e10 gives -2147483648.
double WholeValue(double value) {
  if (std::isnan(value)) return 0;
  if (auto whole = RoundToInt32(value)) return *whole;
  return value < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

// The cast to int64_t cannot overflow, because WholeValue already keeps the value within the
// int32_t range.
std::string WholeValueText(double value) {
  return DecimalText(static_cast<int64_t>(WholeValue(value)));
}

using R = CharacterRecord;
using C = ClassBonusLayer;
using A = AbilityBonusLayer;

// The nine stats in the order of the stat arrays; ApplyStatMinimum walks this table, so a stat
// left out here is never raised to the minimum.
const std::array<RecordField, kStatCount> kStatFields = {
    &R::physicalStrength, &R::physicalEndurance, &R::physicalBeauty, &R::intelligence, &R::mentalEndurance,
    &R::charisma,         &R::agility,           &R::speed,          &R::trust};

namespace {

// The class layer's members in declaration order. Entry k must name the same value as
// kClassLayerBaseFields[k]. A std::array given fewer initializers than kClassLayerCount would
// still compile, with null member pointers in the missing places, so keep the two lists complete
// and in step.
constexpr std::array<std::string C::*, kClassLayerCount> kClassLayerMembers = {&C::physicalStrength,
                                                                               &C::physicalEndurance,
                                                                               &C::physicalBeauty,
                                                                               &C::intelligence,
                                                                               &C::mentalEndurance,
                                                                               &C::charisma,
                                                                               &C::agility,
                                                                               &C::speed,
                                                                               &C::trust,
                                                                               &C::saveVsKO,
                                                                               &C::saveVsMagic,
                                                                               &C::saveVsDeath,
                                                                               &C::saveVsToxins,
                                                                               &C::saveVsComa,
                                                                               &C::psionicEnergyPool,
                                                                               &C::bloodPool,
                                                                               &C::dodge,
                                                                               &C::parry,
                                                                               &C::simultaneousAttack,
                                                                               &C::handToHandStrike,
                                                                               &C::firearmsStrike,
                                                                               &C::energyWeaponStrike,
                                                                               &C::assaultWeaponStrike};

// The ability layer's members in declaration order: indices 0 to 12 are the body point total and
// locations, 13 to 35 repeat the class layer's 23 values, and 36 to 41 are the special skills.
// This matches kAbilityLayerBaseFields and the index split in BonusCode.
constexpr std::array<std::string A::*, kAbilityLayerCount> kAbilityLayerMembers = {&A::bodyPointTotal,
                                                                                   &A::bodyPointsHead,
                                                                                   &A::bodyPointsNeck,
                                                                                   &A::bodyPointsLeftArm,
                                                                                   &A::bodyPointsRightArm,
                                                                                   &A::bodyPointsLeftHand,
                                                                                   &A::bodyPointsRightHand,
                                                                                   &A::bodyPointsMainBody,
                                                                                   &A::bodyPointsLeftLeg,
                                                                                   &A::bodyPointsRightLeg,
                                                                                   &A::bodyPointsLeftFoot,
                                                                                   &A::bodyPointsRightFoot,
                                                                                   &A::bodyPointsOther,
                                                                                   &A::physicalStrength,
                                                                                   &A::physicalEndurance,
                                                                                   &A::physicalBeauty,
                                                                                   &A::intelligence,
                                                                                   &A::mentalEndurance,
                                                                                   &A::charisma,
                                                                                   &A::agility,
                                                                                   &A::speed,
                                                                                   &A::trust,
                                                                                   &A::saveVsKO,
                                                                                   &A::saveVsMagic,
                                                                                   &A::saveVsDeath,
                                                                                   &A::saveVsToxins,
                                                                                   &A::saveVsComa,
                                                                                   &A::psionicEnergyPool,
                                                                                   &A::bloodPool,
                                                                                   &A::dodge,
                                                                                   &A::parry,
                                                                                   &A::simultaneousAttack,
                                                                                   &A::handToHandStrike,
                                                                                   &A::firearmsStrike,
                                                                                   &A::energyWeaponStrike,
                                                                                   &A::assaultWeaponStrike,
                                                                                   &A::runSkill,
                                                                                   &A::jumpSkill,
                                                                                   &A::flipSkill,
                                                                                   &A::climbSkill,
                                                                                   &A::swimSkill,
                                                                                   &A::leapSkill};

}  // namespace

// Base field k is the record field that class-layer field k adds to; the names match one for one
// with kClassLayerMembers.
const std::array<RecordField, kClassLayerCount> kClassLayerBaseFields = {&R::physicalStrength,
                                                                         &R::physicalEndurance,
                                                                         &R::physicalBeauty,
                                                                         &R::intelligence,
                                                                         &R::mentalEndurance,
                                                                         &R::charisma,
                                                                         &R::agility,
                                                                         &R::speed,
                                                                         &R::trust,
                                                                         &R::saveVsKO,
                                                                         &R::saveVsMagic,
                                                                         &R::saveVsDeath,
                                                                         &R::saveVsToxins,
                                                                         &R::saveVsComa,
                                                                         &R::psionicEnergyPool,
                                                                         &R::bloodPool,
                                                                         &R::dodge,
                                                                         &R::parry,
                                                                         &R::simultaneousAttack,
                                                                         &R::handToHandStrike,
                                                                         &R::firearmsStrike,
                                                                         &R::energyWeaponStrike,
                                                                         &R::assaultWeaponStrike};

// Base field k is the record field that ability-layer field k adds to. Entry 0 is bodyPointTotal,
// and the class body points field has no entry here.
const std::array<RecordField, kAbilityLayerCount> kAbilityLayerBaseFields = {&R::bodyPointTotal,
                                                                             &R::bodyPointsHead,
                                                                             &R::bodyPointsNeck,
                                                                             &R::bodyPointsLeftArm,
                                                                             &R::bodyPointsRightArm,
                                                                             &R::bodyPointsLeftHand,
                                                                             &R::bodyPointsRightHand,
                                                                             &R::bodyPointsMainBody,
                                                                             &R::bodyPointsLeftLeg,
                                                                             &R::bodyPointsRightLeg,
                                                                             &R::bodyPointsLeftFoot,
                                                                             &R::bodyPointsRightFoot,
                                                                             &R::bodyPointsOther,
                                                                             &R::physicalStrength,
                                                                             &R::physicalEndurance,
                                                                             &R::physicalBeauty,
                                                                             &R::intelligence,
                                                                             &R::mentalEndurance,
                                                                             &R::charisma,
                                                                             &R::agility,
                                                                             &R::speed,
                                                                             &R::trust,
                                                                             &R::saveVsKO,
                                                                             &R::saveVsMagic,
                                                                             &R::saveVsDeath,
                                                                             &R::saveVsToxins,
                                                                             &R::saveVsComa,
                                                                             &R::psionicEnergyPool,
                                                                             &R::bloodPool,
                                                                             &R::dodge,
                                                                             &R::parry,
                                                                             &R::simultaneousAttack,
                                                                             &R::handToHandStrike,
                                                                             &R::firearmsStrike,
                                                                             &R::energyWeaponStrike,
                                                                             &R::assaultWeaponStrike,
                                                                             &R::runSkill,
                                                                             &R::jumpSkill,
                                                                             &R::flipSkill,
                                                                             &R::climbSkill,
                                                                             &R::swimSkill,
                                                                             &R::leapSkill};

// The index goes through std::array::at, so a k outside 0 to 22 throws std::out_of_range rather
// than reading past the table.
std::string& ClassLayerField(ClassBonusLayer& layer, int k) {
  return layer.*kClassLayerMembers.at(k);
}
// Same lookup for a read-only layer; it follows the same index rules.
const std::string& ClassLayerField(const ClassBonusLayer& layer, int k) {
  return layer.*kClassLayerMembers.at(k);
}

// The index goes through std::array::at, so a k outside 0 to 41 throws std::out_of_range.
std::string& AbilityLayerField(AbilityBonusLayer& layer, int k) {
  return layer.*kAbilityLayerMembers.at(k);
}
// Same lookup for a read-only layer; it follows the same index rules.
const std::string& AbilityLayerField(const AbilityBonusLayer& layer, int k) {
  return layer.*kAbilityLayerMembers.at(k);
}

namespace {
// One template serves both overloads: auto& deduces a const reference for a const RaceAbility and
// a mutable one otherwise. Each bound is the start of the next group, and k minus that start
// indexes the group. For example, k = 15 (the third stat) fails k < 13 and passes k < kSaves, so
// it reads statBonus.at(2).
template <typename Ability>
auto& BonusCode(Ability& ability, int k) {
  constexpr int kStats = 13, kSaves = kStats + kStatCount, kPools = kSaves + kSaveCount,
                kSkills = kPools + kPoolAndStrikeCount;
  if (k < kStats) return ability.bodyPointBonus.at(k);
  if (k < kSaves) return ability.statBonus.at(k - kStats);
  if (k < kPools) return ability.saveBonus.at(k - kSaves);
  if (k < kSkills) return ability.poolAndStrikeBonus.at(k - kPools);
  return ability.specialSkillBonus.at(k - kSkills);
}
}  // namespace

// Mutable access, so the resolver can overwrite a code with its resolved number in the ability's
// own copy.
std::string& AbilityBonusCode(RaceAbility& ability, int k) {
  return BonusCode(ability, k);
}
// Read-only access with the same index mapping as the mutable overload.
const std::string& AbilityBonusCode(const RaceAbility& ability, int k) {
  return BonusCode(ability, k);
}

// Position i in the table stands for txtItem(i). A nullptr entry marks a read-only box (3 race, 6
// education level, 7 wealth), and the box keeps its value through other means. Example: index 8
// returns &record.edgePoints, while 7 and 15 both return nullptr.
std::string* EditableItemField(CharacterRecord& record, int txtItemIndex) {
  static constexpr std::array<RecordField, 15> kItems = {
      &R::playerName, &R::characterName, &R::alias,    nullptr,        &R::occupation,
      &R::rank,       nullptr,           nullptr,      &R::edgePoints, &R::age,
      &R::sex,        &R::hairColor,     &R::eyeColor, &R::height,     &R::weight};
  if (txtItemIndex < 0 || txtItemIndex >= static_cast<int>(kItems.size())) return nullptr;
  RecordField field = kItems[static_cast<size_t>(txtItemIndex)];
  return field ? &(record.*field) : nullptr;
}

// Assigning a value-initialized record resets every member to its default initializer, members
// added later included, so no list of fields needs upkeep here.
void ResetCharacter(CharacterRecord& record) {
  // Every text field and both layers "", the four indices 0, both lists empty.
  record = CharacterRecord{};
}

// MinStat counts only while EnforceMinStat is on; with it off the floor is 1, whatever MinStat
// holds.
int32_t EffectiveStatMinimum(const Settings& settings) {
  return settings.EnforceMinStat ? settings.MinStat : 1;
}

// Only raises stats, never lowers them, and leaves "n/a" untouched so a stat that does not apply
// to the race stays that way. Example with minimum 3: "2" becomes "3" and "5" is kept. A raised
// stat is rewritten as plain decimal text.
void ApplyStatMinimum(CharacterRecord& record, int32_t minimum) {
  for (RecordField field : kStatFields) {
    std::string& stat = record.*field;
    if (!IsNotApplicable(stat) && LeadingNumber(stat) < minimum) stat = DecimalText(minimum);
  }
}

}  // namespace korvath
