/*
 * Checks lookups by name in game data lists and the order that InitStatNames fills stat names in.
 */
#include "core/data/gamedata.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

TEST(Lookups, FindByExactName) {
  GameData data;
  for (const char* name : {"Basic", "Trade", "Academy", "Academy"})
    data.EducationLevels.Add({name, 1, 100});
  // Matching is exact and case-sensitive, and the first duplicate wins, so "Academy" gives 3; no
  // match, even for the empty name, gives 1.
  EXPECT_EQ(FindEducationLevel("Academy", data), 3);
  EXPECT_EQ(FindEducationLevel("academy", data), 1);
  EXPECT_EQ(FindEducationLevel("", data), 1);

  NumberedList<RaceAbility> abilities;
  abilities.Add(RaceAbility{});
  // Ability lookup reports no match as -1; the default-built ability matches the empty name at
  // position 1.
  EXPECT_EQ(FindAbilityIndex("", abilities), 1);
  EXPECT_EQ(FindAbilityIndex("x", abilities), -1);

  NumberedList<RaceModification> mods{{"Horns", "two"}, {"Tail", "long"}};
  EXPECT_EQ(FindModificationIndex("Tail", mods), 2);
  EXPECT_EQ(FindModificationIndex("tail", mods), -1);

  NumberedList<std::string> list{"Human", "Ketari"};
  EXPECT_TRUE(IsInList("Ketari", list));
  EXPECT_FALSE(IsInList("ketari", list));
}

TEST(StatNames, InStatOrder) {
  GameData data;
  InitStatNames(data);
  // StatNames counts from 0, unlike the 1-based lists; index 8 is the ninth stat.
  EXPECT_EQ(data.StatNames[0], "Physical Strength");
  EXPECT_EQ(data.StatNames[8], "Trust");
}

}  // namespace
}  // namespace korvath
