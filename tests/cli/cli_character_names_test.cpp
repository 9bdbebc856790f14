// korvath-cli character --names, run as a program: the name and looks drawn
// from the race's looks tables.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/data/loader.h"
#include "core/sheet/character_file.h"
#include "program_run.h"

namespace korvath {
namespace {

using test_support::ProgramRun;
using test_support::RunCli;

TEST(CliCharacterNames, FillEveryIdentityFieldFromTheRacesTables) {
  const std::string folder = KORVATH_GAMEDATA_DIR;
  GameData data;
  LoadGameData(data, folder);
  const ProgramRun run = RunCli("character --race any --count 40 --names --seed 6 --format json " + folder);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    const OpenedCharacter opened = ReadCharacterDocument(line, data, "output");
    ASSERT_TRUE(opened) << opened.error;
    const CharacterRecord& record = opened.state->record;
    const RaceLooks& looks = data.Races[record.raceIndex].looks;
    using enum TypedField;
    EXPECT_TRUE(IsInList(record.typedFields[CharacterName], looks.names))
        << record.typedFields[CharacterName];
    EXPECT_TRUE(IsInList(record.typedFields[HairColor], looks.hairColors));
    EXPECT_TRUE(record.typedFields[Height].ends_with(" cm")) << record.typedFields[Height];
    // What the tables do not hold stays for the player.
    EXPECT_EQ(record.typedFields[PlayerName], "");
    EXPECT_EQ(record.typedFields[Occupation], "");
  }
  EXPECT_EQ(count, 40);
  // The same seed gives the same names; without --names the boxes stay empty.
  EXPECT_EQ(RunCli("character --race any --count 40 --names --seed 6 --format json " + folder).out, run.out);
  const ProgramRun plain = RunCli("character --race Drifter --seed 6 --format json " + folder);
  EXPECT_NE(plain.out.find("\"characterName\": \"\""), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace korvath
