// korvath-cli character, run as a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

// The fixture folder holds the game data these tests load and the expected sheet files that
// outputs are compared with byte for byte.
const std::string kFolder = KORVATH_FIXTURES_DIR "/character-golden";

using test_support::ReadFile;
using CliRun = test_support::ProgramRun;

// Puts the command name in front, so each test passes only its options and the data folder.
CliRun Cli(const std::string& arguments) {
  return test_support::RunCli("character " + arguments);
}

TEST(CliCharacter, PrintsTheSheetOfTheSeededCharacter) {
  CliRun run = Cli("--race Ravenkin --seed 1 " + kFolder);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadFile(kFolder + "/sheet-ravenkin-seed1.txt"));
  // The order of options and folder does not matter: with the folder before --race, the same seed
  // still gives the same sheet.
  EXPECT_EQ(Cli("--seed 1 " + kFolder + " --race Ravenkin").out, run.out);

  CliRun withClass = Cli("--race Ravenkin --class Wayfarer --seed 1 " + kFolder);
  EXPECT_EQ(withClass.status, 0) << withClass.err;
  EXPECT_EQ(withClass.out, ReadFile(kFolder + "/sheet-ravenkin-wayfarer-seed1.txt"));
}

// A race whose stats are 4d6 without the lowest die (the classic roll): every
// stat lies in 3..18, and their mean is that of the roll (12.24), well above
// 3d6's 10.5.
TEST(CliCharacter, ARaceRollsItsStatsWithTheLowestDieDropped) {
  // 200 characters give enough samples for the mean below to land within its tolerance.
  const CliRun run =
      Cli("--race Human --seed 5 --count 200 --format json " KORVATH_FIXTURES_DIR "/data-classic-stats");
  ASSERT_EQ(run.status, 0) << run.err;
  // The key ends with the value's opening quote and has no blank after the colon, which matches
  // the compact JSON this format prints.
  const std::string key = "\"physicalStrength\":\"";  // one character a line, without blanks
  int count = 0, sum = 0;
  // Each search restarts one past the last hit, so every occurrence of the key is visited exactly
  // once.
  for (size_t at = run.out.find(key); at != std::string::npos; at = run.out.find(key, at + 1)) {
    // The value runs from just after the key up to the next double quote; find returns an absolute
    // index, so the length is that index minus the value's start.
    const std::string value =
        run.out.substr(at + key.size(), run.out.find('"', at + key.size()) - at - key.size());
    if (value.empty()) continue;  // the layers above the base
    const int stat = std::stoi(value);
    EXPECT_GE(stat, 3);
    EXPECT_LE(stat, 18);
    sum += stat;
    ++count;
  }
  // One non-empty strength per character, so the count must equal --count.
  ASSERT_EQ(count, 200);
  // The tolerance keeps the lowest accepted mean at 12.24 - 0.6 = 11.64, still above 3d6's 10.5,
  // so a plain 3d6 roll would fail here.
  EXPECT_NEAR(sum / 200.0, 12.24, 0.6);
}

TEST(CliCharacter, SeveralCharactersAreSeparatedByADashLine) {
  CliRun run = Cli("--race Stonefolk --count 3 --seed 5 " + kFolder);
  EXPECT_EQ(run.status, 0) << run.err;
  // 78 dashes ending in CRLF, the same line ends the sheets themselves use.
  const std::string separator = std::string(78, '-') + "\r\n";
  size_t first = run.out.find(separator);
  ASSERT_NE(first, std::string::npos);
  size_t second = run.out.find(separator, first + 1);
  ASSERT_NE(second, std::string::npos);
  // Three characters need exactly two separators, so a third search must find nothing.
  EXPECT_EQ(run.out.find(separator, second + 1), std::string::npos);
  // The next sheet begins right after the separator, with its "Korvath" heading.
  EXPECT_EQ(run.out.compare(first + separator.size(), 7, "Korvath"), 0);
  // The three characters differ, and the same seed repeats them.
  const std::string a = run.out.substr(0, first);
  // The second sheet spans from the end of the first separator to the start of the second.
  const std::string b = run.out.substr(first + separator.size(), second - first - separator.size());
  EXPECT_NE(a, b);
  EXPECT_EQ(Cli("--race Stonefolk --count 3 --seed 5 " + kFolder).out, run.out);
}

TEST(CliCharacter, ARefusedClassIsReported) {
  CliRun run = Cli("--race Ravenkin --class Scholar --seed 1 " + kFolder);
  // A class the race forbids gives status 1 and prints nothing on standard output, only the
  // one-line reason.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Race Restriction: Beings of the Ravenkin race cannot be of the Scholar class.\n");
}

TEST(CliCharacter, UnknownNamesListTheValidOnes) {
  CliRun race = Cli("--race ravenkin " + kFolder);
  // Names are case sensitive: lowercase "ravenkin" is refused with status 2, and the message
  // quotes the valid names.
  EXPECT_EQ(race.status, 2);
  EXPECT_NE(race.err.find("unknown race 'ravenkin'"), std::string::npos) << race.err;
  EXPECT_NE(race.err.find("'Ravenkin', 'Stonefolk'"), std::string::npos) << race.err;
  CliRun cls = Cli("--race Ravenkin --class Bard " + kFolder);
  EXPECT_EQ(cls.status, 2);
  EXPECT_NE(cls.err.find("'Wayfarer', 'Scholar'"), std::string::npos) << cls.err;
}

TEST(CliCharacter, BadOptionsGiveTheUsageLine) {
  // The cases are no arguments, --race without a value, no --race, a zero count, a non-numeric
  // count, a negative seed, an unknown option and extra positional words.
  for (const char* arguments :
       {"", "--race", "--count 2", "--race Ravenkin --count 0", "--race Ravenkin --count x",
        "--race Ravenkin --seed -1", "--race Ravenkin --colour red", "--race Ravenkin a b"}) {
    CliRun run = Cli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    // rfind at position 0 tests for a prefix, and the next check requires the only newline to be
    // the last character, so the whole message is one line.
    EXPECT_EQ(run.err.rfind("usage: korvath-cli character", 0), 0u) << arguments;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments;
  }
}

TEST(CliCharacter, ReadsTheFoldersSettingsWithoutCreatingThem) {
  namespace fs = std::filesystem;
  // The fixture must start without settings, so any effect seen comes from the scratch copy's
  // file.
  EXPECT_FALSE(fs::exists(kFolder + "/korvath.ini"));
  const test_support::ScratchFolder scratch("cli_character");
  const fs::path& folder = scratch.path();
  fs::copy(kFolder, folder);
  // Binary mode keeps the CRLF line ends exactly as written.
  std::ofstream(folder / "korvath.ini", std::ios::binary) << "EnforceMinStat=True\r\nMinStat=30\r\n";
  CliRun run = Cli("--race Ravenkin --seed 1 " + folder.string());
  EXPECT_EQ(run.status, 0) << run.err;
  // Every base stat is raised to 30; strength shows the Night Wings bonus too.
  EXPECT_NE(run.out.find("Physical Strength  : 31\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("Trust              : 30\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("Punch     : 31 "), std::string::npos);
  // Reading the copy's settings left the original fixture folder without a korvath.ini.
  EXPECT_FALSE(fs::exists(kFolder + "/korvath.ini"));
}

TEST(CliCharacter, DataErrorsGiveChecksMessageAndStatus1) {
  namespace fs = std::filesystem;
  const test_support::ScratchFolder scratch("cli_character");
  const fs::path& folder = scratch.path();
  // The empty scratch folder lacks races.dat, so loading fails at that file with status 1 and
  // names the full path it looked for.
  CliRun missing = Cli("--race Ravenkin " + folder.string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "korvath-cli character: missing data file races.dat: expected the race file (looked for " +
                (folder / "races.dat").string() + ")\n");
  EXPECT_EQ(missing.out, "");

  CliRun notAFolder = Cli("--race Ravenkin " + (folder / "nothing-here").string());
  // A path that does not exist is an argument error (status 2), not a data error.
  EXPECT_EQ(notAFolder.status, 2);
  EXPECT_NE(notAFolder.err.find("is not a folder"), std::string::npos) << notAFolder.err;
}

}  // namespace
}  // namespace korvath
