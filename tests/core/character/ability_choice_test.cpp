/*
 * Tests AbilityChoice, a two-list picker with an available list and a chosen list, driven the way
 * the sheet command drives it. ChoiceWorld::Open resets the picker, sets the number of choices
 * from the race's count code, then fills both lists from the race and the record. DoubleClick
 * moves a name between the lists and changes the count shown by SkillsLeftText, and Click shows a
 * description. StoreSelectedAbilities writes the chosen list back into the record.
 */
#include "core/character/ability_choice.h"

#include <gtest/gtest.h>

#include "test_world.h"

namespace korvath {
namespace {

using testing::Ability;
using testing::World;
using Names = std::vector<std::string>;

// List identifiers passed to Names, Click and DoubleClick; positions inside each list start at 0.
constexpr int kLeft = AbilityChoice::kAvailableList;
constexpr int kRight = AbilityChoice::kChosenList;

struct ChoiceWorld : World {
  CharacterRecord record;
  // countCode is either a plain number such as "3" or a dice code such as "1d4". The race's
  // abilities list is indexed from 1 (abilities[1] is Claws), while the picker's positions start
  // at 0.
  ChoiceWorld(const std::string& countCode) {
    RaceRecord& race = Race();
    race.abilitiesFile = "abilities.dat";
    race.playerChoosesAbilities = "True";
    race.abilityCountCode = countCode;
    race.abilities = {Ability("Claws", "Sharp claws."), Ability("Gills", "Breathes water."),
                      Ability("Wings", "Flies short distances."), Ability("Night Eyes", "Sees in the dark.")};
    record.raceIndex = 1;
  }
  // The sheet command's first three steps.
  AbilityChoice Open() {
    // Order matters: the count is set before the lists are filled, so abilities already in the
    // record are taken off it. Three selected against a count of 2 shows "-1".
    AbilityChoice choice(data);
    choice.ClearEverything();
    choice.SetNumSkillChoices(record.raceIndex, random);
    choice.FillAbilityLists(record.raceIndex, record);
    return choice;
  }
};

TEST(AbilityChoice, ClearEverythingShowsTheInstructions) {
  World w;
  AbilityChoice choice(w.data);
  choice.ClearEverything();
  EXPECT_EQ(choice.DescriptionText(),
            "Double click on the skills you want in the left box to add them to the right box.  Double click "
            "the skills in the right box to remove them.");
  EXPECT_EQ(choice.SkillsLeftText(), "");
  EXPECT_TRUE(choice.Names(kLeft).empty());
  EXPECT_TRUE(choice.Names(kRight).empty());
}

TEST(AbilityChoice, ThreeChoicesThenNoMoreUntilOneIsGivenBack) {
  ChoiceWorld w("3");
  AbilityChoice choice = w.Open();
  EXPECT_EQ(choice.Names(kLeft), (Names{"Claws", "Gills", "Wings", "Night Eyes"}));
  EXPECT_EQ(choice.SkillsLeftText(), "3");
  // Picks positions 2, 0, 3; the chosen list keeps click order (Wings, Claws, Night Eyes) and the
  // count drops from 3 to 0.
  choice.DoubleClick(kLeft, 2, w.record);
  choice.DoubleClick(kLeft, 0, w.record);
  choice.DoubleClick(kLeft, 3, w.record);
  EXPECT_EQ(choice.Names(kRight), (Names{"Wings", "Claws", "Night Eyes"}));
  EXPECT_EQ(choice.SkillsLeftText(), "0");
  // With no choices left, the add is ignored.
  choice.DoubleClick(kLeft, 1, w.record);
  EXPECT_EQ(choice.Names(kRight).size(), 3u);
  EXPECT_EQ(choice.SkillsLeftText(), "0");
  // Removes Claws, position 1 of the chosen list, which gives one choice back.
  choice.DoubleClick(kRight, 1, w.record);
  EXPECT_EQ(choice.Names(kRight), (Names{"Wings", "Night Eyes"}));
  EXPECT_EQ(choice.SkillsLeftText(), "1");
  // The available list keeps every name.
  EXPECT_EQ(choice.Names(kLeft).size(), 4u);
}

TEST(AbilityChoice, ANameAlreadyChosenIsNotAddedTwice) {
  ChoiceWorld w("3");
  AbilityChoice choice = w.Open();
  choice.DoubleClick(kLeft, 1, w.record);
  // A second double-click on Gills is ignored, so the count stays at 2 instead of dropping to 1.
  choice.DoubleClick(kLeft, 1, w.record);
  EXPECT_EQ(choice.Names(kRight), Names{"Gills"});
  EXPECT_EQ(choice.SkillsLeftText(), "2");
}

TEST(AbilityChoice, GivingBackStopsAtThePlainCount) {
  ChoiceWorld w("2");
  // Three abilities against a count of 2: the chosen list opens full and the count opens at 2 - 3
  // = -1.
  w.record.SelectedAbilities = {w.Race().abilities[1], w.Race().abilities[2], w.Race().abilities[3]};
  AbilityChoice choice = w.Open();
  // More abilities than the count: the count goes negative.
  EXPECT_EQ(choice.Names(kRight), (Names{"Claws", "Gills", "Wings"}));
  EXPECT_EQ(choice.SkillsLeftText(), "-1");
  choice.DoubleClick(kLeft, 3, w.record);  // nothing left
  EXPECT_EQ(choice.Names(kRight).size(), 3u);
  // Each give-back raises the count by one, from -1 to 0, 1 and 2. Three returns end exactly at
  // the plain count of 2.
  for (const char* expected : {"0", "1", "2"}) {
    choice.DoubleClick(kRight, 0, w.record);
    EXPECT_EQ(choice.SkillsLeftText(), expected);
  }
  EXPECT_TRUE(choice.Names(kRight).empty());
  // A double-click on an empty list changes nothing.
  choice.DoubleClick(kRight, 0, w.record);
  EXPECT_EQ(choice.SkillsLeftText(), "2");
}

TEST(AbilityChoice, ADiceCountGivesBackUpToTheNumberRolledForThisOpening) {
  ChoiceWorld w("1d4");
  w.random.Script({0.3});  // 1d4 shows 2
  AbilityChoice choice = w.Open();
  EXPECT_EQ(choice.SkillsLeftText(), "2");
  // Both rolled choices are used, then given back, which returns the count to 2. A further add and
  // remove (Wings) still ends at 2, so the dice code is not rolled again within this opening.
  choice.DoubleClick(kLeft, 0, w.record);
  choice.DoubleClick(kLeft, 1, w.record);
  EXPECT_EQ(choice.SkillsLeftText(), "0");
  choice.DoubleClick(kRight, 0, w.record);
  choice.DoubleClick(kRight, 0, w.record);
  EXPECT_EQ(choice.SkillsLeftText(), "2");
  choice.DoubleClick(kLeft, 2, w.record);
  choice.DoubleClick(kRight, 0, w.record);
  EXPECT_EQ(choice.SkillsLeftText(), "2");
}

TEST(AbilityChoice, ARaceWithoutAbilitiesOffersNothing) {
  ChoiceWorld w("2");
  // With the abilities file "None", both lists stay empty even though the record holds Claws,
  // while the count still comes from the count code.
  w.Race().abilitiesFile = "None";
  w.record.SelectedAbilities = {Ability("Claws")};
  AbilityChoice choice = w.Open();
  EXPECT_EQ(choice.SkillsLeftText(), "2");
  EXPECT_TRUE(choice.Names(kLeft).empty());
  EXPECT_TRUE(choice.Names(kRight).empty());
  choice.DoubleClick(kLeft, 0, w.record);
  EXPECT_TRUE(choice.Names(kRight).empty());
  // Storing an empty chosen list clears the record's abilities.
  choice.StoreSelectedAbilities(w.record);
  EXPECT_TRUE(w.record.SelectedAbilities.Empty());
}

TEST(AbilityChoice, ClickShowsTheDescriptionOfAnAvailableAbility) {
  ChoiceWorld w("2");
  AbilityChoice choice = w.Open();
  // The description is shown as "name - description" for available position 2, Wings.
  choice.Click(kLeft, 2, w.record);
  EXPECT_EQ(choice.DescriptionText(), "Wings - Flies short distances.");
  choice.DoubleClick(kLeft, 0, w.record);
  choice.Click(kRight, 0, w.record);  // the chosen list shows no description
  EXPECT_EQ(choice.DescriptionText(), "Wings - Flies short distances.");
  // Positions -1 and 9 are out of range and leave the description unchanged.
  choice.Click(kLeft, -1, w.record);
  choice.Click(kLeft, 9, w.record);
  EXPECT_EQ(choice.DescriptionText(), "Wings - Flies short distances.");
}

TEST(AbilityChoice, DoneStoresCopiesInTheChosenOrderAndTheSheetShowsTheirBonuses) {
  ChoiceWorld w("3");
  w.Race().abilities[3].statBonus[6] = "4";  // Wings: agility
  w.record.base[Value::Agility] = "10";
  // The record starts with Claws, race abilities[1].
  w.record.SelectedAbilities = {w.Race().abilities[1]};
  AbilityChoice choice = w.Open();
  // Clearing the record after Open does not empty the picker's chosen list, which still holds
  // Claws. Storing then writes Claws followed by the newly added Wings.
  ClearSelectedAbilities(w.record);
  choice.DoubleClick(kLeft, 2, w.record);
  choice.StoreSelectedAbilities(w.record);
  // Sums the stored abilities' bonuses; Wings' agility +4 lands in the abilityBonus layer.
  ResolveAbilityBonuses(w.record, w.data, w.random);
  ASSERT_EQ(w.record.SelectedAbilities.Count(), 2);
  EXPECT_EQ(w.record.SelectedAbilities[1].name, "Claws");
  EXPECT_EQ(w.record.SelectedAbilities[2].name, "Wings");
  EXPECT_EQ(w.record.SelectedAbilities[2].description, "Flies short distances.");
  EXPECT_EQ(w.record.abilityBonus[Value::Agility], "4");
  EXPECT_EQ(w.Race().abilities[3].statBonus[6], "4");  // the race's list is untouched
}

TEST(AbilityChoice, DoneWithNothingChosenLeavesNoAbilities) {
  ChoiceWorld w("3");
  w.record.SelectedAbilities = {w.Race().abilities[1]};
  AbilityChoice choice = w.Open();
  // Removes the only preselected ability, so the store leaves the record with none.
  choice.DoubleClick(kRight, 0, w.record);
  choice.StoreSelectedAbilities(w.record);
  EXPECT_TRUE(w.record.SelectedAbilities.Empty());
}

}  // namespace
}  // namespace korvath
