/*
 * Checks the values derived on a CharacterRecord: damages from physical strength, body points
 * shared out by the race's per-location percentages, bonus codes taken as a percentage of a base
 * or as a dice code, and the ability layer resolved, summed and cleared. Each test builds a bare
 * record, often inside a testing World whose race is edited through w.Race() and selected with
 * raceIndex 1. It then calls one function and compares the strings it writes. All values are
 * strings, so "n/a", "" and unreadable text are tested as inputs next to numbers.
 */
#include <gtest/gtest.h>

#include "core/character/character.h"
#include "test_world.h"

namespace korvath {
namespace {

using testing::Ability;
using testing::World;

// Gathers the six damages in one fixed order (punch, kick, jump kick, stomp, maul, attack), so
// each case lists its expectations in that same order.
std::vector<std::string> Damages(const CharacterRecord& r) {
  return {r.base[Value::PunchDamage], r.base[Value::KickDamage], r.base[Value::JumpKickDamage],
          r.base[Value::StompDamage], r.base[Value::MaulDamage], r.base[Value::AttackDamage]};
}

TEST(ComputeDamages, FollowStrengthAndClassStrength) {
  struct Case {
    std::string strength, classStrength;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> na(6, "n/a");
  // Each damage is strength plus class strength plus a fixed step: kick +5, jump kick +10, maul
  // +25, the others +0. For example, 12 with class 3 gives 15, 20, 25, 15, 40, 15. An empty entry
  // counts as 0, while "n/a" in either the base or the class layer makes all six "n/a".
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
    r.base[Value::PhysicalStrength] = c.strength;
    r.classBonus[Value::PhysicalStrength] = c.classStrength;
    ComputeDamages(r, true);
    EXPECT_EQ(Damages(r), c.expected) << c.strength << " " << c.classStrength;
  }
}

TEST(ComputeDamages, AbilityStrengthOnlyWhenAsked) {
  CharacterRecord r;
  r.base[Value::PhysicalStrength] = "12";
  RaceAbility strong = Ability("Strong");
  strong.statBonus[0] = "2";
  RaceAbility stronger = Ability("Stronger");
  stronger.statBonus[0] = "3";
  // With the flag true, the strength entries of every selected ability add in: 2 + 3 on a base of
  // 12 gives punch 17 and maul 12 + 5 + 25 = 42.
  r.SelectedAbilities = {strong, stronger};
  ComputeDamages(r, true);
  EXPECT_EQ(Damages(r), (std::vector<std::string>{"17", "22", "27", "17", "42", "17"}));
  // With false the abilities are left out and punch falls back to the bare 12, so the same record
  // gives different damages by the flag alone.
  ComputeDamages(r, false);
  EXPECT_EQ(r.base[Value::PunchDamage], "12");
  // A "n/a" base still wins over any ability bonus.
  r.base[Value::PhysicalStrength] = "n/a";
  ComputeDamages(r, true);
  EXPECT_EQ(r.base[Value::PunchDamage], "n/a");
}

TEST(DistributeBodyPoints, FloorsEachShareOfTheTotal) {
  struct Case {
    std::string total, classPoints, layerTotal;
    PercentValue percent;
    std::string expected;
  };
  // Each location gets floor((base + class + ability layer total) * percent / 100). So 25 at 10 %
  // gives 2.5 → 2, and -5 gives -0.5 → -1, which shows flooring goes down, not toward zero. A
  // "n/a" total counts as 0 beside a class 30, giving 3. A percent given as text is read from its
  // leading number ("7.5cm" as 7.5), and "n/a" as a percent gives 0.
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
    // Every location gets the same percent, so Head and Other, the first and last locations, must
    // agree.
    w.Race().bodyPointPercents.fill(c.percent);
    CharacterRecord r;
    r.raceIndex = 1;
    r.base[Value::BodyPointTotal] = c.total;
    r.classBonus[Value::BodyPointTotal] = c.classPoints;
    r.abilityBonus[Value::BodyPointTotal] = c.layerTotal;
    DistributeBodyPoints(r, w.data);
    EXPECT_EQ(r.base[Value::BodyPointsHead], c.expected) << c.total;
    EXPECT_EQ(r.base[Value::BodyPointsOther], c.expected) << c.total;
  }
}

TEST(DistributeBodyPoints, EachLocationTakesItsOwnPercentage) {
  World w;
  // Location k gets k + 1 percent in the record's location order, so a total of 100 gives each
  // location its position plus one, and any mix-up of the order shows as a wrong number.
  for (int k = 0; k < kLocationCount; ++k)
    w.Race().bodyPointPercents[k] = 1.0 + k;  // Head 1 % ... Other 12 %
  CharacterRecord r;
  r.raceIndex = 1;
  r.base[Value::BodyPointTotal] = "100";
  DistributeBodyPoints(r, w.data);
  const std::vector<std::string> got = {
      r.base[Value::BodyPointsHead],      r.base[Value::BodyPointsNeck],
      r.base[Value::BodyPointsRightArm],  r.base[Value::BodyPointsLeftArm],
      r.base[Value::BodyPointsRightHand], r.base[Value::BodyPointsLeftHand],
      r.base[Value::BodyPointsMainBody],  r.base[Value::BodyPointsRightLeg],
      r.base[Value::BodyPointsLeftLeg],   r.base[Value::BodyPointsRightFoot],
      r.base[Value::BodyPointsLeftFoot],  r.base[Value::BodyPointsOther]};
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
}

TEST(EvaluateBonusCode, PercentOfTheBaseOrADiceCode) {
  struct Case {
    std::string code, base, expected;
  };
  // A "%" code takes that percent of the base and rounds halves to the even neighbour: 1.5 → 2,
  // 2.5 → 2, 3.5 → 4. A base of "n/a" or "", a bare "%", an empty code and "n/a" all give 0, and
  // text after the percent is ignored. Any other code is read as a dice code, and the base plays
  // no part. The result saturates at 2147483647, as 1e12 % of 1000 shows.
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

TEST(ResolveAbilityBonuses, ReplacesCodesByNumbersAndTotalsTheLayer) {
  World w;
  CharacterRecord r;
  r.raceIndex = 1;
  r.base[Value::PhysicalStrength] = "40";
  r.base[Value::RunSkill] = "n/a";
  RaceAbility a = Ability("Quick");
  a.statBonus[0] = "%10";          // 4
  a.specialSkillBonus[0] = "%50";  // of "n/a": 0
  a.poolAndStrikeBonus[2] = "2";   // dodge
  RaceAbility b = Ability("Tough");
  b.statBonus[0] = "3";
  b.saveBonus[4] = "-1";  // coma
  // The list is numbered from 1, so SelectedAbilities[1] below is Quick.
  r.SelectedAbilities = {a, b};
  // A stale layer entry must not survive: every layer value is rewritten from the abilities' sums,
  // so Trust and BodyPointTotal come back as "0".
  r.abilityBonus[Value::Trust] = "stale";

  // Resolving writes the evaluated number back into each ability's own entry and then sums the
  // layer: strength is 4 from "%10" of 40 plus 3 from Tough, giving 7.
  ResolveAbilityBonuses(r, w.data, w.random);
  EXPECT_EQ(r.SelectedAbilities[1].statBonus[0], "4");
  EXPECT_EQ(r.SelectedAbilities[1].specialSkillBonus[0], "0");
  EXPECT_EQ(r.abilityBonus[Value::PhysicalStrength], "7");
  // poolAndStrikeBonus[2] and saveBonus[4] land on Dodge and SaveVsComa by the ability layer
  // order.
  EXPECT_EQ(r.abilityBonus[Value::Dodge], "2");
  EXPECT_EQ(r.abilityBonus[Value::SaveVsComa], "-1");
  EXPECT_EQ(r.abilityBonus[Value::Trust], "0");
  EXPECT_EQ(r.abilityBonus[Value::BodyPointTotal], "0");

  // Resolving again gives the same numbers: the entries hold plain numbers now.
  CharacterRecord again = r;
  // The whole record is compared, so neither a bonus list nor the layer may drift on a second
  // pass.
  ResolveAbilityBonuses(again, w.data, w.random);
  EXPECT_EQ(again, r);
}

TEST(ResolveAbilityBonuses, APositiveTotalBonusSharesTheBodyPointsOutBeforeTheLocations) {
  World w;
  CharacterRecord r;
  r.raceIndex = 1;
  r.base[Value::BodyPointTotal] = "100";
  // Head and Neck start at 999 so that a share-out is visible.
  r.base[Value::BodyPointsHead] = "999";
  r.base[Value::BodyPointsNeck] = "999";
  RaceAbility a = Ability("Hardy");
  a.bodyPointBonus[0] = "5";
  a.bodyPointBonus[1] = "%50";  // of the Head value after the share-out: 10
  r.SelectedAbilities = {a};
  // A positive total bonus of 5 first shares the base total of 100 out over the locations, so Head
  // becomes 10, and only then is "%50" taken of it.
  ResolveAbilityBonuses(r, w.data, w.random);
  EXPECT_EQ(r.base[Value::BodyPointsHead], "10");  // the layer's own total bonus is not part of it yet
  EXPECT_EQ(r.SelectedAbilities[1].bodyPointBonus[1], "5");
  EXPECT_EQ(r.abilityBonus[Value::BodyPointsHead], "5");
  EXPECT_EQ(r.abilityBonus[Value::BodyPointTotal], "5");

  // A total bonus of zero or below shares nothing out, and the locations keep what they held.
  for (const char* total : {"0", "-3"}) {
    CharacterRecord s;
    s.raceIndex = 1;
    s.base[Value::BodyPointTotal] = "100";
    s.base[Value::BodyPointsHead] = "999";
    RaceAbility b = Ability("Frail");
    b.bodyPointBonus[0] = total;
    s.SelectedAbilities = {b};
    ResolveAbilityBonuses(s, w.data, w.random);
    EXPECT_EQ(s.base[Value::BodyPointsHead], "999") << total;
  }
}

TEST(ResolveAbilityBonuses, RollsTheCodesInTheirFixedOrder) {
  World w;
  CharacterRecord r;
  r.raceIndex = 1;
  RaceAbility a = Ability("All");
  // Every one of the 42 layer entries becomes a d100; the total is then reset to "0", so 41 codes
  // draw and no share-out happens.
  for (Value value : kAbilityLayerValues)
    AbilityBonusCode(a, value) = "d100";
  a.bodyPointBonus[0] = "0";  // no share-out
  r.SelectedAbilities = {a};
  // Each Script call queues one draw. The value (n - 1) / 100 + 0.005 makes the d100 show n: n =
  // 13 queues 0.125, and floor(12.5) + 1 = 13. So each result names its place in the draw order.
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
  // The total drew nothing. Main Body drew first (1), then Head (2), Left Arm (3) and so on, in
  // the location order listed above.
  EXPECT_EQ(got.bodyPointBonus, bodyPoints);
  // Stats take draws 13 to 21 in list order, saves 22 to 26, pools and strikes 27 to 35, and
  // skills 36 to 41. Only the first and last of each in-order list are checked.
  EXPECT_EQ(got.statBonus[0], "13");
  EXPECT_EQ(got.statBonus[8], "21");
  // Saves (K.O., Magic, Death, Toxins, Coma) resolved Coma, Death, K.O., Magic, Toxins.
  EXPECT_EQ(got.saveBonus, (std::array<std::string, 5>{"24", "25", "23", "26", "22"}));
  EXPECT_EQ(got.poolAndStrikeBonus[0], "27");
  EXPECT_EQ(got.poolAndStrikeBonus[8], "35");
  EXPECT_EQ(got.specialSkillBonus[0], "36");
  EXPECT_EQ(got.specialSkillBonus[5], "41");
}

TEST(SumAbilityBonuses, AddsEveryEntryAndLeavesAnEmptyLayerWithoutEntries) {
  CharacterRecord r;
  // With no abilities selected, the layer stays all empty strings rather than zeros.
  SumAbilityBonuses(r);
  EXPECT_EQ(r.abilityBonus, ValueArray{});

  RaceAbility a = Ability("A");
  a.specialSkillBonus[5] = "2";
  RaceAbility b = Ability("B");
  // Only the first ability's entry can make a sum "n/a". Here A's 2 comes first, so B's "n/a" adds
  // nothing and Leap is 2.
  b.specialSkillBonus[5] = "n/a";
  b.bodyPointBonus[12] = "-4";
  r.SelectedAbilities = {a, b};
  SumAbilityBonuses(r);
  EXPECT_EQ(r.abilityBonus[Value::LeapSkill], "2");
  EXPECT_EQ(r.abilityBonus[Value::BodyPointsOther], "-4");
  // Once any ability is selected, every layer value is written, so an untouched one reads "0".
  EXPECT_EQ(r.abilityBonus[Value::Charisma], "0");
}

TEST(ClearSelectedAbilities, EmptiesTheListAndTheLayer) {
  CharacterRecord r;
  r.SelectedAbilities = {Ability("A")};
  r.abilityBonus[Value::LeapSkill] = "3";
  r.base[Value::PunchDamage] = "12";
  // Only the ability list and the ability layer are cleared; base values such as the punch damage
  // are kept.
  ClearSelectedAbilities(r);
  EXPECT_TRUE(r.SelectedAbilities.Empty());
  EXPECT_EQ(r.abilityBonus, ValueArray{});
  EXPECT_EQ(r.base[Value::PunchDamage], "12");
}

}  // namespace
}  // namespace korvath
