/*
 * Tests the reading of stat conditions (parts over the total, any stat or all stats), their
 * written form, their checks against stat lists and character records, and the exact chance that a
 * new character meets one. The reading tests pin down the normalized text and each error message
 * with its character position, and random text checks that reading and writing agree. The chance
 * tests compare against hand-worked fractions, against 100,000 characters rolled with the same
 * data and settings, and against cases where the work is too large or the race is absent.
 */
#include "core/character/stat_condition.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/common/random.h"
#include "core/data/loader.h"
#include "test_world.h"

namespace korvath {
namespace {

// Duneborn rolls d6, 2d4, n/a, d10, 3, d4-2, 1, 1, 1; Hillfolk 3d6 for every
// stat (see class_odds_test.cpp).
const std::string kFolder = KORVATH_FIXTURES_DIR "/odds-classes";
// Indices into data.Races of the loaded fixture; index 1 is the first race added, as with Races[1]
// below.
constexpr int16_t kDuneborn = 1, kHillfolk = 2;

// Each test loads its own copy of the fixture, so no test sees another's changes.
GameData LoadFixture() {
  GameData data;
  LoadGameData(data, kFolder);
  return data;
}

// A failed read records a test failure with the text and the reader's message, then returns a
// default condition so the remaining cases still run.
StatCondition Read(const std::string& text) {
  StatConditionReading reading = ReadStatCondition(text);
  EXPECT_TRUE(reading.condition) << text << ": " << reading.error;
  return reading.condition.value_or(StatCondition{});
}

TEST(ReadStatCondition, ReadsPartsInAnyCaseAndSpacing) {
  struct Case {
    const char* text;
    // Shows the normalization: keywords lowercased, spaces and tabs dropped, parts joined by ", ",
    // a leading '+' dropped ("total<+100" gives "total<100") and a '-' kept ("total>-5").
    const char* read;  // in the condition's own form
  } cases[] = {
      {"total>=75", "total>=75"},
      {"total>=75, any>=15, all>=6", "total>=75, any>=15, all>=6"},
      {"  TOTAL >= 75 ,Any>15,\tall < 20 ", "total>=75, any>15, all<20"},
      {"all<=18,any=3,total>-5,total<+100", "all<=18, any=3, total>-5, total<100"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatConditionText(Read(c.text)), c.read) << c.text;
}

// Positions count from 1 and point at the first character that cannot be read, past any spaces.
// "total 75" fails at 7, the '7' where an operator belongs. In "total>=75," the text ends at 10,
// so the missing part is at 11. In five "any>1," parts the fifth 'a' sits at 6*4+1 = 25.
TEST(ReadStatCondition, RefusesABadConditionSayingWhereAndWhy) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "the condition is empty: write parts such as total>=75"},
      {"   ", "the condition is empty: write parts such as total>=75"},
      {"sum>=75", "at character 1: expected total, any or all"},
      {"total 75", "at character 7: expected >=, <=, >, < or = after 'total'"},
      {"total=>75", "at character 7: expected a whole number after '='"},
      {"any>=", "at character 6: expected a whole number after '>='"},
      {"any>=1.5", "at character 7: expected a comma or the end of the condition"},
      {"total>=75,", "at character 11: expected total, any or all"},
      {"total>=75 any>=15", "at character 11: expected a comma or the end of the condition"},
      {"all>=99999999999999999999", "at character 6: the number is too large (at most 1000000000000)"},
      {"all>=1000000000001", "at character 6: the number is too large (at most 1000000000000)"},
      {"\xc3\xa9total>=1", "at character 1: expected total, any or all"},
      {"all>=1,\xc3\xa9", "at character 8: expected total, any or all"},
      {"any>1,any>2,any>3,any>4,any>5", "at character 25: a condition has at most 4 'any' parts"},
      {std::string(1001, ' '), "at character 1: the condition is longer than 1000 characters"},
  };
  for (const Case& c : cases) {
    const StatConditionReading reading = ReadStatCondition(c.text);
    EXPECT_FALSE(reading.condition) << c.text;
    EXPECT_EQ(reading.error, c.error) << c.text;
  }
  // Builds exactly kMaxStatClauses parts, which still read. One more fails at the 't' of the added
  // part: 6 + 15*7 = 111 characters, then the comma at 112 and the 't' at 113.
  std::string many = "all>=1";
  for (size_t i = 1; i < kMaxStatClauses; ++i)
    many += ",all>=1";
  EXPECT_TRUE(ReadStatCondition(many).condition);
  EXPECT_EQ(ReadStatCondition(many + ",total>=1").error,
            "at character 113: a condition has at most 16 parts");
}

// Random text never crashes the reader, and what it reads it writes back in
// a form that reads the same.
TEST(ReadStatCondition, AnyTextGivesAConditionOrAMessage) {
  // A fixed seed keeps the 20,000 texts the same on every run.
  Random random(7);
  // Mixes keyword letters, every operator and separator, signs, digits, a tab, a lone non-ASCII
  // lead byte and a letter in no keyword, so both readable and broken texts come up.
  const std::string alphabet = "totalanyl<>=, -+0123456789\t\xc3x";
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    // Gives a length from 0 to 29. Like the index below, this relies on Next() staying below 1.
    const int length = static_cast<int>(random.Next() * 30);
    for (int i = 0; i < length; ++i)
      text += alphabet[static_cast<size_t>(random.Next() * static_cast<double>(alphabet.size()))];
    const StatConditionReading reading = ReadStatCondition(text);
    // A condition that was read must read back, from its own text, to an equal condition.
    if (reading.condition)
      EXPECT_EQ(ReadStatCondition(StatConditionText(*reading.condition)).condition, reading.condition);
    else
      EXPECT_TRUE(reading.error.starts_with("at character ") || reading.error.starts_with("the condition"))
          << reading.error;
  }
}

TEST(StatConditionHolds, TestsTheTotalAnyAndAllParts) {
  // The minimum is 6 and the maximum is 15, so the "all>6" and "any>15" cases fail by one.
  const std::vector<int64_t> stats = {10, 15, 6, 12};  // total 43
  struct Case {
    const char* condition;
    bool holds;
  } cases[] = {
      {"total>=43", true},
      {"total>43", false},
      {"total=43", true},
      {"any>=15", true},
      {"any>15", false},
      {"all>=6", true},
      {"all>6", false},
      {"all<=15", true},
      {"total>=40, any>=15, all>=6", true},
      {"total>=40, any>=16", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatConditionHolds(Read(c.condition), stats), c.holds) << c.condition;
  // No stats at all (every stat "n/a"): nothing meets "any", "all" holds.
  EXPECT_FALSE(StatConditionHolds(Read("any>=0"), std::vector<int64_t>{}));
  // With no stats the total is 0, and "all" holds even for an impossible bound.
  EXPECT_TRUE(StatConditionHolds(Read("all>=100, total=0"), std::vector<int64_t>{}));
}

TEST(StatConditionHolds, LeavesOutTheStatsThatAreNotApplicable) {
  CharacterRecord record;
  // Only the base values count, and the "n/a" stat is left out: 5 + 7 + seven 1s = 18. The class
  // bonus of 10 is not added, so no stat reaches 15.
  const std::array<const char*, kStatCount> stats = {"5", "n/a", "7", "1", "1", "1", "1", "1", "1"};
  for (size_t k = 0; k < kStatCount; ++k)
    record.base[kStatValues[k]] = stats[k];
  record.classBonus[Value::PhysicalStrength] = "10";  // a class adds later: not counted
  EXPECT_TRUE(StatConditionHolds(Read("total=18, all>=1"), record));
  EXPECT_FALSE(StatConditionHolds(Read("any>=15"), record));
}

// Each chance multiplies independent per-stat chances. The fourth factor is the d4-2 stat: raised
// to 1, it is 2 only on a roll of 4 (1/4) and 1 on any of the other three (3/4).
TEST(NewCharacterStatConditionOdds, MatchTheChancesWorkedOutByHand) {
  const GameData data = LoadFixture();
  struct Case {
    const char* condition;
    double chance;
  } cases[] = {
      {"any>=10", 0.1},  // only the d10 reaches 10
      {"all>=1", 1},     // d4-2 is raised to 1
      {"all>=2", 0},     // the fixed 1s
      // Every stat at most 5 (d6: 5/6, 2d4: 10/16, d10: 1/2), less none
      // at 4 or 5 (d6: 3/6, 2d4: 3/16, d10: 3/10).
      {"any>=4, all<=5", 5.0 / 6 * 10.0 / 16 * 0.5 - 3.0 / 6 * 3.0 / 16 * 0.3},
      {"total>=32", 1.0 / 6 * 1.0 / 16 * 0.1 * 0.25},  // every stat at its top: 6+8+10+3+2+1+1+1
      {"total<=11", 1.0 / 6 * 1.0 / 16 * 0.1 * 0.75},  // every stat at its least: 1+2+1+3+1+1+1+1
      {"total=13, any>=6", 0},                         // a 6 needs a total of 15 or more
  };
  for (const Case& c : cases) {
    const StatConditionOdds odds =
        NewCharacterStatConditionOdds(data, Settings{}, kDuneborn, Read(c.condition));
    ASSERT_TRUE(odds.chance) << c.condition;
    EXPECT_NEAR(*odds.chance, c.chance, 1e-15) << c.condition;
    // The reported error bound must be tiny and must also cover the actual gap to the hand-worked
    // chance.
    EXPECT_LT(odds.error, 1e-13) << c.condition;
    EXPECT_GE(odds.error, std::abs(*odds.chance - c.chance)) << c.condition;
  }
}

// Done when the exact chance agrees with 100,000 rolled characters: the share
// that meets each condition lies within five standard errors of its chance.
TEST(NewCharacterStatConditionOdds, AgreeWithAHundredThousandRolledCharacters) {
  const GameData data = LoadFixture();
  const std::vector<std::string> conditions = {
      "total>=75", "any>=15", "all>=6", "total>=75, any>=15, all>=6", "total>=60, any>=16, any<=5",
      "total<=24", "any>=9",  "all<4",  "total=30, all>=2",           "any=6, any=3, all<=8"};
  struct Run {
    int16_t race;
    Settings settings;
  } runs[] = {{kHillfolk, Settings{}}, {kHillfolk, Settings{true, 8, 0}}, {kDuneborn, Settings{true, 3, 0}}};
  for (const Run& run : runs) {
    SCOPED_TRACE(std::string(data.Races[run.race].name) + " with MinStat " +
                 std::to_string(EffectiveStatMinimum(run.settings)));
    std::vector<StatCondition> read;
    for (const std::string& c : conditions)
      read.push_back(Read(c));
    Random random(20240613);
    const GenerationContext context{data, run.settings, random};
    constexpr int kCharacters = 100000;
    std::vector<int> held(conditions.size());
    CharacterRecord record;
    for (int n = 0; n < kCharacters; ++n) {
      // The record is reused for every roll, so RollCharacter must overwrite every stat each time.
      RollCharacter(record, context, run.race, true);
      for (size_t i = 0; i < read.size(); ++i)
        held[i] += StatConditionHolds(read[i], record);
    }
    for (size_t i = 0; i < read.size(); ++i) {
      const StatConditionOdds odds = NewCharacterStatConditionOdds(data, run.settings, run.race, read[i]);
      ASSERT_TRUE(odds.chance) << conditions[i];
      const double p = *odds.chance;
      const double share = static_cast<double>(held[i]) / kCharacters;
      // The tolerance is five binomial standard errors plus the odds' own bound. For a chance of 0
      // only the bound is left, so essentially no rolled character may meet the condition.
      EXPECT_NEAR(share, p, 5 * std::sqrt(p * (1 - p) / kCharacters) + odds.error) << conditions[i];
    }
  }
}

TEST(NewCharacterStatConditionOdds, SayUnknownWhereTheWorkIsTooLarge) {
  GameData data;
  // PlainRace is the race at index 1, and its nine stat codes are all made d100000 below.
  data.Races.Add(testing::PlainRace());
  for (std::string& code : data.Races[1].statCodes)
    code = "d100000";
  // Without a total the stats are taken one by one: quick.
  const StatConditionOdds any = NewCharacterStatConditionOdds(data, Settings{}, 1, Read("any>=99999"));
  ASSERT_TRUE(any.chance);
  // Each stat reaches 99999 on 2 of 100000 outcomes (2e-5), and the nine stats are independent, so
  // the chance is 1 - (1 - 2e-5)^9.
  EXPECT_NEAR(*any.chance, 1 - std::pow(1 - 2e-5, 9), 1e-12);
  // Adding up nine such stats takes too many steps.
  EXPECT_FALSE(NewCharacterStatConditionOdds(data, Settings{}, 1, Read("total>=10")).chance);
  // A code with too many outcomes to work out.
  data.Races[1].statCodes[0] = "d2000000";
  EXPECT_FALSE(NewCharacterStatConditionOdds(data, Settings{}, 1, Read("any>=1")).chance);
  // No race: no character.
  EXPECT_EQ(NewCharacterStatConditionOdds(data, Settings{}, 2, Read("all>=1")).chance, 0.0);
}

}  // namespace
}  // namespace korvath
