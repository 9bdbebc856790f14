/*
 * Tests class rules on the test World's plain race and its single class at index 1, named Drifter
 * in the messages. The first test is a case table: each case changes the class and the rolled
 * record. It then checks CheckClassEligibility's allowed flag, title and text, and checks that the
 * record is left unchanged. The ApplyClass tests check that ApplyClass fills the class bonus
 * layer, wealth and class index. They also check that it clears chosen abilities, recomputes
 * damages from the base stats before applying the stat minimum, and rolls the class codes again on
 * each call.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/character/character.h"
#include "test_world.h"

namespace korvath {
namespace {

using testing::Ability;
using testing::PlainClass;
using testing::World;

// A rolled character of the plain race: stats 11..19, education level 2.
CharacterRecord Rolled(World& w) {
  CharacterRecord r;
  RollCharacter(r, w.Context(), 1, false);
  // Level 2 is what the education cases compare against: "2" passes, and "3" fails and is named
  // Learned.
  r.educationLevelIndex = 2;
  return r;
}

TEST(CheckClassEligibility, NamesTheLastUnmetCondition) {
  struct Case {
    const char* what;
    // A captureless lambda converts to this function pointer; it edits class 1 and the record
    // before the check.
    void (*setUp)(ClassRecord&, CharacterRecord&);
    bool allowed;
    std::string title, text;
  };
  // Title for stat and education failures; race failures use "Race Restriction" instead.
  const std::string notMet = "Minimum Requirement Not Met";
  const Case cases[] = {
      {"no requirements", [](ClassRecord&, CharacterRecord&) {}, true, "", ""},
      {"minimum equal to the stat", [](ClassRecord& c, CharacterRecord&) { c.minimumStats[0] = "11"; }, true,
       "", ""},
      {"minimum one above", [](ClassRecord& c, CharacterRecord&) { c.minimumStats[0] = "12"; }, false, notMet,
       "The Drifter class requires minimum Physical Strength of 12"},
      {"minimum as written", [](ClassRecord& c, CharacterRecord&) { c.minimumStats[8] = "20 or so"; }, false,
       notMet, "The Drifter class requires minimum Trust of 20 or so"},
      {"base stat n/a never fails",
       [](ClassRecord& c, CharacterRecord& r) {
         // A base stat of n/a passes any minimum.
         c.minimumStats[0] = "50";
         r.base[Value::PhysicalStrength] = "n/a";
       },
       true, "", ""},
      {"minimum n/a counts 0",
       [](ClassRecord& c, CharacterRecord& r) {
         // A minimum of n/a counts as 0, so a strength of -3 fails, and the message quotes the
         // minimum as written.
         c.minimumStats[0] = "n/a";
         r.base[Value::PhysicalStrength] = "-3";
       },
       false, notMet, "The Drifter class requires minimum Physical Strength of n/a"},
      {"only the base layer counts",
       [](ClassRecord& c, CharacterRecord& r) {
         // Only the base layer counts: 11 plus 10 and 10 from the bonus layers still misses 12.
         c.minimumStats[0] = "12";
         r.classBonus[Value::PhysicalStrength] = "10";
         r.abilityBonus[Value::PhysicalStrength] = "10";
       },
       false, notMet, "The Drifter class requires minimum Physical Strength of 12"},
      {"strength and agility: agility named",
       [](ClassRecord& c, CharacterRecord&) {
         // Both stats fail, and the message names Agility (stat 6), the later one checked.
         c.minimumStats[0] = "30";
         c.minimumStats[6] = "30";
       },
       false, notMet, "The Drifter class requires minimum Agility of 30"},
      {"education equal", [](ClassRecord& c, CharacterRecord&) { c.minimumEducationLevel = "2"; }, true, "",
       ""},
      {"education higher", [](ClassRecord& c, CharacterRecord&) { c.minimumEducationLevel = "3"; }, false,
       notMet, "The Drifter class requires minimum Education Level of Learned"},
      {"education after stats",
       [](ClassRecord& c, CharacterRecord&) {
         // Trust 30 fails against 19, but the education failure is reported because education is
         // checked after the stats.
         c.minimumStats[8] = "30";
         c.minimumEducationLevel = "3";
       },
       false, notMet, "The Drifter class requires minimum Education Level of Learned"},
      {"education beyond the list", [](ClassRecord& c, CharacterRecord&) { c.minimumEducationLevel = "7"; },
       false, notMet, "The Drifter class requires minimum Education Level of 7"},
      {"education not a number",
       [](ClassRecord& c, CharacterRecord&) { c.minimumEducationLevel = "Learned"; }, true, "", ""},
      {"race listed",
       [](ClassRecord& c, CharacterRecord&) {
         // Races match by exact name, so "plainfolk" and lower-case "all" are plain names that do
         // not match. "All" counts only as the first entry, and an empty list bars every race.
         c.allowedRaces = {"Elf", "Plainfolk"};
       },
       true, "", ""},
      {"race not listed",
       [](ClassRecord& c, CharacterRecord&) {
         c.allowedRaces = {"Elf", "Dwarf"};
       },
       false, "Race Restriction", "Beings of the Plainfolk race cannot be of the Drifter class."},
      {"race differs in case", [](ClassRecord& c, CharacterRecord&) { c.allowedRaces = {"plainfolk"}; },
       false, "Race Restriction", "Beings of the Plainfolk race cannot be of the Drifter class."},
      {"All only as the first entry",
       [](ClassRecord& c, CharacterRecord&) {
         c.allowedRaces = {"Elf", "All"};
       },
       false, "Race Restriction", "Beings of the Plainfolk race cannot be of the Drifter class."},
      {"all in lower case is a name", [](ClassRecord& c, CharacterRecord&) { c.allowedRaces = {"all"}; },
       false, "Race Restriction", "Beings of the Plainfolk race cannot be of the Drifter class."},
      {"no races listed", [](ClassRecord& c, CharacterRecord&) { c.allowedRaces = {}; }, false,
       "Race Restriction", "Beings of the Plainfolk race cannot be of the Drifter class."},
      {"race after stats and education",
       [](ClassRecord& c, CharacterRecord&) {
         // All three checks fail, and the race message wins because race is checked last.
         c.minimumStats[0] = "30";
         c.minimumEducationLevel = "3";
         c.allowedRaces = {"Elf"};
       },
       false, "Race Restriction", "Beings of the Plainfolk race cannot be of the Drifter class."},
  };
  for (const Case& c : cases) {
    // A fresh World per case keeps one case's class edits out of the next.
    World w;
    CharacterRecord r = Rolled(w);
    c.setUp(w.data.Classes[1], r);
    // The copy proves the check does not change the record.
    const CharacterRecord before = r;
    ClassVerdict verdict = CheckClassEligibility(r, w.data, 1);
    EXPECT_EQ(verdict.allowed, c.allowed) << c.what;
    EXPECT_EQ(verdict.title, c.title) << c.what;
    EXPECT_EQ(verdict.text, c.text) << c.what;
    EXPECT_EQ(r, before) << c.what;
  }
}

TEST(CheckClassEligibility, AClassOutsideTheListIsNotAllowed) {
  World w;
  CharacterRecord r = Rolled(w);
  // Indexes 0 and 2 lie outside the one-class list, so both are refused.
  EXPECT_FALSE(CheckClassEligibility(r, w.data, 0).allowed);
  EXPECT_FALSE(CheckClassEligibility(r, w.data, 2).allowed);
}

TEST(ApplyClass, FillsTheClassLayerWealthAndIndex) {
  World w;
  ClassRecord& cls = w.data.Classes[1];
  cls.wealth = "2,000 gold";
  cls.bodyPointBonusCode = "7";
  // Code k+1 per stat, so Speed, stat 7, gets "8".
  for (int k = 0; k < kStatCount; ++k)
    cls.statBonusCodes[k] = std::to_string(k + 1);
  cls.statBonusCodes[8] = "n/a";  // rolled like any code: 0
  // Save and pool bonuses are copied as text: "n/a", "x" and "2.5" come through unchanged. The
  // stat code "n/a" above is rolled, which gives 0.
  cls.saveBonuses = {"1", "n/a", "3", "x", "5"};
  cls.poolAndStrikeBonuses = {"10", "11", "12", "13", "14", "15", "16", "17", "2.5"};
  CharacterRecord r = Rolled(w);
  const CharacterRecord before = r;
  ApplyClass(r, w.Context(), 1);

  EXPECT_EQ(r.classBonus[Value::BodyPointTotal], "7");
  EXPECT_EQ(r.classBonus[Value::PhysicalStrength], "1");
  EXPECT_EQ(r.classBonus[Value::Speed], "8");
  EXPECT_EQ(r.classBonus[Value::Trust], "0");
  EXPECT_EQ(r.classBonus[Value::SaveVsKO], "1");
  EXPECT_EQ(r.classBonus[Value::SaveVsMagic], "n/a");
  EXPECT_EQ(r.classBonus[Value::SaveVsToxins], "x");
  EXPECT_EQ(r.classBonus[Value::SaveVsComa], "5");
  EXPECT_EQ(r.classBonus[Value::PsionicEnergyPool], "10");
  EXPECT_EQ(r.classBonus[Value::AssaultWeaponStrike], "2.5");
  EXPECT_EQ(r.classIndex, 1);
  EXPECT_EQ(r.wealth, "2,000 gold");
  EXPECT_EQ(r.base[Value::PunchDamage], "12");  // 11 + class 1
  // No share-out: the class's body points reach the locations only later.
  EXPECT_EQ(r.base[Value::BodyPointsHead], before.base[Value::BodyPointsHead]);
  EXPECT_EQ(r.base[Value::PhysicalStrength], before.base[Value::PhysicalStrength]);
}

TEST(ApplyClass, ClearsAbilitiesAndUsesNoAbilityStrength) {
  World w;
  CharacterRecord r = Rolled(w);
  RaceAbility strong = Ability("Strong");
  strong.statBonus[0] = "5";
  r.SelectedAbilities = {strong};
  // Strong's +5 gives a punch damage of 11 + 5 = 16. ApplyClass clears the abilities and
  // recomputes the damage from the base 11.
  SumAbilityBonuses(r);
  ComputeDamages(r, true);
  ASSERT_EQ(r.base[Value::PunchDamage], "16");
  ApplyClass(r, w.Context(), 1);
  EXPECT_TRUE(r.SelectedAbilities.Empty());
  EXPECT_EQ(r.abilityBonus, ValueArray{});
  EXPECT_EQ(r.base[Value::PunchDamage], "11");
}

TEST(ApplyClass, StatMinimumComesAfterTheDamages) {
  World w;
  w.settings.EnforceMinStat = true;
  w.settings.MinStat = 15;
  CharacterRecord r = Rolled(w);  // stats raised to 15 by the roll
  // Strength is lowered to 5 after the roll. The damage is computed from 5, and only then does the
  // minimum of 15 lift strength. n/a stays n/a, and Trust at 19 is already above the minimum.
  r.base[Value::PhysicalStrength] = "5";
  r.base[Value::Intelligence] = "n/a";
  ApplyClass(r, w.Context(), 1);
  EXPECT_EQ(r.base[Value::PunchDamage], "5");
  EXPECT_EQ(r.base[Value::PhysicalStrength], "15");
  EXPECT_EQ(r.base[Value::Intelligence], "n/a");
  EXPECT_EQ(r.base[Value::Trust], "19");
}

TEST(ApplyClass, EachApplicationRollsAfresh) {
  World w;
  // Twenty rolls of 1d1000 all coming out equal has a chance of 1000 to the power -19, so more
  // than one distinct value shows that each call rolls again.
  w.data.Classes[1].bodyPointBonusCode = "1d1000";
  CharacterRecord r = Rolled(w);
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    ApplyClass(r, w.Context(), 1);
    seen.insert(r.classBonus[Value::BodyPointTotal]);
  }
  EXPECT_GT(seen.size(), 1u);
}

}  // namespace
}  // namespace korvath
