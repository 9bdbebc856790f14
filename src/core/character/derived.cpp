// Values computed from other values: damages, the body point share-out and the
// special-ability layer.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "core/character/character.h"
#include "core/character/value_text.h"
#include "core/common/numbers.h"
#include "core/dice/dice.h"

namespace korvath {

namespace {

// A percent is held either as a number or as text; text is read by its leading number.
double PercentNumber(const PercentValue& value) {
  if (const double* number = std::get_if<double>(&value)) return *number;
  return LeadingNumber(std::get<std::string>(value));
}

// Whole number to text for a floored share, kept within the 32-bit range.
std::string FloorText(double value) {
  // Every comparison with NaN is false, so NaN would pass both clamps below unchanged; it is
  // turned into 0 here instead.
  if (std::isnan(value)) return "0";
  double floored = std::floor(value);
  // Clamping before the cast keeps the conversion in range: a share of 3e10 is written as
  // 2147483647.
  if (floored < std::numeric_limits<int32_t>::min()) floored = std::numeric_limits<int32_t>::min();
  if (floored > std::numeric_limits<int32_t>::max()) floored = std::numeric_limits<int32_t>::max();
  return DecimalText(static_cast<int64_t>(floored));
}

// The order in which an ability's codes are resolved, after the body point total.
constexpr auto kResolveOrder = [] {
  using enum Value;
  return std::array{// locations
                    BodyPointsMainBody, BodyPointsHead, BodyPointsLeftArm, BodyPointsLeftFoot,
                    BodyPointsLeftHand, BodyPointsLeftLeg, BodyPointsNeck, BodyPointsOther,
                    BodyPointsRightArm, BodyPointsRightFoot, BodyPointsRightHand, BodyPointsRightLeg,
                    // stats
                    PhysicalStrength, PhysicalEndurance, PhysicalBeauty, Intelligence, MentalEndurance,
                    Charisma, Agility, Speed, Trust,
                    // saves
                    SaveVsComa, SaveVsDeath, SaveVsKO, SaveVsMagic, SaveVsToxins,
                    // pools, dodge, parry, simultaneous attack, strikes
                    PsionicEnergyPool, BloodPool, Dodge, Parry, SimultaneousAttack, HandToHandStrike,
                    FirearmsStrike, EnergyWeaponStrike, AssaultWeaponStrike,
                    // run, jump, flip, climb, swim, leap
                    RunSkill, JumpSkill, FlipSkill, ClimbSkill, SwimSkill, LeapSkill};
}();
// ResolveAbilityBonuses resolves the body point total first and then this order, so together they
// give one entry for each value of the ability layer. A layer value added without an entry here
// fails this size check.
static_assert(kResolveOrder.size() == kAbilityLayerValues.size() - 1);

}  // namespace

// Punch is base plus class strength, and every other damage follows from it. Strength 12 with
// class 3 gives punch 15, kick 20, jump kick 25, maul 40, and stomp and attack 15. An "n/a"
// strength in either layer makes all of them "n/a".
void ComputeDamages(CharacterRecord& record, bool withAbilityStrength) {
  using enum Value;
  ValueArray& base = record.base;
  std::string& punch = base[PunchDamage];
  const std::string& strength = base[PhysicalStrength];
  const std::string& classStrength = record.classBonus[PhysicalStrength];
  if (IsNotApplicable(strength) || IsNotApplicable(classStrength)) {
    punch = kNotApplicable;
  } else {
    punch = WholeValueText(LeadingNumber(classStrength) + LeadingNumber(strength));
  }
  // Each selected ability's strength code is read as it stands. It therefore needs to be resolved
  // to a number already, as ResolveAbilityBonuses leaves it.
  if (withAbilityStrength && !IsNotApplicable(punch)) {
    for (const RaceAbility& ability : record.SelectedAbilities)
      punch =
          WholeValueText(LeadingNumber(punch) + LeadingNumber(AbilityBonusCode(ability, PhysicalStrength)));
  }
  auto plus = [](const std::string& from, double add) {
    return IsNotApplicable(from) ? std::string(kNotApplicable) : WholeValueText(LeadingNumber(from) + add);
  };
  base[KickDamage] = plus(punch, 5);
  base[JumpKickDamage] = plus(base[KickDamage], 5);
  base[StompDamage] = plus(punch, 0);
  base[MaulDamage] = plus(base[JumpKickDamage], 15);
  base[AttackDamage] = plus(punch, 0);
}

// An invalid race index leaves the record unchanged. Each location's share is the total of all
// three layers times the race's percent for that location, floored. A total of 45 at 25 percent
// gives 11.25, written as 11.
void DistributeBodyPoints(CharacterRecord& record, const GameData& data) {
  if (!data.Races.Valid(record.raceIndex)) return;
  const RaceRecord& race = data.Races[record.raceIndex];
  // The class layer's total is the class's body points.
  double total = WholeValue(LeadingNumber(record.base[Value::BodyPointTotal]) +
                            LeadingNumber(record.classBonus[Value::BodyPointTotal]) +
                            LeadingNumber(record.abilityBonus[Value::BodyPointTotal]));
  for (size_t k = 0; k < kLocationValues.size(); ++k) {
    double share = total * PercentNumber(race.bodyPointPercents[k]) / 100;
    // The share as it reads when written with 15 significant digits, so that
    // 29.999999999999996 counts as 30.
    double written = LeadingNumber(CanonicalNumberText(share));
    record.base[kLocationValues[k]] = FloorText(written);
  }
}

// A code starting with '%' is a percent of the base value: "%50" on a base of 18 gives 9. Any
// other code, including an empty one, is rolled as dice.
std::string EvaluateBonusCode(std::string_view code, std::string_view base, Random& random) {
  if (!code.empty() && code.front() == '%') {
    double percent = LeadingNumber(code.substr(1));
    return WholeValueText(LeadingNumber(base) * percent / 100);
  }
  return DecimalText(RollDiceCode(code, random));
}

// Each ability's codes are overwritten with their results, so a second call would evaluate those
// results as codes. When the resolved body point total is positive, the base location shares are
// redistributed before the location codes run, and their percent codes take those shares as their
// base.
void ResolveAbilityBonuses(CharacterRecord& record, const GameData& data, Random& random) {
  ClearAbilityBonuses(record);
  for (RaceAbility& ability : record.SelectedAbilities) {
    auto resolve = [&](Value value) {
      std::string& code = AbilityBonusCode(ability, value);
      code = EvaluateBonusCode(code, record.base[value], random);
      return code;
    };
    auto total = StrictNumber(resolve(Value::BodyPointTotal));
    if (total && *total > 0) DistributeBodyPoints(record, data);
    for (Value value : kResolveOrder)
      resolve(value);
  }
  SumAbilityBonuses(record);
}

// Adds into the layer as it stands, so it relies on ClearAbilityBonuses having run first. A second
// call without clearing counts every bonus twice.
void SumAbilityBonuses(CharacterRecord& record) {
  for (const RaceAbility& ability : record.SelectedAbilities) {
    for (Value value : kAbilityLayerValues) {
      std::string& bonus = record.abilityBonus[value];
      bonus = WholeValueText(LeadingNumber(bonus) + LeadingNumber(AbilityBonusCode(ability, value)));
    }
  }
}

void ClearAbilityBonuses(CharacterRecord& record) {
  record.abilityBonus = ValueArray{};
}

// Clearing the bonus layer together with the abilities leaves no bonus of a removed ability
// behind.
void ClearSelectedAbilities(CharacterRecord& record) {
  record.SelectedAbilities.Clear();
  ClearAbilityBonuses(record);
}

}  // namespace korvath
