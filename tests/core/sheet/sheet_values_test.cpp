/*
 * Tests how a character record and the game data become the strings shown on the sheet. Each value
 * combines a base layer with class and ability bonus layers. The tests fix how those layers add
 * up, which array slot each value lands in, and what an empty record shows. The World fixture
 * supplies the game data, and one test rolls a character from it with fixed arguments, so its
 * expected numbers follow from that fixture's tables. Smaller helpers are covered too: mapping a
 * general-information slot to a typed field, deciding whether the ability chooser is offered, and
 * the reroll caption.
 */
#include "core/sheet/sheet_values.h"

#include <gtest/gtest.h>

#include "../character/test_world.h"

namespace korvath {
namespace {

using testing::Ability;
using testing::World;

// With an empty record, every numeric box shows "0", text boxes and damages stay empty, and
// classListPosition is -1 because no class is selected.
TEST(SheetValues, AFreshRecordShowsZerosAndEmptyDamages) {
  World w;
  SheetValues v = ComputeSheetValues(CharacterRecord{}, w.data);
  for (const auto& s : v.stats)
    EXPECT_EQ(s, "0");
  for (const auto& s : v.otherInformation)
    EXPECT_EQ(s, "0");
  for (const auto& s : v.bodyPoints)
    EXPECT_EQ(s, "0");
  for (const auto& s : v.specialSkills)
    EXPECT_EQ(s, "0");
  for (const auto& s : v.damages)
    EXPECT_EQ(s, "");
  for (const auto& s : v.probabilities)
    EXPECT_EQ(s, "");
  for (const auto& s : v.generalInformation)
    EXPECT_EQ(s, "");
  EXPECT_FALSE(v.replaceRace);
  EXPECT_EQ(v.classListPosition, -1);
  EXPECT_TRUE(v.specialAbilities.empty());
  EXPECT_EQ(v.appearanceLines, "");
}

TEST(SheetValues, LayersSumAndOnlyTheBaseDecidesNotApplicable) {
  struct Case {
    std::string base, cls, ability, expected;
  };
  // A base of "n/a" wins over any bonus, while "n/a" in a bonus counts as nothing and empty layers
  // count as zero. 1.5 + 1.5 gives 4, as if each layer were first rounded to 2.
  const Case cases[] = {
      {"n/a", "5", "2", "n/a"}, {"12", "n/a", "", "12"}, {"", "5", "", "5"},
      {"12", "", "2", "14"},    {"12", "-3", "1", "10"}, {"1.5", "1.5", "", "4"},
  };
  World w;
  for (const Case& c : cases) {
    CharacterRecord r;
    // Charisma, SaveVsComa and Parry get the same layers so one case checks three arrays:
    // stats[5], otherInformation[2] and otherInformation[8].
    r.base[Value::Charisma] = c.base;
    r.classBonus[Value::Charisma] = c.cls;
    r.abilityBonus[Value::Charisma] = c.ability;
    r.base[Value::SaveVsComa] = c.base;
    r.classBonus[Value::SaveVsComa] = c.cls;
    r.abilityBonus[Value::SaveVsComa] = c.ability;
    r.base[Value::Parry] = c.base;
    r.classBonus[Value::Parry] = c.cls;
    r.abilityBonus[Value::Parry] = c.ability;
    SheetValues v = ComputeSheetValues(r, w.data);
    EXPECT_EQ(v.stats[5], c.expected) << c.base << "," << c.cls << "," << c.ability;
    EXPECT_EQ(v.otherInformation[2], c.expected);
    EXPECT_EQ(v.otherInformation[8], c.expected);
  }
}

TEST(SheetValues, FieldsLandInTheirBoxes) {
  World w;
  CharacterRecord r;
  RollCharacter(r, w.Context(), 1, false);
  r.educationLevelIndex = 3;
  r.wealth = "1500";
  // Each typed field is set to its own name so the test can see which general-information slot it
  // reaches.
  for (TypedField field : kAllTypedFields)
    r.typedFields[field] = TypedFieldName(field);
  // Class index 1 appears at position 0 of the class list.
  r.classIndex = 1;
  r.classBonus[Value::BodyPointTotal] = "7";
  r.abilityBonus[Value::BodyPointTotal] = "50";  // never shown
  r.abilityBonus[Value::BodyPointsRightArm] = "2";
  r.abilityBonus[Value::LeapSkill] = "3";
  r.classBonus[Value::SaveVsKO] = "4";
  // The race rolls no dodge, parry, simultaneous attack or strikes.
  for (size_t k = 2; k < kPoolAndStrikeValues.size(); ++k)
    r.classBonus[kPoolAndStrikeValues[k]] = std::to_string(100 + k);
  SheetValues v = ComputeSheetValues(r, w.data);

  EXPECT_EQ(v.classListPosition, 0);
  EXPECT_TRUE(v.replaceRace);
  EXPECT_EQ(v.generalInformation,
            (std::array<std::string, kGeneralItemCount>{
                "playerName", "characterName", "alias", "Plainfolk", "occupation", "rank", "Learned", "1500",
                "edgePoints", "age", "sex", "hairColor", "eyeColor", "height", "weight"}));
  // The total with the class's body points; the right arm with its bonus.
  EXPECT_EQ(v.bodyPoints, (std::array<std::string, 13>{"107", "10", "10", "12", "10", "10", "10", "10", "10",
                                                       "10", "10", "10", "10"}));
  EXPECT_EQ(v.stats, (std::array<std::string, 9>{"11", "12", "13", "14", "15", "16", "17", "18", "19"}));
  // Pools, saves (Coma, K.O. with its class bonus, Magic, Death, Toxins), dodge,
  // parry, simultaneous attack, the four strikes.
  EXPECT_EQ(v.otherInformation, (std::array<std::string, 14>{"45", "44", "25", "25", "22", "23", "24", "102",
                                                             "103", "104", "105", "106", "107", "108"}));
  // Leap shows 49, the rolled 46 plus the ability bonus of 3.
  EXPECT_EQ(v.specialSkills, (std::array<std::string, 6>{"41", "42", "43", "44", "45", "49"}));
  EXPECT_EQ(v.damages, (std::array<std::string, 6>{"11", "16", "21", "11", "36", "11"}));
  EXPECT_EQ(v.probabilities, (std::array<std::string, 5>{"51", "52", "53", "54", "55"}));
  // The rolled race supplies "Tail" for the row labelled "Other" on an empty sheet.
  EXPECT_EQ(v.otherLocationName, "Tail");
}

TEST(SheetValues, AbilitiesAndAppearanceLines) {
  World w;
  CharacterRecord r;
  r.raceIndex = 1;
  r.SelectedAbilities = {Ability("Claws"), Ability("Gills")};
  r.AppliedModifications = {{"Horns", "short"}, {"Scales", "green and gold"}};
  SheetValues v = ComputeSheetValues(r, w.data);
  EXPECT_EQ(v.specialAbilities, (std::vector<std::string>{"Claws", "Gills"}));
  // Here each modification ends with a single CRLF, with no empty line between entries.
  EXPECT_EQ(v.appearanceLines, "Horns : short\r\nScales : green and gold\r\n");
}

TEST(TypedFieldAtItem, ReachesTheTypedFieldsOnly) {
  const std::pair<int, TypedField> typed[] = {
      {0, TypedField::PlayerName}, {1, TypedField::CharacterName}, {2, TypedField::Alias},
      {4, TypedField::Occupation}, {5, TypedField::Rank},          {8, TypedField::EdgePoints},
      {9, TypedField::Age},        {10, TypedField::Sex},          {11, TypedField::HairColor},
      {12, TypedField::EyeColor},  {13, TypedField::Height},       {14, TypedField::Weight}};
  for (auto [item, field] : typed)
    EXPECT_EQ(TypedFieldAtItem(item), field) << item;
  // Slots 3, 6 and 7 hold race, education level and wealth, which are computed rather than typed;
  // -1 and 15 fall outside the 15 slots.
  for (int item : {-1, 3, 6, 7, 15})
    EXPECT_EQ(TypedFieldAtItem(item), std::nullopt) << item;
}

TEST(ShowsSelectAbilities, OnlyForARaceWithAbilitiesThatLetsThePlayerChoose) {
  struct Case {
    std::string file, chooses;
    bool shown;
  };
  // The choice flag is read case-insensitively, and "-1" also counts as true. The file name is
  // compared case-sensitively: only "None" exactly means the race has no abilities.
  const Case cases[] = {{"abilities.dat", "True", true}, {"abilities.dat", "tRUE", true},
                        {"abilities.dat", "-1", true},   {"abilities.dat", "False", false},
                        {"abilities.dat", "0", false},   {"abilities.dat", "maybe", false},
                        {"None", "True", false},         {"none", "True", true}};
  for (const Case& c : cases) {
    World w;
    w.Race().abilitiesFile = c.file;
    w.Race().playerChoosesAbilities = c.chooses;
    EXPECT_EQ(ShowsSelectAbilities(w.data, 1), c.shown) << c.file << " " << c.chooses;
  }
  World w;
  // Race index 0 never offers the chooser.
  EXPECT_FALSE(ShowsSelectAbilities(w.data, 0));
}

TEST(RerollCaption, WritesTheNumberLeft) {
  EXPECT_EQ(RerollCaption(3), "Reroll Stats (3)");
  EXPECT_EQ(RerollCaption(0), "Reroll Stats (0)");
}

}  // namespace
}  // namespace korvath
