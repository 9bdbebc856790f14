// The character record's values: which game values and typed fields a record
// holds, their stable names (a saved character names its values by them), the
// three layers a value can have and what each layer holds.
//
// Every game value is text: a whole number in plain decimal digits, "n/a" for a
// value that does not apply to the race or class, or "" for a value not set
// since the last reset.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/common/enum_array.h"

namespace korvath {

// The game values, in the order of the special-ability layer (see
// kAbilityLayerValues), then the damages and the probabilities.
enum class Value : uint8_t {
  BodyPointTotal,
  BodyPointsHead,
  BodyPointsNeck,
  BodyPointsLeftArm,
  BodyPointsRightArm,
  BodyPointsLeftHand,
  BodyPointsRightHand,
  BodyPointsMainBody,
  BodyPointsLeftLeg,
  BodyPointsRightLeg,
  BodyPointsLeftFoot,
  BodyPointsRightFoot,
  BodyPointsOther,  // the race's own location
  PhysicalStrength,
  PhysicalEndurance,
  PhysicalBeauty,
  Intelligence,
  MentalEndurance,
  Charisma,
  Agility,
  Speed,
  Trust,
  SaveVsKO,
  SaveVsMagic,
  SaveVsDeath,
  SaveVsToxins,
  SaveVsComa,
  PsionicEnergyPool,
  BloodPool,
  Dodge,
  Parry,
  SimultaneousAttack,
  HandToHandStrike,
  FirearmsStrike,
  EnergyWeaponStrike,
  AssaultWeaponStrike,
  RunSkill,
  JumpSkill,
  FlipSkill,
  ClimbSkill,
  SwimSkill,
  LeapSkill,
  PunchDamage,
  KickDamage,
  JumpKickDamage,
  StompDamage,
  MaulDamage,
  AttackDamage,
  TackleProbability,
  DeathBlowProbability,
  TripProbability,
  ThrowProbability,
  HoldProbability,
};
inline constexpr std::size_t kValueCount = 53;

// The fields the player types on the sheet.
enum class TypedField : uint8_t {
  PlayerName,
  CharacterName,
  Alias,
  Occupation,
  Rank,
  EdgePoints,
  Age,
  Sex,
  HairColor,
  EyeColor,
  Height,
  Weight,
};
inline constexpr std::size_t kTypedFieldCount = 12;

// One text per game value, or per typed field.
using ValueArray = EnumArray<std::string, Value, kValueCount>;
using TypedFieldArray = EnumArray<std::string, TypedField, kTypedFieldCount>;

// Every value, and every typed field, in enum order.
inline constexpr auto kAllValues = [] {
  std::array<Value, kValueCount> all{};
  for (std::size_t i = 0; i < kValueCount; ++i)
    all[i] = static_cast<Value>(i);
  return all;
}();
inline constexpr auto kAllTypedFields = [] {
  std::array<TypedField, kTypedFieldCount> all{};
  for (std::size_t i = 0; i < kTypedFieldCount; ++i)
    all[i] = static_cast<TypedField>(i);
  return all;
}();

// ---- Groups, in the orders of the game data ----------------------------------------

// Physical Strength ... Trust.
inline constexpr auto kStatValues = [] {
  using enum Value;
  return std::array{PhysicalStrength, PhysicalEndurance, PhysicalBeauty, Intelligence, MentalEndurance,
                    Charisma,         Agility,           Speed,          Trust};
}();
// K.O., Magic, Death, Toxins, Coma.
inline constexpr auto kSaveValues = [] {
  using enum Value;
  return std::array{SaveVsKO, SaveVsMagic, SaveVsDeath, SaveVsToxins, SaveVsComa};
}();
// The two pools, dodge, parry, simultaneous attack, the four strikes.
inline constexpr auto kPoolAndStrikeValues = [] {
  using enum Value;
  return std::array{PsionicEnergyPool,  BloodPool,        Dodge,          Parry,
                    SimultaneousAttack, HandToHandStrike, FirearmsStrike, EnergyWeaponStrike,
                    AssaultWeaponStrike};
}();
// Run, Jump, Flip, Climb, Swim, Leap.
inline constexpr auto kSkillValues = [] {
  using enum Value;
  return std::array{RunSkill, JumpSkill, FlipSkill, ClimbSkill, SwimSkill, LeapSkill};
}();
// The locations in the race's order (right before left), which is also the
// sheet's: Head, Neck, Right Arm, Left Arm, Right Hand, Left Hand, Main Body,
// Right Leg, Left Leg, Right Foot, Left Foot, the race's own location.
inline constexpr auto kLocationValues = [] {
  using enum Value;
  return std::array{BodyPointsHead,      BodyPointsNeck,      BodyPointsRightArm, BodyPointsLeftArm,
                    BodyPointsRightHand, BodyPointsLeftHand,  BodyPointsMainBody, BodyPointsRightLeg,
                    BodyPointsLeftLeg,   BodyPointsRightFoot, BodyPointsLeftFoot, BodyPointsOther};
}();
// Punch, Kick, Jump Kick, Stomp, Maul, Attack.
inline constexpr auto kDamageValues = [] {
  using enum Value;
  return std::array{PunchDamage, KickDamage, JumpKickDamage, StompDamage, MaulDamage, AttackDamage};
}();
// Tackle, Death Blow, Trip, Throw, Hold.
inline constexpr auto kProbabilityValues = [] {
  using enum Value;
  return std::array{TackleProbability, DeathBlowProbability, TripProbability, ThrowProbability,
                    HoldProbability};
}();

// ---- Layers --------------------------------------------------------------------------

// A value a class or a special ability can change is held in layers: the base
// (rolled from the race), the class's bonus and the special abilities' bonus.
enum class Layer : uint8_t { Base, Class, Ability };
inline constexpr std::array kLayers = {Layer::Base, Layer::Class, Layer::Ability};

// The base layer holds every value. The class layer holds the class's body
// points (as its body point total), then the 23 values a class's bonuses give,
// in the class data's order: the nine stats, the five saves (K.O., Magic, Death,
// Toxins, Coma), the two pools, dodge, parry, simultaneous attack, the four
// strikes.
inline constexpr auto kClassLayerValues = [] {
  using enum Value;
  return std::array{// the class's body points
                    BodyPointTotal,
                    // stats
                    PhysicalStrength, PhysicalEndurance, PhysicalBeauty, Intelligence, MentalEndurance,
                    Charisma, Agility, Speed, Trust,
                    // saves
                    SaveVsKO, SaveVsMagic, SaveVsDeath, SaveVsToxins, SaveVsComa,
                    // pools, dodge, parry, simultaneous attack, strikes
                    PsionicEnergyPool, BloodPool, Dodge, Parry, SimultaneousAttack, HandToHandStrike,
                    FirearmsStrike, EnergyWeaponStrike, AssaultWeaponStrike};
}();

// The special-ability layer, in the order of an ability's bonus codes: the body
// point total, the twelve locations (left before right), the 23 values of the
// class's bonuses, the six special skills.
inline constexpr auto kAbilityLayerValues = [] {
  using enum Value;
  return std::array{// body points
                    BodyPointTotal, BodyPointsHead, BodyPointsNeck, BodyPointsLeftArm, BodyPointsRightArm,
                    BodyPointsLeftHand, BodyPointsRightHand, BodyPointsMainBody, BodyPointsLeftLeg,
                    BodyPointsRightLeg, BodyPointsLeftFoot, BodyPointsRightFoot, BodyPointsOther,
                    // stats
                    PhysicalStrength, PhysicalEndurance, PhysicalBeauty, Intelligence, MentalEndurance,
                    Charisma, Agility, Speed, Trust,
                    // saves
                    SaveVsKO, SaveVsMagic, SaveVsDeath, SaveVsToxins, SaveVsComa,
                    // pools, dodge, parry, simultaneous attack, strikes
                    PsionicEnergyPool, BloodPool, Dodge, Parry, SimultaneousAttack, HandToHandStrike,
                    FirearmsStrike, EnergyWeaponStrike, AssaultWeaponStrike,
                    // special skills
                    RunSkill, JumpSkill, FlipSkill, ClimbSkill, SwimSkill, LeapSkill};
}();

// Whether `layer` holds `value`.
bool LayerHolds(Layer layer, Value value);

// ---- Names ---------------------------------------------------------------------------

// The stable lower-camel-case name of a value or typed field ("physicalStrength",
// "saveVsKO", "bodyPointsLeftArm", "playerName", "hairColor", ...).
std::string_view ValueName(Value value);
std::string_view TypedFieldName(TypedField field);

// The value or typed field of that exact name; nothing for any other text.
std::optional<Value> ValueFromName(std::string_view name);
std::optional<TypedField> TypedFieldFromName(std::string_view name);

// ---- Sums ----------------------------------------------------------------------------

// The effective value of a field from its layers: "n/a" when the first value is
// "n/a", otherwise the sum of the leading numbers, each partial sum rounded half
// to even, as decimal text.
std::string SumValueList(std::span<const std::string_view> values);
std::string SumValueList(std::initializer_list<std::string_view> values);

}  // namespace korvath
