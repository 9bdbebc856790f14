/*
 * Maps each game value and typed field to its stable saved name and back, tells which layers hold
 * a value, and sums a value's layers into text. The static_asserts tie the group arrays to the
 * game data's counts. Membership turns the layer lists into lookup tables at compile time.
 * FindName turns a name's position in its table into the enumerator, so each table must stay in
 * enum order.
 */
#include "core/character/values.h"

#include <algorithm>

#include "core/common/numbers.h"
#include "core/data/gamedata.h"

namespace korvath {

// If a value is added to a group without a matching change to the game data's count, or the
// reverse, the build stops here.
static_assert(kStatValues.size() == kStatCount);
static_assert(kSaveValues.size() == kSaveCount);
static_assert(kPoolAndStrikeValues.size() == kPoolAndStrikeCount);
static_assert(kSkillValues.size() == kSpecialSkillCount);
static_assert(kLocationValues.size() == kLocationCount);
static_assert(kProbabilityValues.size() == kProbabilityCount);
// The class layer is the body point total followed by 9 stats, 5 saves and 9 pools and strikes: 1
// + 9 + 5 + 9 = 24.
static_assert(kClassLayerValues.size() == 1 + kStatCount + kSaveCount + kPoolAndStrikeCount);
// The ability layer is the total and 12 locations, then the class layer without its own total,
// then 6 skills: 1 + 12 + 23 + 6 = 42.
static_assert(kAbilityLayerValues.size() ==
              1 + kLocationCount + kClassLayerValues.size() - 1 + kSpecialSkillCount);
// With the last enumerator plus one equal to the count, the name tables and membership tables have
// an entry for every enumerator.
static_assert(static_cast<std::size_t>(Value::HoldProbability) + 1 == kValueCount);
static_assert(static_cast<std::size_t>(TypedField::Weight) + 1 == kTypedFieldCount);

namespace {

// The names are part of the saved character file: never change one.
constexpr EnumArray<std::string_view, Value, kValueCount> kValueNames = {{
    "bodyPointTotal",
    "bodyPointsHead",
    "bodyPointsNeck",
    "bodyPointsLeftArm",
    "bodyPointsRightArm",
    "bodyPointsLeftHand",
    "bodyPointsRightHand",
    "bodyPointsMainBody",
    "bodyPointsLeftLeg",
    "bodyPointsRightLeg",
    "bodyPointsLeftFoot",
    "bodyPointsRightFoot",
    "bodyPointsOther",
    "physicalStrength",
    "physicalEndurance",
    "physicalBeauty",
    "intelligence",
    "mentalEndurance",
    "charisma",
    "agility",
    "speed",
    "trust",
    "saveVsKO",
    "saveVsMagic",
    "saveVsDeath",
    "saveVsToxins",
    "saveVsComa",
    "psionicEnergyPool",
    "bloodPool",
    "dodge",
    "parry",
    "simultaneousAttack",
    "handToHandStrike",
    "firearmsStrike",
    "energyWeaponStrike",
    "assaultWeaponStrike",
    "runSkill",
    "jumpSkill",
    "flipSkill",
    "climbSkill",
    "swimSkill",
    "leapSkill",
    "punchDamage",
    "kickDamage",
    "jumpKickDamage",
    "stompDamage",
    "maulDamage",
    "attackDamage",
    "tackleProbability",
    "deathBlowProbability",
    "tripProbability",
    "throwProbability",
    "holdProbability",
}};

// These are saved names too, in TypedField order, since FindName converts a position here into the
// field.
constexpr EnumArray<std::string_view, TypedField, kTypedFieldCount> kTypedFieldNames = {{
    "playerName",
    "characterName",
    "alias",
    "occupation",
    "rank",
    "edgePoints",
    "age",
    "sex",
    "hairColor",
    "eyeColor",
    "height",
    "weight",
}};

// Builds the table at compile time; a value listed twice simply sets its entry again.
template <typename Values>
constexpr EnumArray<bool, Value, kValueCount> Membership(const Values& values) {
  EnumArray<bool, Value, kValueCount> holds{};
  for (Value value : values)
    holds[value] = true;
  return holds;
}
constexpr auto kClassLayerHolds = Membership(kClassLayerValues);
constexpr auto kAbilityLayerHolds = Membership(kAbilityLayerValues);

template <typename Enum, typename Names>
std::optional<Enum> FindName(std::string_view name, const Names& names) {
  auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  // The name's offset in the table becomes the enumerator; if a name appears twice, the first
  // match wins.
  return static_cast<Enum>(found - names.begin());
}

}  // namespace

bool LayerHolds(Layer layer, Value value) {
  switch (layer) {
    case Layer::Base:
      return true;
    case Layer::Class:
      return kClassLayerHolds[value];
    case Layer::Ability:
      return kAbilityLayerHolds[value];
  }
  // Reached only for a Layer value outside the three enumerators.
  return false;
}

std::string_view ValueName(Value value) {
  return kValueNames[value];
}

std::string_view TypedFieldName(TypedField field) {
  return kTypedFieldNames[field];
}

std::optional<Value> ValueFromName(std::string_view name) {
  return FindName<Value>(name, kValueNames);
}

std::optional<TypedField> TypedFieldFromName(std::string_view name) {
  return FindName<TypedField>(name, kTypedFieldNames);
}

std::string SumValueList(std::span<const std::string_view> values) {
  // Only the first layer is checked for "n/a"; the base layer decides whether the value applies at
  // all.
  if (!values.empty() && values.front() == "n/a") return "n/a";
  double sum = 0;
  for (std::string_view v : values) {
    // Each partial sum is rounded before the next layer is added: layers "10", "-3" and "2" give
    // 10, then 7, then 9, so the result is "9".
    auto rounded = RoundToInt32(sum + LeadingNumber(v));
    // A sum that leaves the 32-bit range cannot be shown as a number; the
    // field then stays at the last sum that could.
    if (!rounded) break;
    sum = *rounded;
  }
  // An empty list sums to 0 and gives "0".
  return DecimalText(static_cast<int64_t>(sum));
}

std::string SumValueList(std::initializer_list<std::string_view> values) {
  // The span views the list's own elements, which live until this call returns.
  return SumValueList(std::span<const std::string_view>(values.begin(), values.size()));
}

}  // namespace korvath
