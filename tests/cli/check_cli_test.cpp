// korvath-cli check, run as the built program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "program_run.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using korvath::test_support::ErrorStream;
using korvath::test_support::ProgramRun;
using korvath::test_support::RunCli;
using korvath::test_support::ScratchFolder;
using korvath::test_support::ShellQuoted;

// Standard output and standard error together, in `out`.
ProgramRun Check(const std::string& folder) {
  // Standard error is merged into out, so error messages are compared as part of the output. The
  // folder is quoted for the shell.
  return RunCli("check " + ShellQuoted(folder), ErrorStream::WithOutput);
}

std::string Fixture(const std::string& name) {
  return std::string(KORVATH_FIXTURES_DIR) + "/" + name;
}

TEST(CheckCommand, ReportsTheBundledData) {
  ProgramRun run = Check(KORVATH_GAMEDATA_DIR);
  // The lines are searched for as parts of the output, so lines that other data adds do not break
  // this test.
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* line :
       {"races: 7\n", "  Rustborn: 8 abilities, 10 modifications, looks from looks_rustborn.dat (16 names)\n",
        "  Delver: 0 abilities, 0 modifications, looks from looks_delver.dat (10 names)\n", "alignments: 8\n",
        "education levels: 6\n", "classes: 10\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  // Bundled data must check without a single warning.
  EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
}

TEST(CheckCommand, ReadsSettingsWithoutCreatingThem) {
  ProgramRun run = Check(Fixture("data-minimal"));
  EXPECT_EQ(run.status, 0) << run.out;
  // With no korvath.ini the whole output is compared, including the settings line that reports the
  // initial values.
  EXPECT_EQ(run.out,
            "races: 2\n"
            "  Human: 0 abilities, 0 modifications\n"
            "  Ketari: 2 abilities, 2 modifications\n"
            "alignments: 3\n"
            "education levels: 3\n"
            "classes: 2\n"
            "settings: no korvath.ini, initial values: EnforceMinStat False, MinStat 0, MaxReroll 0\n");
  // A check only reads settings, so no ini may appear in the fixture folder.
  EXPECT_FALSE(fs::exists(Fixture("data-minimal/korvath.ini")));
}

// The races' looks files: counted, a race without one while others have
// theirs and a file that no race's name gives are warned about, and a bad
// one is named with its line.
TEST(CheckCommand, LooksFiles) {
  const ProgramRun run = Check(Fixture("data-looks"));
  // Warnings about looks files leave the status at 0.
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* line :
       {"  Human: 0 abilities, 0 modifications, looks from looks_human.dat (2 names)\n",
        "  Ketari: 2 abilities, 2 modifications\n",
        "warning: race 'Ketari' has no looks file (looks_ketari.dat): its characters draw no name or looks\n",
        "warning: looks_ketary.dat is the looks file of no race: no race's name gives that file name\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;

  const ProgramRun bad = Check(Fixture("data-looks-corrupt"));
  EXPECT_EQ(bad.status, 1);
  // Only the start of the message is compared, up to the offending text.
  EXPECT_TRUE(
      bad.out.starts_with("korvath-cli check: corrupt data file looks_ketari.dat: reading stopped at line "
                          "5: expected a dice code the rules read wholly, but '2d6+' "))
      << bad.out;
}

// A korvath.ini that is there but cannot be read is told apart from none.
TEST(CheckCommand, SettingsFileThatCannotBeRead) {
  const ScratchFolder scratch("check");
  const fs::path& folder = scratch.path();
  // The work is done in a scratch copy so that the cases can put a korvath.ini in place without
  // touching the fixture.
  fs::copy(Fixture("data-minimal"), folder);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* line;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& ini) { fs::create_directory(ini); },
       "settings: korvath.ini cannot be read (it is a folder), initial values: EnforceMinStat False, MinStat "
       "0, "
       "MaxReroll 0\n"},
      {"a line past the limit",
       [](const fs::path& ini) {
         std::ofstream(ini, std::ios::binary) << "MaxReroll=3\r" << std::string(70000, 'x');
       },
       "settings: korvath.ini cannot be read (line 2: a settings line, but it is longer than 65536 "
       "characters), "
       "initial values: EnforceMinStat False, MinStat 0, MaxReroll 0\n"},
      {"mode 000",
       [](const fs::path& ini) {
         std::ofstream(ini, std::ios::binary) << "MaxReroll=3\r\n";
         fs::permissions(ini, fs::perms::none);
       },
       "settings: korvath.ini cannot be read (Permission denied), initial values: EnforceMinStat False, "
       "MinStat "
       "0, MaxReroll 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path ini = folder / "korvath.ini";
    // remove_all clears whatever the previous case left, whether a folder or a file.
    fs::remove_all(ini);
    c.make(ini);
    // Root ignores permission bits, so this case is skipped there after the file has been made.
    // The next case's removal still clears it.
    if (std::string(c.name) == "mode 000" && ::geteuid() == 0) continue;  // root reads it all the same
    ProgramRun run = Check(folder.string());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
  }
}

// A setting not taken as written is a warning naming the file, the line and
// what is written there; the value keeps its rule and the status stays 0.
TEST(CheckCommand, WarnsAboutSettingsNotTakenAsWritten) {
  const ScratchFolder scratch("check");
  const fs::path& folder = scratch.path();
  fs::copy(Fixture("data-minimal"), folder);
  std::ofstream(folder / "korvath.ini", std::ios::binary)
      << "[Options]\r\nMaxReroll=abc\r\nMinStat=1e400\r\nEnforceMinStat=True\r\n";
  ProgramRun run = Check(folder.string());
  EXPECT_EQ(run.status, 0) << run.out;
  for (const char* line : {
           "settings: korvath.ini read: EnforceMinStat True, MinStat 0, MaxReroll 0\n",
           "warning: korvath.ini line 2: 'MaxReroll=abc' reads as 0\n",
           "warning: korvath.ini line 3: 'MinStat=1e400' is out of range and is ignored\n",
       })
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST(CheckCommand, MissingFile) {
  ProgramRun run = Check(Fixture("data-missing-abilities"));
  // A missing data file gives status 1 and names the path that was looked for.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "korvath-cli check: missing data file ghost_abilities.dat: expected the abilities file of race "
            "'Ghost', named in races.dat (looked for " +
                Fixture("data-missing-abilities") + "/ghost_abilities.dat)\n");
}

TEST(CheckCommand, CorruptFile) {
  ProgramRun run = Check(Fixture("data-cut-entry"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "korvath-cli check: corrupt data file races.dat: reading stopped at line 9: expected item 32 of "
            "race 'Ketari' (Save vs Death code), but the file ends\n");
}

TEST(CheckCommand, WarnsAboutLikelyMistakes) {
  ProgramRun run = Check(Fixture("data-check-warnings"));
  // Likely mistakes are only warnings, so the status stays 0.
  EXPECT_EQ(run.status, 0);
  for (const char* line : {
           "warning: the body point percentages of race 'Ketari' add up to 90, not about 100\n",
           "warning: no education level's range holds the rolls 61 to 70, which give the first level\n",
           "warning: no education level's range holds the roll 100, which gives the first level\n",
           "warning: class 'Hunter' lists the race 'Ketary', which races.dat does not hold\n",
           "warning: class 'Idler' lists no race; give \"All\" or race names\n",
       })
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST(CheckCommand, BadArguments) {
  // A folder that does not exist gives status 2, which differs from the 1 given for bad data.
  EXPECT_EQ(Check(Fixture("no-such-folder")).status, 2);
}

}  // namespace
