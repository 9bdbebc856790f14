/*
 * Checks how a character is rolled from its race. RollCharacter runs the race codes in a fixed
 * order of draws, holds stats to a minimum, adds stats into pools, and draws education, abilities
 * and modifications; with its last argument true it rerolls only stats, pools and damages.
 * RollEducationLevel, PickRandomAbilities and PickRandomModifications are then tested alone. Tests
 * edit the race at index 1 of a testing World. Script queues draws so each can be named by its
 * result, and ScriptDone confirms the queued draws were used up.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/character/character.h"
#include "test_world.h"

namespace korvath {
namespace {

using testing::Ability;
using testing::World;

// Ability names in list order, for comparing selections.
std::vector<std::string> Names(const NumberedList<RaceAbility>& list) {
  std::vector<std::string> names;
  for (const auto& a : list)
    names.push_back(a.name);
  return names;
}

TEST(RollCharacter, FullRollFillsEachFieldFromItsOwnCode) {
  World w;
  CharacterRecord r;
  // 0.5 makes the d100 show floor(50) + 1 = 51, which falls in the fixture's second education
  // level.
  w.random.Script({0.5});  // the education draw: 51
  RollCharacter(r, w.Context(), 1, false);

  EXPECT_EQ(r.raceIndex, 1);
  EXPECT_EQ(r.base[Value::PhysicalStrength], "11");
  EXPECT_EQ(r.base[Value::Intelligence], "14");
  EXPECT_EQ(r.base[Value::PhysicalEndurance], "12");
  EXPECT_EQ(r.base[Value::Trust], "19");
  EXPECT_EQ(r.base[Value::PsionicEnergyPool], "45");  // 31 + intelligence 14
  EXPECT_EQ(r.base[Value::BloodPool], "44");          // 32 + physical endurance 12
  EXPECT_EQ(r.educationLevelIndex, 2);
  // The total of 100 is shared out so that Head and Other get 10 each.
  EXPECT_EQ(r.base[Value::BodyPointTotal], "100");
  EXPECT_EQ(r.base[Value::BodyPointsHead], "10");
  EXPECT_EQ(r.base[Value::BodyPointsOther], "10");
  EXPECT_EQ(r.base[Value::SaveVsKO], "21");
  EXPECT_EQ(r.base[Value::SaveVsComa], "25");
  EXPECT_EQ(r.base[Value::SaveVsToxins], "24");
  EXPECT_EQ(r.base[Value::RunSkill], "41");
  EXPECT_EQ(r.base[Value::ClimbSkill], "44");
  EXPECT_EQ(r.base[Value::LeapSkill], "46");
  EXPECT_EQ(r.base[Value::TackleProbability], "51");
  EXPECT_EQ(r.base[Value::DeathBlowProbability], "52");
  EXPECT_EQ(r.base[Value::HoldProbability], "55");
  // Damages follow strength 11: punch 11, maul 11 + 25 = 36.
  EXPECT_EQ(r.base[Value::PunchDamage], "11");
  EXPECT_EQ(r.base[Value::MaulDamage], "36");
  // The base of dodge, parry and the strikes comes from no race code.
  EXPECT_EQ(r.base[Value::Dodge], "");
  EXPECT_EQ(r.base[Value::AssaultWeaponStrike], "");
  // The single scripted value has been used.
  EXPECT_TRUE(w.random.ScriptDone());
}

TEST(RollCharacter, NotApplicableIsExactAndCaseSensitive) {
  World w;
  w.Race().statCodes[0] = "n/a";
  // Only the exact lowercase "n/a" marks a value as not applicable; "N/A" goes to the dice reader
  // and yields 0.
  w.Race().saveCodes[0] = "N/A";  // an unreadable dice code: 0
  w.Race().probabilityCodes[4] = "n/a";
  CharacterRecord r;
  RollCharacter(r, w.Context(), 1, false);
  EXPECT_EQ(r.base[Value::PhysicalStrength], "n/a");
  EXPECT_EQ(r.base[Value::SaveVsKO], "0");
  EXPECT_EQ(r.base[Value::HoldProbability], "n/a");
  // probabilityCodes[4] is Hold, and a strength of "n/a" carries into the damages.
  EXPECT_EQ(r.base[Value::PunchDamage], "n/a");
}

TEST(RollCharacter, StatMinimumFollowsTheSettings) {
  struct Case {
    bool enforce;
    int32_t minimum;
    std::string code;
    std::string expected;
  };
  // Without enforcement a stat under 1 is raised to 1 (0 and -4 give 1) while 7 stays. With
  // enforcement the floor is MinStat, even a negative one (-9 → -5), and "n/a" is never raised.
  const Case cases[] = {
      {false, 10, "0", "1"},  {false, 10, "-4", "1"}, {false, 10, "7", "7"},    {true, 10, "7", "10"},
      {true, 10, "12", "12"}, {true, 10, "10", "10"}, {true, 10, "n/a", "n/a"}, {true, -5, "-9", "-5"},
  };
  for (const Case& c : cases) {
    World w;
    w.settings.EnforceMinStat = c.enforce;
    w.settings.MinStat = c.minimum;
    w.Race().statCodes.fill(c.code);
    CharacterRecord r;
    // The stats-only roll still fills stats on a fresh record.
    RollCharacter(r, w.Context(), 1, true);
    EXPECT_EQ(r.base[Value::PhysicalStrength], c.expected) << c.enforce << " " << c.minimum << " " << c.code;
    EXPECT_EQ(r.base[Value::Trust], c.expected);
  }
}

TEST(RollCharacter, PoolsAddTheirStatUnlessTheirCodeIsNotApplicable) {
  struct Case {
    std::string poolCode, intelligence, expected;
  };
  // A pool is its code plus its stat: 31 + 14 = 45. A "n/a" stat adds nothing, a "n/a" pool stays
  // "n/a", and negatives add normally (-3 + 2 = -1).
  const Case cases[] = {{"31", "14", "45"}, {"31", "n/a", "31"}, {"n/a", "14", "n/a"}, {"-3", "2", "-1"}};
  for (const Case& c : cases) {
    World w;
    w.Race().poolAndStrikeCodes[0] = c.poolCode;
    w.Race().statCodes[3] = c.intelligence;
    CharacterRecord r;
    RollCharacter(r, w.Context(), 1, true);
    EXPECT_EQ(r.base[Value::PsionicEnergyPool], c.expected) << c.poolCode << " " << c.intelligence;
  }
}

TEST(RollCharacter, StatsOnlyRerollChangesStatsPoolsAndDamagesOnly) {
  World w;
  CharacterRecord r;
  RollCharacter(r, w.Context(), 1, false);
  // A class is applied first, so the comparison below also proves the class layer survives the
  // reroll.
  ApplyClass(r, w.Context(), 1);
  CharacterRecord before = r;

  // New codes everywhere: only the stats and pools may take them up.
  RaceRecord& race = w.Race();
  race.statCodes.fill("30");
  race.poolAndStrikeCodes.fill("5");
  race.saveCodes.fill("99");
  race.specialSkillCodes.fill("99");
  race.probabilityCodes.fill("99");
  race.bodyPointTotalCode = "999";
  // Every race code changes, but the reroll takes up only stats (30), pools (5 + 30 = 35) and
  // damages (punch 30, kick +5, jump kick +10, maul +25).
  RollCharacter(r, w.Context(), 1, true);

  EXPECT_EQ(r.base[Value::PhysicalStrength], "30");
  EXPECT_EQ(r.base[Value::Trust], "30");
  EXPECT_EQ(r.base[Value::PsionicEnergyPool], "35");
  EXPECT_EQ(r.base[Value::BloodPool], "35");
  EXPECT_EQ(r.base[Value::PunchDamage], "30");
  EXPECT_EQ(r.base[Value::MaulDamage], "55");

  CharacterRecord expected = before;
  for (Value value : kStatValues)
    expected.base[value] = "30";
  expected.base[Value::PsionicEnergyPool] = expected.base[Value::BloodPool] = "35";
  expected.base[Value::PunchDamage] = expected.base[Value::StompDamage] = expected.base[Value::AttackDamage] =
      "30";
  expected.base[Value::KickDamage] = "35";
  expected.base[Value::JumpKickDamage] = "40";
  expected.base[Value::MaulDamage] = "55";
  // Everything else must equal the record before: class layer, saves, skills, probabilities, body
  // points and education.
  EXPECT_EQ(r, expected);
}

TEST(RollCharacter, ARaceIndexOutsideTheListChangesNothing) {
  World w;
  CharacterRecord r;
  // Index 2 lies past the one fixture race and 0 names none, so the record stays default in both
  // modes.
  RollCharacter(r, w.Context(), 2, false);
  RollCharacter(r, w.Context(), 0, true);
  EXPECT_EQ(r, CharacterRecord{});
}

TEST(RollCharacter, DrawsEducationThenAbilitiesThenModifications) {
  World w;
  RaceRecord& race = w.Race();
  race.abilitiesFile = "abilities.dat";
  race.abilityCountCode = "2";
  race.abilities = {Ability("A"), Ability("B"), Ability("C")};
  race.modificationsFile = "mods.dat";
  race.modificationCountCode = "1";
  race.modifications = {{"Horns", "short"}, {"Scales", "green"}};
  CharacterRecord r;
  // education 100; abilities C, C again (drawn anew), A; modification Scales
  w.random.Script({0.99, 0.9, 0.9, 0.1, 0.6});
  RollCharacter(r, w.Context(), 1, false);
  EXPECT_EQ(r.educationLevelIndex, 3);
  EXPECT_EQ(Names(r.SelectedAbilities), (std::vector<std::string>{"C", "A"}));
  ASSERT_EQ(r.AppliedModifications.Count(), 1);
  EXPECT_EQ(r.AppliedModifications[1], (RaceModification{"Scales", "green"}));
  EXPECT_TRUE(w.random.ScriptDone());
  // The drawn abilities are resolved: their codes hold numbers.
  EXPECT_EQ(r.abilityBonus[Value::PhysicalStrength], "0");
}

TEST(RollCharacter, AbilitiesAndModificationsOfNoneAreIndependent) {
  World w;
  RaceRecord& race = w.Race();
  // An abilities file of "None" turns abilities off even with a count and a list, and the layer is
  // left unresolved; modifications still draw.
  race.abilitiesFile = "None";
  race.abilityCountCode = "1";
  race.abilities = {Ability("A")};
  race.modificationsFile = "mods.dat";
  race.modificationCountCode = "1";
  race.modifications = {{"Horns", "short"}};
  CharacterRecord r;
  RollCharacter(r, w.Context(), 1, false);
  EXPECT_TRUE(r.SelectedAbilities.Empty());
  EXPECT_EQ(r.abilityBonus, ValueArray{});  // not resolved at all
  EXPECT_EQ(r.AppliedModifications.Count(), 1);

  // Turned the other way round, abilities draw and modifications do not.
  race.abilitiesFile = "abilities.dat";
  race.modificationsFile = "None";
  ResetCharacter(r);
  RollCharacter(r, w.Context(), 1, false);
  EXPECT_EQ(r.SelectedAbilities.Count(), 1);
  EXPECT_TRUE(r.AppliedModifications.Empty());
}

TEST(RollCharacter, RollsEveryCodeInItsFixedOrder) {
  World w;
  RaceRecord& race = w.Race();
  race.statCodes.fill("d100");
  race.poolAndStrikeCodes[0] = race.poolAndStrikeCodes[1] = "d100";
  race.bodyPointTotalCode = "d100";
  race.saveCodes.fill("d100");
  race.specialSkillCodes.fill("d100");
  race.probabilityCodes.fill("d100");
  // A d100 shows floor(r * 100) + 1: script value (n - 1) / 100 + .005 shows n.
  std::vector<double> script;
  for (int n = 1; n <= 29; ++n)
    script.push_back((n - 1) / 100.0 + 0.005);
  CharacterRecord r;
  Random& random = w.random;
  // stats 1..9, pools 10, 11, education 12, body points 13, saves 14..18,
  // skills 19..24, probabilities 25..29
  for (double v : script)
    random.Script({v});
  RollCharacter(r, w.Context(), 1, false);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {r.base[Value::PhysicalStrength], "1"},
      {r.base[Value::Trust], "9"},
      {r.base[Value::PsionicEnergyPool], "14"},  // 10 + intelligence 4
      {r.base[Value::BloodPool], "13"},          // 11 + physical endurance 2
      {r.base[Value::BodyPointTotal], "13"},
      {r.base[Value::SaveVsComa], "14"},
      {r.base[Value::SaveVsKO], "15"},
      {r.base[Value::SaveVsMagic], "16"},
      {r.base[Value::SaveVsDeath], "17"},
      {r.base[Value::SaveVsToxins], "18"},
      {r.base[Value::ClimbSkill], "19"},
      {r.base[Value::FlipSkill], "20"},
      {r.base[Value::JumpSkill], "21"},
      {r.base[Value::LeapSkill], "22"},
      {r.base[Value::RunSkill], "23"},
      {r.base[Value::SwimSkill], "24"},
      {r.base[Value::DeathBlowProbability], "25"},
      {r.base[Value::HoldProbability], "26"},
      {r.base[Value::TackleProbability], "27"},
      {r.base[Value::ThrowProbability], "28"},
      {r.base[Value::TripProbability], "29"}};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(expected[i].first, expected[i].second) << i;
  // The education draw of 12 falls in the fixture's first level.
  EXPECT_EQ(r.educationLevelIndex, 1);  // 12
}

TEST(RollEducationLevel, FirstMatchingRangeElseTheFirstLevel) {
  World w;
  // Levels are tried in list order, and the first range holding the d100 wins; "Gap" runs from 70
  // to 69 and matches nothing. So 0.049 shows 5, inside both Low and Mid, and gives Low (1). 0.60
  // shows 61 and 0.75 shows 76, in no range, so the first level is the fallback. 0.80 shows 81,
  // giving High (4).
  w.data.EducationLevels = {{"Low", 1, 10}, {"Mid", 5, 60}, {"Gap", 70, 69}, {"High", 81, 100}};
  const std::pair<double, int16_t> cases[] = {{0.0, 1},  {0.049, 1}, {0.09, 1}, {0.10, 2}, {0.599, 2},
                                              {0.60, 1}, {0.75, 1},  {0.80, 4}, {0.999, 4}};
  for (auto [draw, expected] : cases) {
    w.random.Script({draw});
    EXPECT_EQ(RollEducationLevel(w.data, w.random), expected) << draw;
  }
  w.data.EducationLevels.Clear();
  // With no levels at all, the result is 0.
  EXPECT_EQ(RollEducationLevel(w.data, w.random), 0);
}

TEST(PickRandomAbilities, ACountBelowOneKeepsTheList) {
  // A count that reads below 1, including "" and "n/a", leaves an existing selection untouched.
  for (const char* code : {"0", "-2", "", "n/a"}) {
    World w;
    w.Race().abilityCountCode = code;
    w.Race().abilities = {Ability("A")};
    CharacterRecord r;
    r.SelectedAbilities = {Ability("Old")};
    PickRandomAbilities(r, w.data, w.random, 1);
    EXPECT_EQ(Names(r.SelectedAbilities), std::vector<std::string>{"Old"}) << code;
  }
}

TEST(PickRandomAbilities, SharedNamesCountOnceAndTheCountIsKeptToTheDistinctNames) {
  World w;
  w.Race().abilityCountCode = "5";
  w.Race().abilities = {Ability("A", "first"), Ability("A", "second"), Ability("B")};
  CharacterRecord r;
  r.SelectedAbilities = {Ability("Old")};
  // A (the second entry), then A again (the first entry, same name), then B.
  w.random.Script({0.5, 0.0, 0.9});
  PickRandomAbilities(r, w.data, w.random, 1);
  EXPECT_EQ(Names(r.SelectedAbilities), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(r.SelectedAbilities[1].description, "second");
  EXPECT_TRUE(w.random.ScriptDone());
}

TEST(PickRandomAbilities, AnEmptyRaceListDrawsNothing) {
  World w;
  w.Race().abilityCountCode = "3";
  CharacterRecord r;
  // Unlike a count below one, an empty race list clears the old selection.
  r.SelectedAbilities = {Ability("Old")};
  PickRandomAbilities(r, w.data, w.random, 1);
  EXPECT_TRUE(r.SelectedAbilities.Empty());
}

TEST(PickRandomModifications, TheLongestListIsDrawnWhole) {
  World w;
  // The count of 40000 exceeds the 32767 entries, and every entry must end up drawn exactly once.
  w.Race().modificationCountCode = "40000";
  for (int i = 0; i < 32767; ++i)
    w.Race().modifications.Add({"m" + std::to_string(i), ""});
  CharacterRecord r;
  PickRandomModifications(r, w.data, w.random, 1);
  ASSERT_EQ(r.AppliedModifications.Count(), 32767);
  std::set<std::string> names;
  for (const auto& m : r.AppliedModifications)
    names.insert(m.name);
  EXPECT_EQ(names.size(), 32767u);
}

TEST(PickRandomModifications, DrawsDistinctNamesInDrawOrder) {
  World w;
  w.Race().modificationCountCode = "9";
  w.Race().modifications = {{"Horns", "short"}, {"Scales", "green"}, {"Horns", "long"}};
  CharacterRecord r;
  // floor(0.7 × 3) = 2 picks the third entry; 0.1 picks the first, skipped because its name Horns
  // is taken; 0.5 picks the second. Count 9 is cut to the two distinct names, kept in draw order.
  w.random.Script({0.7, 0.1, 0.5});  // Horns (long), Horns again, Scales
  PickRandomModifications(r, w.data, w.random, 1);
  ASSERT_EQ(r.AppliedModifications.Count(), 2);
  EXPECT_EQ(r.AppliedModifications[1], (RaceModification{"Horns", "long"}));
  EXPECT_EQ(r.AppliedModifications[2], (RaceModification{"Scales", "green"}));
}

}  // namespace
}  // namespace korvath
