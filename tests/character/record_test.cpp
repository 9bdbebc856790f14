/*
 * Tests of the character record's plain structure: that a reset returns every field, layer, index
 * and list to their default values, that the index tables of the bonus layers reach the same
 * fields as the base record, and which sheet item positions map to typed, editable fields.
 */
#include <gtest/gtest.h>

#include "character/character.h"
#include "test_world.h"

namespace korvath {
namespace {

using testing::Ability;

TEST(ResetCharacter, ClearsEveryFieldLayerIndexAndList) {
  CharacterRecord r;
  r.playerName = "Ann";
  r.raceIndex = 2;
  r.alignmentIndex = 1;
  r.classIndex = 3;
  r.educationLevelIndex = 2;
  r.physicalStrength = "n/a";
  r.holdProbability = "40";
  r.classBonus.trust = "4";
  r.abilityBonus.leapSkill = "2";
  r.SelectedAbilities.Add(Ability("Wings"));
  r.AppliedModifications.Add({"Scales", "green"});

  ResetCharacter(r);

  // A reset record must compare equal to a default-constructed one, so any field that
  // ResetCharacter misses fails here.
  EXPECT_EQ(r, CharacterRecord{});
  EXPECT_EQ(r.physicalStrength, "");  // "", not "n/a"
  EXPECT_EQ(r.raceIndex, 0);
  EXPECT_TRUE(r.SelectedAbilities.Empty());
}

TEST(FieldTables, LayersLineUpWithTheirBaseFields) {
  CharacterRecord r;
  // Writing layer field k and its base field through the tables reaches the
  // fields of the same name.
  r.classBonus.saveVsComa = "c";
  r.saveVsComa = "b";
  // Index 13 of the class layer is the coma save, on both the layer and the base side.
  EXPECT_EQ(ClassLayerField(r.classBonus, 13), "c");
  EXPECT_EQ(r.*kClassLayerBaseFields[13], "b");

  r.abilityBonus.bodyPointsRightFoot = "rf";
  r.bodyPointsRightFoot = "RF";
  // The ability layer numbers the body point total 0 and the locations 1 to 12, so Right Foot is
  // 11.
  EXPECT_EQ(AbilityLayerField(r.abilityBonus, 11), "rf");
  EXPECT_EQ(r.*kAbilityLayerBaseFields[11], "RF");

  r.abilityBonus.leapSkill = "l";
  r.leapSkill = "L";
  EXPECT_EQ(AbilityLayerField(r.abilityBonus, 41), "l");
  EXPECT_EQ(r.*kAbilityLayerBaseFields[41], "L");

  // An ability's codes follow the same numbering.
  RaceAbility a;
  a.bodyPointBonus[12] = "other";
  a.statBonus[0] = "str";
  a.saveBonus[4] = "coma";
  a.poolAndStrikeBonus[8] = "assault";
  a.specialSkillBonus[5] = "leap";
  // Ability codes use the ability layer's numbering: 0 to 12 are body points, 13 to 21 stats, 22
  // to 26 saves with coma last, 27 to 35 pools and strikes, and 36 to 41 special skills.
  EXPECT_EQ(AbilityBonusCode(a, 12), "other");
  EXPECT_EQ(AbilityBonusCode(a, 13), "str");
  EXPECT_EQ(AbilityBonusCode(a, 26), "coma");
  EXPECT_EQ(AbilityBonusCode(a, 35), "assault");
  EXPECT_EQ(AbilityBonusCode(a, 41), "leap");
  EXPECT_EQ(r.*kAbilityLayerBaseFields[26], r.saveVsComa);
  EXPECT_EQ(r.*kAbilityLayerBaseFields[35], r.assaultWeaponStrike);
}

TEST(EditableItemField, ReachesTheTypedFieldsOnly) {
  CharacterRecord r;
  const std::pair<int, std::string CharacterRecord::*> editable[] = {
      {0, &CharacterRecord::playerName}, {1, &CharacterRecord::characterName},
      {2, &CharacterRecord::alias},      {4, &CharacterRecord::occupation},
      {5, &CharacterRecord::rank},       {8, &CharacterRecord::edgePoints},
      {9, &CharacterRecord::age},        {10, &CharacterRecord::sex},
      {11, &CharacterRecord::hairColor}, {12, &CharacterRecord::eyeColor},
      {13, &CharacterRecord::height},    {14, &CharacterRecord::weight}};
  for (auto [index, field] : editable)
    EXPECT_EQ(EditableItemField(r, index), &(r.*field)) << index;
  // Race (3), education (6) and wealth (7) are not typed, and positions outside 0 to 14 give null.
  for (int index : {-1, 3, 6, 7, 15})
    EXPECT_EQ(EditableItemField(r, index), nullptr) << index;
}

}  // namespace
}  // namespace korvath
