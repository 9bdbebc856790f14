// The races' looks files (looks_RACE.dat): their format, and how the loader
// finds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/character/looks.h"
#include "core/common/random.h"
#include "core/data/loader.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// Runs the loader and hands back the DataFileError it throws, or nothing if it returns normally;
// exceptions of any other type are not caught, so they fail the calling test.
std::optional<DataFileError> ErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const DataFileError& error) {
    return error;
  }
  return std::nullopt;
}

// Letters are lower-cased and every other character becomes an underscore, one per byte: in the
// third case "../" gives three underscores, and "-", the byte after "2" and the final "/" give one
// each.
TEST(LooksFileName, IsTheRaceNameInLowerCaseWithUnderscores) {
  EXPECT_EQ(LooksFileName("Drifter"), "looks_drifter.dat");
  EXPECT_EQ(LooksFileName("Sky Folk"), "looks_sky_folk.dat");
  EXPECT_EQ(LooksFileName("../X-2\xe9/"), "looks____x_2__.dat");
}

TEST(ReadRaceLooks, ReadsEveryListAndCode) {
  // The text uses CRLF endings and mixes in the liberties a file may take: comment lines and blank
  // lines, padded entries, *DICE* lines in any order, spaces round commas, a line with no unit and
  // a padded *EOD*.
  const RaceLooks looks = ParseRaceLooks(
      "; comment\r\n\r\n*NAMES*\r\nAda Brook\r\n  Bram Holt  \r\n; not a name\r\n*EOD*\r\n"
      "*ALIASES*\r\nThe Fox\r\n*EOD*\r\n*SEXES*\r\nFemale\r\nMale\r\n*EOD*\r\n*HAIR*\r\nRed, "
      "curly\r\n*EOD*\r\n"
      "*EYES*\r\nGrey\r\n*EOD*\r\n*DICE*\r\nWeight, 3d10+50, kg\r\nAge, 2d6+16\r\nHeight , 170 , cm\r\n "
      "*EOD* \r\n",
      "looks_human.dat");
  EXPECT_EQ(looks.names, (NumberedList<std::string>{"Ada Brook", "Bram Holt"}));
  EXPECT_EQ(looks.aliases, (NumberedList<std::string>{"The Fox"}));
  EXPECT_EQ(looks.sexes, (NumberedList<std::string>{"Female", "Male"}));
  // A comma inside a *HAIR* entry is part of the entry, not a separator.
  EXPECT_EQ(looks.hairColors, (NumberedList<std::string>{"Red, curly"}));
  EXPECT_EQ(looks.eyeColors, (NumberedList<std::string>{"Grey"}));
  EXPECT_EQ(looks.ageCode, "2d6+16");
  // Age was given without a unit, so its unit comes back empty rather than failing.
  EXPECT_EQ(looks.ageUnit, "");
  EXPECT_EQ(looks.heightCode, "170");
  EXPECT_EQ(looks.heightUnit, "cm");
  EXPECT_EQ(looks.weightCode, "3d10+50");
  EXPECT_EQ(looks.weightUnit, "kg");
  // Every section may be left out.
  EXPECT_FALSE(HasLooks(ParseRaceLooks("; nothing yet\r\n", "looks_x.dat")));
}

TEST(ReadRaceLooks, ABadFileSaysWhichLineAndWhatWasExpected) {
  struct Case {
    std::string file;
    int line;
    std::string expected;
  } cases[] = {
      {"Ada\r\n", 1,
       "a section header, *NAMES*, *ALIASES*, *SEXES*, *HAIR*, *EYES* or *DICE*, but the line reads 'Ada'"},
      {"*NAMES*\r\nAda\r\n", 3, "*EOD* to end *NAMES* of line 1, but the file ends"},
      {"*NAMES*\r\nAda\r\n*EYES*\r\n", 3, "*EOD* to end *NAMES* of line 1 before *EYES*"},
      {"*NAMES*\r\n\r\n*EOD*\r\n", 1, "at least one entry in *NAMES*, but it is empty"},
      {"*HAIR*\r\nRed\r\n*EOD*\r\n*HAIR*\r\nBlue\r\n*EOD*\r\n", 4, "*HAIR* once, but this is its second"},
      {"*DICE*\r\nAge, 3d6\r\nSize, 3d6\r\n*EOD*\r\n", 3,
       "Age, Height or Weight, then a dice code and a unit, but the line reads 'Size, 3d6'"},
      {"*DICE*\r\nAge, 3d6\r\nAge, 2d6\r\n*EOD*\r\n", 3, "one Age line in *DICE*, but this is another"},
      {"*DICE*\r\nHeight\r\n*EOD*\r\n", 2, "a dice code after Height, but there is none"},
      {"*DICE*\r\nHeight, , cm\r\n*EOD*\r\n", 2, "a dice code after Height, but there is none"},
      {"*DICE*\r\nWeight, 3d6, kg, heavy\r\n*EOD*\r\n", 2,
       "Weight, a dice code and a unit, but the line has more items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The file name reported is the one given to the parser, not one taken from the text.
    const std::optional<DataFileError> error = ErrorOf([&] { ParseRaceLooks(c.file, "looks_x.dat"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fileName(), "looks_x.dat");
    EXPECT_EQ(error->line(), c.line);
    EXPECT_EQ(error->expected(), c.expected);
  }
  // A dice code that the rules cannot read wholly says where it stops.
  const std::optional<DataFileError> code =
      ErrorOf([] { ParseRaceLooks("*DICE*\r\nAge, 2d6+\r\n*EOD*\r\n", "looks_x.dat"); });
  ASSERT_TRUE(code);
  EXPECT_EQ(code->line(), 2);
  // Only the start of the message is fixed here; the rest comes from the dice-code reader.
  EXPECT_TRUE(code->expected().starts_with("a dice code the rules read wholly, but '2d6+' "))
      << code->expected();
}

TEST(LoadGameData, TakesEachRacesLooksFileWhereThereIsOne) {
  GameData data;
  // In this fixture the Ketari file is misspelled, so it must be passed over quietly rather than
  // matched or reported.
  LoadGameData(data, fs::path(KORVATH_FIXTURES_DIR) / "data-looks");
  EXPECT_EQ(data.Races[1].looksFile, "looks_human.dat");
  EXPECT_EQ(data.Races[1].looks.names.Count(), 2);
  EXPECT_EQ(data.Races[1].looks.heightCode, "170");
  // looks_ketary.dat names no race: Ketari has no tables.
  EXPECT_EQ(data.Races[2].looksFile, "");
  EXPECT_FALSE(HasLooks(data.Races[2].looks));
}

TEST(LoadGameData, ABadLooksFileStopsTheLoadWithItsNameAndLine) {
  GameData data;
  const std::optional<DataFileError> error =
      ErrorOf([&] { LoadGameData(data, fs::path(KORVATH_FIXTURES_DIR) / "data-looks-corrupt"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->fileName(), "looks_ketari.dat");
  EXPECT_EQ(error->line(), 5);
  // After the failed load, data.Races is empty, so no half-loaded list remains.
  EXPECT_TRUE(data.Races.Empty());
}

// The bundled world has tables for every race, and every table draws.
TEST(BundledGameData, EveryRaceHasLooksThatDraw) {
  GameData data;
  LoadGameData(data, KORVATH_GAMEDATA_DIR);
  // A fixed seed makes each draw repeat from run to run.
  Random random(5);
  for (const RaceRecord& race : data.Races) {
    SCOPED_TRACE(race.name);
    EXPECT_EQ(race.looksFile, LooksFileName(race.name));
    EXPECT_GE(race.looks.names.Count(), 10);
    TypedFieldArray fields;
    // DrawLooks is expected to return eight items and fill the typed fields read below; std::stoi
    // throws if Age, Height or Weight is not a number, which fails the test.
    EXPECT_EQ(DrawLooks(fields, race.looks, random).size(), 8u);
    for (TypedField field : {TypedField::Age, TypedField::Height, TypedField::Weight})
      EXPECT_GT(std::stoi(fields[field]), 0) << fields[field];
  }
}

}  // namespace
}  // namespace korvath
