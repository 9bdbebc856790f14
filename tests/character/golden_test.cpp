// Whole characters of a small fixture race, pinned from fixed seeds: any change
// to a rule, its order of draws or the sheet layout shows up here.
#include <gtest/gtest.h>

#include <string>

#include "character/character.h"
#include "data/loader.h"
#include "export/sheet_text.h"
#include "program_run.h"
#include "sheet/sheet_values.h"

namespace korvath {
namespace {

const std::string kFolder = KORVATH_FIXTURES_DIR "/character-golden";

using test_support::ReadFile;

// The new-character command, then optionally a class picked from the sheet.
std::string NewCharacterSheet(const GameData& data, uint64_t seed, int16_t raceIndex, int16_t classIndex) {
  Settings settings;
  Random random(seed);
  const GenerationContext context{data, settings, random};
  CharacterRecord record;
  ResetCharacter(record);
  RollCharacter(record, context, raceIndex, false);
  SheetTextInput sheet = SheetTextInputFromValues(ComputeSheetValues(record, data), record);
  if (classIndex > 0) {
    EXPECT_TRUE(CheckClassEligibility(record, data, classIndex).allowed);
    ApplyClass(record, context, classIndex);
    SheetTextInput shown = SheetTextInputFromValues(ComputeSheetValues(record, data), record);
    shown.otherLocationName = sheet.otherLocationName;
    sheet = shown;
  }
  return BuildSheetText(sheet);
}

TEST(GoldenCharacter, NewRavenkinFromSeed1) {
  GameData data;
  LoadGameData(data, kFolder);
  EXPECT_EQ(NewCharacterSheet(data, 1, 1, 0), ReadFile(kFolder + "/sheet-ravenkin-seed1.txt"));
}

TEST(GoldenCharacter, RavenkinWayfarerFromSeed1) {
  GameData data;
  LoadGameData(data, kFolder);
  EXPECT_EQ(NewCharacterSheet(data, 1, 1, 1), ReadFile(kFolder + "/sheet-ravenkin-wayfarer-seed1.txt"));
}

}  // namespace
}  // namespace korvath
