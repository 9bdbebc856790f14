// korvath-cli odds --race, run as a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

// Fixture with races Duneborn and Hillfolk and five classes whose qualifying chances are known.
const std::string kFolder = KORVATH_FIXTURES_DIR "/odds-classes";

using CliRun = test_support::ProgramRun;

// Puts the command name in front, so tests pass only options and the folder.
CliRun Odds(const std::string& arguments) {
  return test_support::RunCli("odds " + arguments);
}

TEST(CliClassOdds, PrintsEachClassChanceInFileOrder) {
  const CliRun tsv = Odds("--race Duneborn --format tsv " + kFolder);
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  // TSV has no header line, whereas CSV adds "Class,P(qualify)"; rows keep the file's class order
  // and numbers print in short form (1, 0, 0.125).
  EXPECT_EQ(tsv.out, "Wanderer\t1\nBrute\t0.125\nSage\t0.135\nCourtier\t0.25\nHighlander\t0\n");

  const CliRun csv = Odds("--race Duneborn --format csv " + kFolder);
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out, "Class,P(qualify)\nWanderer,1\nBrute,0.125\nSage,0.135\nCourtier,0.25\nHighlander,0\n");

  // With no --format the output is a titled table, and the folder may come before --race.
  const CliRun table = Odds(kFolder + " --race Duneborn");
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(test_support::SqueezedLines(table.out),
            (std::vector<std::string>{"Chance that a new Duneborn character qualifies for each class",
                                      "Class P(qualify)", "Wanderer 1", "Brute 0.125", "Sage 0.135",
                                      "Courtier 0.25", "Highlander 0"}));

  const CliRun json = Odds("--race Hillfolk --format json " + kFolder);
  EXPECT_EQ(json.status, 0) << json.err;
  // JSON is indented, one class per line, and a fraction prints with up to 15 significant digits.
  EXPECT_EQ(json.out,
            "{\n  \"race\": \"Hillfolk\",\n  \"classes\": [\n"
            "    {\"class\": \"Wanderer\", \"chance\": 1},\n"
            "    {\"class\": \"Brute\", \"chance\": 0},\n"
            "    {\"class\": \"Sage\", \"chance\": 0.377083333333333},\n"
            "    {\"class\": \"Courtier\", \"chance\": 1},\n"
            "    {\"class\": \"Highlander\", \"chance\": 1}\n  ]\n}\n");
}

TEST(CliClassOdds, ReadsTheFoldersSettings) {
  namespace fs = std::filesystem;
  const test_support::ScratchFolder scratch("odds_classes");
  const fs::path& folder = scratch.path();
  fs::copy(kFolder, folder);
  // With a minimum stat enforced, only Courtier changes, from 0.25 to 1; every other chance
  // matches the unsettled run.
  std::ofstream(folder / "korvath.ini", std::ios::binary) << "EnforceMinStat=1\r\nMinStat=2\r\n";
  // The scratch path is quoted for the shell, since it is joined into a command line.
  const CliRun run = Odds("--race Duneborn --format tsv " + test_support::ShellQuoted(folder.string()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wanderer\t1\nBrute\t0.125\nSage\t0.135\nCourtier\t1\nHighlander\t0\n");
}

TEST(CliClassOdds, Errors) {
  const CliRun race = Odds("--race duneborn " + kFolder);
  EXPECT_EQ(race.status, 2);
  EXPECT_EQ(race.out, "");
  // The whole message is fixed: the command prefix, the refused name and the valid races in
  // quotes.
  EXPECT_EQ(race.err, "korvath-cli odds: unknown race 'duneborn'; the races are: 'Duneborn', 'Hillfolk'\n");

  // A file given where a folder is expected is an argument error with status 2.
  const CliRun notFolder = Odds("--race Duneborn " + kFolder + "/races.dat");
  EXPECT_EQ(notFolder.status, 2);
  EXPECT_NE(notFolder.err.find("is not a folder"), std::string::npos) << notFolder.err;

  // A folder without races.dat is a data error with status 1, and the message names that file.
  const CliRun noData = Odds("--race Duneborn " KORVATH_FIXTURES_DIR "/settings-default");
  EXPECT_EQ(noData.status, 1);
  EXPECT_NE(noData.err.find("races.dat"), std::string::npos) << noData.err;

  // Missing race value, an unknown format and extra positional words each give the odds usage
  // line.
  for (const char* arguments : {"--race", "--race Duneborn --format xml", "--race Duneborn a b"}) {
    const CliRun run = Odds(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err.rfind("usage: korvath-cli odds", 0), 0u) << arguments;
  }
}

}  // namespace
}  // namespace korvath
