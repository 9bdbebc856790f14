/*
 * Tests the rules that derive values from others: damages from strength, body points shared out by
 * race percentages, bonus codes that are percentages or dice, and the resolving and totalling of
 * the ability bonus layer. Each test builds its own record. Tests that need a race use World,
 * whose race 1 they point the record at.
 */
#include <gtest/gtest.h>

#include "character/character.h"
#include "test_world.h"

namespace korvath {
namespace {

using testing::Ability;
using testing::World;

std::vector<std::string> Damages(const CharacterRecord& r) {
  // The same six damages, in the order in which the sheet lists them.
  return {r.punchDamage, r.kickDamage, r.jumpKickDamage, r.stompDamage, r.maulDamage, r.attackDamage};
}

TEST(ComputeDamages, FollowStrengthAndClassStrength) {
  struct Case {
    std::string strength, classStrength;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> na(6, "n/a");
  // The cases show punch, stomp and attack equal strength plus class strength, kick adds 5, jump
  // kick 10 and maul 25. So 12 and 3 give 15, 20, 25, 15, 40, 15. An "n/a" on either side makes
  // all six "n/a", and empty strings count as 0.
  const Case cases[] = {
      {"12", "", {"12", "17", "22", "12", "37", "12"}},
      {"12", "3", {"15", "20", "25", "15", "40", "15"}},
      {"-8", "", {"-8", "-3", "2", "-8", "17", "-8"}},
      {"n/a", "3", na},
      {"12", "n/a", na},
      {"", "", {"0", "5", "10", "0", "25", "0"}},
  };
  for (const Case& c : cases) {
    CharacterRecord r;
    r.physicalStrength = c.strength;
    r.classBonus.physicalStrength = c.classStrength;
    ComputeDamages(r, true);
    EXPECT_EQ(Damages(r), c.expected) << c.strength << " " << c.classStrength;
  }
}

// The two abilities add 2 + 3 to strength 12, so punch is 17 only when the flag asks for ability
// strength. A base of "n/a" still gives "n/a".
TEST(ComputeDamages, AbilityStrengthOnlyWhenAsked) {
  CharacterRecord r;
  r.physicalStrength = "12";
  RaceAbility strong = Ability("Strong");
  strong.statBonus[0] = "2";
  RaceAbility stronger = Ability("Stronger");
  stronger.statBonus[0] = "3";
  r.SelectedAbilities = {strong, stronger};
  ComputeDamages(r, true);
  EXPECT_EQ(Damages(r), (std::vector<std::string>{"17", "22", "27", "17", "42", "17"}));
  ComputeDamages(r, false);
  EXPECT_EQ(r.punchDamage, "12");
  r.physicalStrength = "n/a";
  ComputeDamages(r, true);
  EXPECT_EQ(r.punchDamage, "n/a");
}

TEST(DistributeBodyPoints, FloorsEachShareOfTheTotal) {
  struct Case {
    std::string total, classPoints, layerTotal;
    PercentValue percent;
    std::string expected;
  };
  // Each location gets the floor of its percentage of total + class points + the layer's total: 10
  // % of 25 is 2.5, giving 2, and of -5 is -0.5, giving -1. "n/a" counts as 0, so "n/a" and 30
  // give 3, and 20 + 5 + 5 = 30 also gives 3. A percentage such as "7.5cm" reads its leading
  // number, and "n/a" or 0 gives 0.
  const Case cases[] = {
      {"25", "", "", 10.0, "2"},
      {"-5", "", "", 10.0, "-1"},
      {"n/a", "30", "", 10.0, "3"},
      {"20", "5", "5", 10.0, "3"},
      {"100", "", "", 12.5, "12"},
      {"375", "", "", 18.4, "69"},  // 68.99999999999999 as computed, 69 as written
      {"100", "", "", std::string("7.5cm"), "7"},
      {"100", "", "", std::string("n/a"), "0"},
      {"100", "", "", 0.0, "0"},
  };
  for (const Case& c : cases) {
    World w;
    w.Race().bodyPointPercents.fill(c.percent);
    CharacterRecord r;
    r.raceIndex = 1;
    r.bodyPointTotal = c.total;
    r.classBodyPoints = c.classPoints;
    r.abilityBonus.bodyPointTotal = c.layerTotal;
    DistributeBodyPoints(r, w.data);
    EXPECT_EQ(r.bodyPointsHead, c.expected) << c.total;
    EXPECT_EQ(r.bodyPointsOther, c.expected) << c.total;
  }
}

TEST(DistributeBodyPoints, EachLocationTakesItsOwnPercentage) {
  World w;
  for (int k = 0; k < kLocationCount; ++k)
    w.Race().bodyPointPercents[k] = 1.0 + k;  // Head 1 % ... Other 12 %
  CharacterRecord r;
  r.raceIndex = 1;
  r.bodyPointTotal = "100";
  DistributeBodyPoints(r, w.data);
  const std::vector<std::string> got = {r.bodyPointsHead,      r.bodyPointsNeck,      r.bodyPointsRightArm,
                                        r.bodyPointsLeftArm,   r.bodyPointsRightHand, r.bodyPointsLeftHand,
                                        r.bodyPointsMainBody,  r.bodyPointsRightLeg,  r.bodyPointsLeftLeg,
                                        r.bodyPointsRightFoot, r.bodyPointsLeftFoot,  r.bodyPointsOther};
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
}

TEST(EvaluateBonusCode, PercentOfTheBaseOrADiceCode) {
  struct Case {
    std::string code, base, expected;
  };
  // "%N" is N percent of the base, rounded half to even: 10 % of 15, 25 and 35 gives 1.5, 2.5 and
  // 3.5, which become 2, 2 and 4. An empty or "n/a" base, a bare "%" and an empty or "n/a" code
  // all give 0. A plain number is its own value, text after the number is ignored, and an overflow
  // is clamped to the largest 32-bit value.
  const Case cases[] = {
      {"%10", "15", "2"},
      {"%10", "25", "2"},
      {"%10", "35", "4"},
      {"%50", "n/a", "0"},
      {"%50", "", "0"},
      {"%", "30", "0"},
      {"%-10", "50", "-5"},
      {"%10abc", "100", "10"},
      {"3", "99", "3"},
      {"-4", "99", "-4"},
      {"", "5", "0"},
      {"n/a", "5", "0"},
      {"%1e12", "1000", "2147483647"},
  };
  Random random(1);
  for (const Case& c : cases)
    EXPECT_EQ(EvaluateBonusCode(c.code, c.base, random), c.expected) << c.code << " of " << c.base;
}

// Selected abilities are indexed from 1. "%10" of strength 40 gives 4, and the layer sums it with
// the other ability's 3 to reach 7. The stale trust entry is overwritten with "0", because every
// layer field is rewritten.
TEST(ResolveAbilityBonuses, ReplacesCodesByNumbersAndTotalsTheLayer) {
  World w;
  CharacterRecord r;
  r.raceIndex = 1;
  r.physicalStrength = "40";
  r.runSkill = "n/a";
  RaceAbility a = Ability("Quick");
  a.statBonus[0] = "%10";          // 4
  a.specialSkillBonus[0] = "%50";  // of "n/a": 0
  a.poolAndStrikeBonus[2] = "2";   // dodge
  RaceAbility b = Ability("Tough");
  b.statBonus[0] = "3";
  b.saveBonus[4] = "-1";  // coma
  r.SelectedAbilities = {a, b};
  r.abilityBonus.trust = "stale";

  ResolveAbilityBonuses(r, w.data, w.random);
  EXPECT_EQ(r.SelectedAbilities[1].statBonus[0], "4");
  EXPECT_EQ(r.SelectedAbilities[1].specialSkillBonus[0], "0");
  EXPECT_EQ(r.abilityBonus.physicalStrength, "7");
  EXPECT_EQ(r.abilityBonus.dodge, "2");
  EXPECT_EQ(r.abilityBonus.saveVsComa, "-1");
  EXPECT_EQ(r.abilityBonus.trust, "0");
  EXPECT_EQ(r.abilityBonus.bodyPointTotal, "0");

  // Resolving again gives the same numbers: the entries hold plain numbers now.
  CharacterRecord again = r;
  ResolveAbilityBonuses(again, w.data, w.random);
  // A second resolve must change nothing, which holds only because the codes were replaced by
  // their numbers.
  EXPECT_EQ(again, r);
}

// A body point total bonus above 0 first shares the base total of 100 out over the locations,
// replacing Head's 999 with 10. Head's "%50" is then taken of that 10, giving 5. A total bonus of
// 0 or below leaves the locations as they were.
TEST(ResolveAbilityBonuses, APositiveTotalBonusSharesTheBodyPointsOutBeforeTheLocations) {
  World w;
  CharacterRecord r;
  r.raceIndex = 1;
  r.bodyPointTotal = "100";
  r.bodyPointsHead = "999";
  r.bodyPointsNeck = "999";
  RaceAbility a = Ability("Hardy");
  a.bodyPointBonus[0] = "5";
  a.bodyPointBonus[1] = "%50";  // of the Head value after the share-out: 10
  r.SelectedAbilities = {a};
  ResolveAbilityBonuses(r, w.data, w.random);
  EXPECT_EQ(r.bodyPointsHead, "10");  // the layer's own total bonus is not part of it yet
  EXPECT_EQ(r.SelectedAbilities[1].bodyPointBonus[1], "5");
  EXPECT_EQ(r.abilityBonus.bodyPointsHead, "5");
  EXPECT_EQ(r.abilityBonus.bodyPointTotal, "5");

  for (const char* total : {"0", "-3"}) {
    CharacterRecord s;
    s.raceIndex = 1;
    s.bodyPointTotal = "100";
    s.bodyPointsHead = "999";
    RaceAbility b = Ability("Frail");
    b.bodyPointBonus[0] = total;
    s.SelectedAbilities = {b};
    ResolveAbilityBonuses(s, w.data, w.random);
    EXPECT_EQ(s.bodyPointsHead, "999") << total;
  }
}

TEST(ResolveAbilityBonuses, RollsTheCodesInTheirFixedOrder) {
  World w;
  CharacterRecord r;
  r.raceIndex = 1;
  RaceAbility a = Ability("All");
  for (int k = 0; k < kAbilityLayerCount; ++k)
    AbilityBonusCode(a, k) = "d100";
  a.bodyPointBonus[0] = "0";  // no share-out
  r.SelectedAbilities = {a};
  // Draw n is scripted so that d100 gives n, which makes each result show where in the order that
  // code was rolled.
  for (int n = 1; n <= 41; ++n)
    w.random.Script({(n - 1) / 100.0 + 0.005});
  ResolveAbilityBonuses(r, w.data, w.random);
  const RaceAbility& got = r.SelectedAbilities[1];
  // Locations: Main Body, Head, Left Arm, Left Foot, Left Hand, Left Leg, Neck,
  // Other, Right Arm, Right Foot, Right Hand, Right Leg. The record keeps
  // total, Head, Neck, Left Arm, Right Arm, Left Hand, Right Hand, Main Body,
  // Left Leg, Right Leg, Left Foot, Right Foot, Other.
  const std::array<std::string, 13> bodyPoints = {"0", "2", "7",  "3", "9",  "5", "11",
                                                  "1", "6", "12", "4", "10", "8"};
  EXPECT_EQ(got.bodyPointBonus, bodyPoints);
  // Stats take draws 13 to 21, saves 22 to 26, pools and strikes 27 to 35, and special skills 36
  // to 41.
  EXPECT_EQ(got.statBonus[0], "13");
  EXPECT_EQ(got.statBonus[8], "21");
  // Saves (K.O., Magic, Death, Toxins, Coma) resolved Coma, Death, K.O., Magic, Toxins.
  EXPECT_EQ(got.saveBonus, (std::array<std::string, 5>{"24", "25", "23", "26", "22"}));
  EXPECT_EQ(got.poolAndStrikeBonus[0], "27");
  EXPECT_EQ(got.poolAndStrikeBonus[8], "35");
  EXPECT_EQ(got.specialSkillBonus[0], "36");
  EXPECT_EQ(got.specialSkillBonus[5], "41");
}

// With no abilities the layer stays default-constructed, with empty strings rather than "0". Once
// there are entries, every field gets a number: "n/a" adds 0, so leap is 2 and an untouched stat
// is "0".
TEST(SumAbilityBonuses, AddsEveryEntryAndLeavesAnEmptyLayerWithoutEntries) {
  CharacterRecord r;
  SumAbilityBonuses(r);
  EXPECT_EQ(r.abilityBonus, AbilityBonusLayer{});

  RaceAbility a = Ability("A");
  a.specialSkillBonus[5] = "2";
  RaceAbility b = Ability("B");
  b.specialSkillBonus[5] = "n/a";
  b.bodyPointBonus[12] = "-4";
  r.SelectedAbilities = {a, b};
  SumAbilityBonuses(r);
  EXPECT_EQ(r.abilityBonus.leapSkill, "2");
  EXPECT_EQ(r.abilityBonus.bodyPointsOther, "-4");
  EXPECT_EQ(r.abilityBonus.charisma, "0");
}

TEST(ClearSelectedAbilities, EmptiesTheListAndTheLayer) {
  CharacterRecord r;
  r.SelectedAbilities = {Ability("A")};
  r.abilityBonus.leapSkill = "3";
  r.punchDamage = "12";
  ClearSelectedAbilities(r);
  EXPECT_TRUE(r.SelectedAbilities.Empty());
  EXPECT_EQ(r.abilityBonus, AbilityBonusLayer{});
  // Clearing abilities leaves values already derived, such as damages, as they were.
  EXPECT_EQ(r.punchDamage, "12");
}

}  // namespace
}  // namespace korvath
