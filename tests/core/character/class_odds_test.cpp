#include "core/character/class_odds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/data/loader.h"

namespace korvath {
namespace {

// Two races and five classes. Duneborn rolls Physical Strength d6, Physical
// Endurance 2d4, Physical Beauty n/a, Intelligence d10, Charisma d4-2 and
// fixed numbers for the rest. Education: Basic 1-50, Trade 51-80, Academy
// 81-95, and 96-100 falls to the first level. Wanderer asks nothing; Brute
// Physical Strength 5, Physical Endurance 6, Physical Beauty 99; Sage
// Intelligence 8 and Trade; Courtier Charisma 1.5; Highlander takes Hillfolk
// only.
const std::string kFolder = KORVATH_FIXTURES_DIR "/odds-classes";
constexpr int16_t kDuneborn = 1, kHillfolk = 2;

GameData LoadFixture() {
  GameData data;
  LoadGameData(data, kFolder);
  return data;
}

Settings MinimumStat(bool enforce, int32_t minimum) {
  Settings settings;
  settings.EnforceMinStat = enforce;
  settings.MinStat = minimum;
  return settings;
}

TEST(NewCharacterClassOdds, MatchTheChancesWorkedOutByHand) {
  const GameData data = LoadFixture();
  ASSERT_EQ(data.Classes.Count(), 5);
  struct Case {
    const char* what;
    Settings settings;
    std::array<double, 5> chances;  // Wanderer, Brute, Sage, Courtier, Highlander
  } cases[] = {
      // Brute 2/6 * 6/16 (n/a passes); Sage 3/10 * 45/100; Courtier: d4-2 gives
      // -1, 0, 1, 2, raised to at least 1, and only 2 reaches 1.5.
      {"stat minimum 1", MinimumStat(false, 0), {1, 1.0 / 8, 0.135, 0.25, 0}},
      {"MinStat without EnforceMinStat", MinimumStat(false, 6), {1, 1.0 / 8, 0.135, 0.25, 0}},
      {"MinStat 2 lifts every Charisma to 2", MinimumStat(true, 2), {1, 1.0 / 8, 0.135, 1, 0}},
      {"MinStat 6 meets Brute's strength and endurance", MinimumStat(true, 6), {1, 1, 0.135, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ClassOdds> odds = NewCharacterClassOdds(data, c.settings, kDuneborn);
    ASSERT_EQ(odds.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      ASSERT_TRUE(odds[i].chance) << data.Classes[static_cast<int>(i) + 1].name;
      EXPECT_NEAR(*odds[i].chance, c.chances[i], 1e-15) << data.Classes[static_cast<int>(i) + 1].name;
    }
  }

  // The parts of the product.
  const std::vector<ClassOdds> odds = NewCharacterClassOdds(data, Settings{}, kDuneborn);
  EXPECT_NEAR(*odds[1].stats[0], 1.0 / 3, 1e-15);
  EXPECT_NEAR(*odds[1].stats[1], 3.0 / 8, 1e-15);
  EXPECT_EQ(*odds[1].stats[2], 1);  // n/a
  EXPECT_EQ(odds[2].education, 0.45);
  EXPECT_FALSE(odds[4].raceAllowed);
  // Hillfolk rolls 3d6 everywhere: Physical Beauty 99 is out of reach, and
  // Sage needs 8 or more (181 of 216).
  const std::vector<ClassOdds> hill = NewCharacterClassOdds(data, Settings{}, kHillfolk);
  EXPECT_EQ(*hill[1].chance, 0);
  EXPECT_NEAR(*hill[2].chance, 181.0 / 216 * 0.45, 1e-15);
  EXPECT_EQ(*hill[4].chance, 1);
}

// The product's own roller: the share of seeded characters that qualify lies
// within five standard errors of the computed chance (exactly on it for 0 and 1).
TEST(NewCharacterClassOdds, AgreeWithRolledCharacters) {
  const GameData data = LoadFixture();
  for (const Settings& settings : {MinimumStat(false, 0), MinimumStat(true, 2)}) {
    SCOPED_TRACE(settings.EnforceMinStat ? "MinStat 2" : "stat minimum 1");
    const std::vector<ClassOdds> odds = NewCharacterClassOdds(data, settings, kDuneborn);
    Random random(20240611);
    const GenerationContext context{data, settings, random};
    constexpr int kCharacters = 100000;
    std::array<int, 5> qualified{};
    CharacterRecord record;
    for (int n = 0; n < kCharacters; ++n) {
      ResetCharacter(record);
      RollCharacter(record, context, kDuneborn, false);
      for (int16_t c = 1; c <= 5; ++c)
        qualified[static_cast<size_t>(c - 1)] += CheckClassEligibility(record, data, c).allowed;
    }
    for (size_t i = 0; i < 5; ++i) {
      const double p = *odds[i].chance;
      const double share = static_cast<double>(qualified[i]) / kCharacters;
      EXPECT_NEAR(share, p, 5 * std::sqrt(p * (1 - p) / kCharacters))
          << data.Classes[static_cast<int>(i) + 1].name;
    }
  }
}

TEST(RolledCharacterClassOdds, GiveTheVerdictAndTheChanceWithinTheRerollsLeft) {
  const GameData data = LoadFixture();
  CharacterRecord record;
  record.raceIndex = kDuneborn;
  record.educationLevelIndex = 1;  // Basic
  const std::array<const char*, kStatCount> stats = {"2", "7", "n/a", "9", "3", "1", "1", "1", "1"};
  for (size_t k = 0; k < kStatCount; ++k)
    record.base[kStatValues[k]] = stats[k];

  const std::vector<RolledClassOdds> three = RolledCharacterClassOdds(record, 3, data, Settings{});
  ASSERT_EQ(three.size(), 5u);
  struct Expected {
    bool allowed;
    std::string text;
    double chance;
  } expected[] = {
      {true, "", 1},
      // A reroll meets Brute with chance 1/8 (the current endurance does not count).
      {false, "The Brute class requires minimum Physical Strength of 5", 1 - std::pow(7.0 / 8, 3)},
      // Education stays with the character: no reroll helps.
      {false, "The Sage class requires minimum Education Level of Trade", 0},
      {false, "The Courtier class requires minimum Charisma of 1.5", 1 - std::pow(3.0 / 4, 3)},
      {false, "Beings of the Duneborn race cannot be of the Highlander class.", 0},
  };
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(data.Classes[static_cast<int>(i) + 1].name);
    EXPECT_EQ(three[i].verdict.allowed, expected[i].allowed);
    EXPECT_EQ(three[i].verdict.text, expected[i].text);
    ASSERT_TRUE(three[i].chance);
    EXPECT_NEAR(*three[i].chance, expected[i].chance, 1e-15);
  }

  // No rerolls left: only what is allowed now.
  const std::vector<RolledClassOdds> none = RolledCharacterClassOdds(record, 0, data, Settings{});
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(*none[i].chance, i == 0 ? 1 : 0);
}

TEST(NewCharacterClassOdds, AStatCodeWithTooManyOutcomesLeavesOnlyTheClassesItDecidesUnknown) {
  GameData data = LoadFixture();
  data.Races[kDuneborn].statCodes[0] = "32766d100";  // Physical Strength 32766 to 3276600
  // Brute's strength 5: the least roll meets it.
  EXPECT_NEAR(*NewCharacterClassOdds(data, Settings{}, kDuneborn)[1].chance, 3.0 / 8, 1e-15);

  data.Classes[2].minimumStats[0] = "100000";  // between the least and the greatest roll
  const std::vector<ClassOdds> odds = NewCharacterClassOdds(data, Settings{}, kDuneborn);
  EXPECT_FALSE(odds[1].stats[0]);
  EXPECT_FALSE(odds[1].chance);
  EXPECT_EQ(*odds[0].chance, 1);  // Wanderer asks nothing
  EXPECT_EQ(*odds[4].chance, 0);  // Highlander is barred by race whatever the stats
}

}  // namespace
}  // namespace korvath
