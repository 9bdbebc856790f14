// Values computed from other values: damages, the body point share-out and the
// special-ability layer.
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "character/character.h"
#include "character/value_text.h"
#include "common/numbers.h"
#include "dice/dice.h"

namespace korvath {

namespace {

using R = CharacterRecord;

// The race's percentages are in location order (Head, Neck, Right Arm, Left
// Arm, ...); the record's locations in that order:
constexpr std::array<RecordField, kLocationCount> kLocationFields = {
    &R::bodyPointsHead,      &R::bodyPointsNeck,      &R::bodyPointsRightArm, &R::bodyPointsLeftArm,
    &R::bodyPointsRightHand, &R::bodyPointsLeftHand,  &R::bodyPointsMainBody, &R::bodyPointsRightLeg,
    &R::bodyPointsLeftLeg,   &R::bodyPointsRightFoot, &R::bodyPointsLeftFoot, &R::bodyPointsOther};

// A race percentage is held either as a number or as text; for text, its leading number is taken.
double PercentNumber(const PercentValue& value) {
  if (const double* number = std::get_if<double>(&value)) return *number;
  return LeadingNumber(std::get<std::string>(value));
}

// Whole number to text for a floored share, kept within the 32-bit range.
std::string FloorText(double value) {
  // NaN is caught first, because flooring it and casting it to an integer would give no meaningful
  // whole number.
  if (std::isnan(value)) return "0";
  double floored = std::floor(value);
  // The value is clamped before the cast, since casting a double outside the integer range is
  // undefined; for example, 3e10 becomes 2147483647.
  if (floored < std::numeric_limits<int32_t>::min()) floored = std::numeric_limits<int32_t>::min();
  if (floored > std::numeric_limits<int32_t>::max()) floored = std::numeric_limits<int32_t>::max();
  return DecimalText(static_cast<int64_t>(floored));
}

// Ability-layer field numbers (see AbilityBonusLayer) in the order their codes
// are resolved, after the body point total (0).
enum : int {
  // These are positions in the ability layer, with field 0 being the body point total; their order
  // differs from kLocationFields (left arm comes before right arm here).
  kHead = 1,
  kNeck,
  kLeftArm,
  kRightArm,
  kLeftHand,
  kRightHand,
  kMainBody,
  kLeftLeg,
  kRightLeg,
  kLeftFoot,
  kRightFoot,
  kOther,
  // The nine stats take fields 13 to 21, the pools 27 to 35, and the six skills 36 to 41.
  kFirstStat = 13,
  kSaveVsKO = 22,
  kSaveVsMagic,
  kSaveVsDeath,
  kSaveVsToxins,
  kSaveVsComa,
  kFirstPool = 27,
  kFirstSkill = 36,
};
// Each resolve may draw from the generator, so this order decides which roll of a seeded run lands
// in which field.
constexpr int kResolveOrder[] = {
    // locations
    kMainBody, kHead, kLeftArm, kLeftFoot, kLeftHand, kLeftLeg, kNeck, kOther, kRightArm, kRightFoot,
    kRightHand, kRightLeg,
    // stats
    kFirstStat + 0, kFirstStat + 1, kFirstStat + 2, kFirstStat + 3, kFirstStat + 4, kFirstStat + 5,
    kFirstStat + 6, kFirstStat + 7, kFirstStat + 8,
    // saves
    kSaveVsComa, kSaveVsDeath, kSaveVsKO, kSaveVsMagic, kSaveVsToxins,
    // pools, dodge, parry, simultaneous attack, strikes
    kFirstPool + 0, kFirstPool + 1, kFirstPool + 2, kFirstPool + 3, kFirstPool + 4, kFirstPool + 5,
    kFirstPool + 6, kFirstPool + 7, kFirstPool + 8,
    // run, jump, flip, climb, swim, leap
    kFirstSkill + 0, kFirstSkill + 1, kFirstSkill + 2, kFirstSkill + 3, kFirstSkill + 4, kFirstSkill + 5};
// 12 locations, 9 stats, 5 saves, 9 pools and 6 skills make 41 entries, plus field 0; a layer
// field left out of this list stops the build.
static_assert(std::size(kResolveOrder) == kAbilityLayerCount - 1);

}  // namespace

// If either strength reads not-applicable, punch and every damage derived from it are
// not-applicable. For example, strength 12 with class bonus 3 gives punch 15, kick 20, jump kick
// 25, stomp 15, maul 40 and attack 15.
void ComputeDamages(CharacterRecord& record, bool withAbilityStrength) {
  std::string& punch = record.punchDamage;
  if (IsNotApplicable(record.physicalStrength) || IsNotApplicable(record.classBonus.physicalStrength)) {
    punch = kNotApplicable;
  } else {
    punch = WholeValueText(LeadingNumber(record.classBonus.physicalStrength) +
                           LeadingNumber(record.physicalStrength));
  }
  // Each selected ability's statBonus[0] is added to punch in turn, so every damage below rises
  // with it.
  if (withAbilityStrength && !IsNotApplicable(punch)) {
    for (const RaceAbility& ability : record.SelectedAbilities)
      punch = WholeValueText(LeadingNumber(punch) + LeadingNumber(ability.statBonus[0]));
  }
  auto plus = [](const std::string& from, double add) {
    return IsNotApplicable(from) ? std::string(kNotApplicable) : WholeValueText(LeadingNumber(from) + add);
  };
  record.kickDamage = plus(punch, 5);
  record.jumpKickDamage = plus(record.kickDamage, 5);
  record.stompDamage = plus(punch, 0);
  record.maulDamage = plus(record.jumpKickDamage, 15);
  record.attackDamage = plus(punch, 0);
}

void DistributeBodyPoints(CharacterRecord& record, const GameData& data) {
  // An invalid race index leaves the location fields untouched.
  if (!data.Races.Valid(record.raceIndex)) return;
  const RaceRecord& race = data.Races[record.raceIndex];
  double total = WholeValue(LeadingNumber(record.bodyPointTotal) + LeadingNumber(record.classBodyPoints) +
                            LeadingNumber(record.abilityBonus.bodyPointTotal));
  for (size_t k = 0; k < kLocationFields.size(); ++k) {
    // For example, a total of 40 and 33 percent give 13.2, which is written as "13". Because
    // shares are floored, the locations can add up to less than the total.
    double share = total * PercentNumber(race.bodyPointPercents[k]) / 100;
    // The share as it reads when written with 15 significant digits, so that
    // 29.999999999999996 counts as 30.
    double written = LeadingNumber(CanonicalNumberText(share));
    record.*kLocationFields[k] = FloorText(written);
  }
}

std::string EvaluateBonusCode(std::string_view code, std::string_view base, Random& random) {
  // A code such as "%50" takes that percent of base: "%50" with base "18" gives 9. Any other code,
  // including an empty one, is rolled as dice.
  if (!code.empty() && code.front() == '%') {
    double percent = LeadingNumber(code.substr(1));
    return WholeValueText(LeadingNumber(base) * percent / 100);
  }
  return DecimalText(RollDiceCode(code, random));
}

void ResolveAbilityBonuses(CharacterRecord& record, const GameData& data, Random& random) {
  // The layer starts empty and is refilled by SumAbilityBonuses at the end; each ability's codes
  // are overwritten in place by their results.
  ClearAbilityBonuses(record);
  for (RaceAbility& ability : record.SelectedAbilities) {
    auto resolve = [&](int k) {
      std::string& code = AbilityBonusCode(ability, k);
      code = EvaluateBonusCode(code, record.*kAbilityLayerBaseFields[static_cast<size_t>(k)], random);
      return code;
    };
    auto total = StrictNumber(resolve(0));
    // Body points are spread again only when the resolved total reads strictly as a number above
    // 0, and this happens before the other fields resolve.
    if (total && *total > 0) DistributeBodyPoints(record, data);
    for (int k : kResolveOrder)
      resolve(k);
  }
  SumAbilityBonuses(record);
}

// Each ability's field k is added onto layer field k as it already stands, so summing twice
// without clearing first counts every bonus twice.
void SumAbilityBonuses(CharacterRecord& record) {
  for (const RaceAbility& ability : record.SelectedAbilities) {
    for (int k = 0; k < kAbilityLayerCount; ++k) {
      std::string& field = AbilityLayerField(record.abilityBonus, k);
      field = WholeValueText(LeadingNumber(field) + LeadingNumber(AbilityBonusCode(ability, k)));
    }
  }
}

void ClearAbilityBonuses(CharacterRecord& record) {
  record.abilityBonus = AbilityBonusLayer{};
}

void ClearSelectedAbilities(CharacterRecord& record) {
  // The layer is reset as well, so no bonus from the removed abilities remains.
  record.SelectedAbilities.Clear();
  ClearAbilityBonuses(record);
}

}  // namespace korvath
