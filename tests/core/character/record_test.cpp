/*
 * Pins the layout of a CharacterRecord: reset to its default, which values each of the base, class
 * and ability layers holds and in what order, and how an ability's five bonus lists map onto the
 * ability layer. It also checks the stable text names of values and typed fields and how
 * SumValueList adds string values. Several tests check positions, so reordering a layer table or a
 * bonus list fails here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/character/character.h"
#include "test_world.h"

namespace korvath {
namespace {

using testing::Ability;

// Every kind of member is set: a typed field, the three indexes, all three layers and both lists.
TEST(ResetCharacter, ClearsEveryFieldLayerIndexAndList) {
  CharacterRecord r;
  r.typedFields[TypedField::PlayerName] = "Ann";
  r.raceIndex = 2;
  r.classIndex = 3;
  r.educationLevelIndex = 2;
  r.base[Value::PhysicalStrength] = "n/a";
  r.base[Value::HoldProbability] = "40";
  r.classBonus[Value::Trust] = "4";
  r.abilityBonus[Value::LeapSkill] = "2";
  r.SelectedAbilities.Add(Ability("Wings"));
  r.AppliedModifications.Add({"Scales", "green"});

  ResetCharacter(r);

  // Reset gives exactly a default record, so base entries become "" rather than "n/a", and
  // raceIndex becomes 0.
  EXPECT_EQ(r, CharacterRecord{});
  EXPECT_EQ(r.base[Value::PhysicalStrength], "");  // "", not "n/a"
  EXPECT_EQ(r.raceIndex, 0);
  EXPECT_TRUE(r.SelectedAbilities.Empty());
}

TEST(LayerTables, HoldTheirValuesInTheOrderOfTheRules) {
  // The ability layer: total, locations left before right, stats, saves (K.O.
  // ... Coma), pools and strikes, skills.
  const std::pair<size_t, Value> ability[] = {{0, Value::BodyPointTotal},
                                              {1, Value::BodyPointsHead},
                                              {3, Value::BodyPointsLeftArm},
                                              {4, Value::BodyPointsRightArm},
                                              {11, Value::BodyPointsRightFoot},
                                              {12, Value::BodyPointsOther},
                                              {13, Value::PhysicalStrength},
                                              {21, Value::Trust},
                                              {22, Value::SaveVsKO},
                                              {26, Value::SaveVsComa},
                                              {27, Value::PsionicEnergyPool},
                                              {35, Value::AssaultWeaponStrike},
                                              {36, Value::RunSkill},
                                              {41, Value::LeapSkill}};
  ASSERT_EQ(kAbilityLayerValues.size(), 42u);
  for (auto [k, value] : ability)
    EXPECT_EQ(kAbilityLayerValues[k], value) << k;
  // All 42 entries are distinct values.
  EXPECT_EQ(std::set<Value>(kAbilityLayerValues.begin(), kAbilityLayerValues.end()).size(), 42u);

  // The class layer: the class's body points, then the 23 values of the
  // ability layer from the stats to the strikes.
  ASSERT_EQ(kClassLayerValues.size(), 24u);
  EXPECT_EQ(kClassLayerValues[0], Value::BodyPointTotal);
  // Class entries 1 to 23 equal ability entries 13 to 35, so the class layer holds no locations
  // and no skills.
  EXPECT_TRUE(std::equal(kClassLayerValues.begin() + 1, kClassLayerValues.end(),
                         kAbilityLayerValues.begin() + 13, kAbilityLayerValues.begin() + 36));

  struct Case {
    Layer layer;
    Value value;
    bool holds;
  };
  const Case holds[] = {
      {Layer::Base, Value::PunchDamage, true},         {Layer::Base, Value::TackleProbability, true},
      {Layer::Class, Value::BodyPointTotal, true},     {Layer::Class, Value::AssaultWeaponStrike, true},
      {Layer::Class, Value::BodyPointsHead, false},    {Layer::Class, Value::RunSkill, false},
      {Layer::Class, Value::PunchDamage, false},       {Layer::Ability, Value::BodyPointsOther, true},
      {Layer::Ability, Value::LeapSkill, true},        {Layer::Ability, Value::KickDamage, false},
      {Layer::Ability, Value::HoldProbability, false},
  };
  // The base layer holds damages and probabilities, which neither bonus layer holds.
  for (const Case& c : holds)
    EXPECT_EQ(LayerHolds(c.layer, c.value), c.holds) << ValueName(c.value);
}

TEST(AbilityBonusCode, FollowsTheAbilityLayerOrder) {
  // Codes written through their values in layer order fill the ability's lists
  // in their own order: total and locations (left before right), stats, saves,
  // pools and strikes, skills.
  RaceAbility a;
  std::vector<std::string> expected;
  for (size_t k = 0; k < kAbilityLayerValues.size(); ++k) {
    // Writes its own position k as text through the k-th layer value.
    AbilityBonusCode(a, kAbilityLayerValues[k]) = std::to_string(k);
    expected.push_back(std::to_string(k));
  }
  std::vector<std::string> lists;
  auto append = [&](const auto& list) { lists.insert(lists.end(), list.begin(), list.end()); };
  append(a.bodyPointBonus);
  append(a.statBonus);
  append(a.saveBonus);
  append(a.poolAndStrikeBonus);
  append(a.specialSkillBonus);
  // Joining the five lists in member order gives 0 to 41, so list order and layer order agree
  // entry for entry.
  EXPECT_EQ(lists, expected);

  const RaceAbility& read = a;
  // The const overload reads the same slot: Coma is entry 26.
  EXPECT_EQ(AbilityBonusCode(read, Value::SaveVsComa), "26");
  // Damages and probabilities have no bonus codes.
  EXPECT_THROW(AbilityBonusCode(a, Value::PunchDamage), std::out_of_range);
  EXPECT_THROW(AbilityBonusCode(read, Value::HoldProbability), std::out_of_range);
}

TEST(ValueNames, AreStableAndReadBack) {
  const std::pair<Value, std::string_view> values[] = {
      {Value::BodyPointTotal, "bodyPointTotal"},     {Value::BodyPointsLeftArm, "bodyPointsLeftArm"},
      {Value::PhysicalStrength, "physicalStrength"}, {Value::SaveVsKO, "saveVsKO"},
      {Value::HandToHandStrike, "handToHandStrike"}, {Value::LeapSkill, "leapSkill"},
      {Value::JumpKickDamage, "jumpKickDamage"},     {Value::HoldProbability, "holdProbability"}};
  for (auto [value, name] : values)
    EXPECT_EQ(ValueName(value), name);
  const std::pair<TypedField, std::string_view> fields[] = {{TypedField::PlayerName, "playerName"},
                                                            {TypedField::HairColor, "hairColor"},
                                                            {TypedField::EdgePoints, "edgePoints"},
                                                            {TypedField::Weight, "weight"}};
  for (auto [field, name] : fields)
    EXPECT_EQ(TypedFieldName(field), name);

  // Every name is distinct, lower camel case, and reads back to its value.
  std::set<std::string_view> names;
  // One set gathers both value names and typed-field names, so a name shared between the two kinds
  // also fails. Each name must start lower case and hold only letters and digits.
  auto check = [&](std::string_view name) {
    EXPECT_TRUE(names.insert(name).second) << name;
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(name[0]))) << name;
    for (char c : name)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
  };
  for (Value value : kAllValues) {
    check(ValueName(value));
    EXPECT_EQ(ValueFromName(ValueName(value)), value);
    // A value name never reads as a typed field, and the reverse check follows below.
    EXPECT_EQ(TypedFieldFromName(ValueName(value)), std::nullopt);
  }
  for (TypedField field : kAllTypedFields) {
    check(TypedFieldName(field));
    EXPECT_EQ(TypedFieldFromName(TypedFieldName(field)), field);
    EXPECT_EQ(ValueFromName(TypedFieldName(field)), std::nullopt);
  }

  // Lookup is exact: wrong case, a trailing space and names of no value all give nullopt.
  for (std::string_view unknown : {"", "PhysicalStrength", "physicalstrength", "physicalStrength ",
                                   "classBodyPoints", "wealth", "raceIndex"}) {
    EXPECT_EQ(ValueFromName(unknown), std::nullopt) << unknown;
    EXPECT_EQ(TypedFieldFromName(unknown), std::nullopt) << unknown;
  }
}

TEST(SumValueList, OnlyTheFirstValueDecidesNotApplicable) {
  struct Case {
    std::initializer_list<std::string_view> values;
    const char* expected;
  };
  // The first entry alone decides "n/a". A later "n/a", "N/A" (case matters) or "" counts as 0.
  // Each "1.5" is made whole before adding, since adding first would give 3, and the sum saturates
  // at 2147483647.
  const Case cases[] = {
      {{"n/a", "3"}, "n/a"}, {{"3", "n/a"}, "3"},   {{"", ""}, "0"},
      {{"2", "-5"}, "-3"},   {{"1.5", "1.5"}, "4"}, {{"12", "", "2"}, "14"},
      {{"", "5"}, "5"},      {{"N/A", "1"}, "1"},   {{"2147483647", "1"}, "2147483647"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SumValueList(c.values), c.expected);
}

}  // namespace
}  // namespace korvath
