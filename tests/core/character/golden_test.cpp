// Whole characters of a small fixture race, pinned from fixed seeds: any change
// to a rule, its order of draws or the sheet layout shows up here.
#include <gtest/gtest.h>

#include <string>

#include "core/data/loader.h"
#include "core/sheet/sheet_session.h"
#include "program_run.h"

namespace korvath {
namespace {

const std::string kFolder = KORVATH_FIXTURES_DIR "/character-golden";

using test_support::ReadFile;

// The new-character command, then optionally a class picked from the sheet,
// through the sheet session as the program runs them.
std::string NewCharacterSheet(const GameData& data, uint64_t seed, int racePosition, int classPosition) {
  Settings settings;
  Random random(seed);
  SheetSession session(data, settings, random);
  session.Start();
  session.NewCharacter(racePosition);
  if (classPosition >= 0) {
    EXPECT_TRUE(session.ChooseClass(classPosition).allowed);
  }
  return session.SheetText();
}

TEST(GoldenCharacter, NewRavenkinFromSeed1) {
  GameData data;
  LoadGameData(data, kFolder);
  EXPECT_EQ(NewCharacterSheet(data, 1, 0, -1), ReadFile(kFolder + "/sheet-ravenkin-seed1.txt"));
}

TEST(GoldenCharacter, RavenkinWayfarerFromSeed1) {
  GameData data;
  LoadGameData(data, kFolder);
  EXPECT_EQ(NewCharacterSheet(data, 1, 0, 0), ReadFile(kFolder + "/sheet-ravenkin-wayfarer-seed1.txt"));
}

}  // namespace
}  // namespace korvath
