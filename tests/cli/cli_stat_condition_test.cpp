// A house rule on the stats, run as a program: its chance with
// `odds --race R --stats CONDITION`, and characters rolled until it holds with
// `character --until CONDITION`.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/character/stat_condition.h"
#include "core/common/random.h"
#include "core/data/loader.h"
#include "core/sheet/character_file.h"
#include "program_run.h"

namespace korvath {
namespace {

using test_support::ProgramRun;
using test_support::RunCli;
using test_support::ShellQuoted;

// Duneborn rolls d6, 2d4, n/a, d10, 3, d4-2, 1, 1, 1; Hillfolk 3d6 for every stat.
const std::string kFolder = KORVATH_FIXTURES_DIR "/odds-classes";

TEST(CliStatCondition, OddsGiveTheChanceBesideTheClasses) {
  // Worked out apart with exact fractions: nine stats of 3d6.
  const ProgramRun tsv =
      RunCli("odds --race Hillfolk --stats 'total>=75,any>=15,all>=6' --format tsv " + kFolder);
  EXPECT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(tsv.out, "total>=75, any>=15, all>=6\t0.392354999391\n");

  const ProgramRun table = RunCli("odds --race Duneborn --stats 'ANY >= 10' " + kFolder);
  EXPECT_EQ(table.status, 0) << table.err;
  const std::vector<std::string> lines = test_support::SqueezedLines(table.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Class P(qualify)");
  EXPECT_EQ(lines.back(), "Chance that its stats meet any>=10: 0.1");

  const ProgramRun json = RunCli("odds --race Duneborn --stats 'all>=2' --format json " + kFolder);
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"classes\": ["), std::string::npos) << json.out;
  EXPECT_NE(
      json.out.find("  ],\n  \"stats\": {\"condition\": \"all>=2\", \"chance\": 0, \"errorBound\": 0}\n}\n"),
      std::string::npos)
      << json.out;
}

TEST(CliStatCondition, ABadConditionIsOneLineAndStatus2) {
  struct Case {
    std::string arguments, err;
  } cases[] = {
      {"odds --race Hillfolk --stats 'total>75 any>15' " + kFolder,
       "korvath-cli odds: bad stat condition 'total>75 any>15': at character 10: expected a comma or the end "
       "of the condition\n"},
      {"character --race Hillfolk --until 'best>=3' " + kFolder,
       "korvath-cli character: bad stat condition 'best>=3': at character 1: expected total, any or all\n"},
      {"character --race Hillfolk --until '' " + kFolder,
       "korvath-cli character: bad stat condition '': the condition is empty: write parts such as "
       "total>=75\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.err, c.err) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
  // --stats goes with --race, --tries with --until.
  for (const std::string& arguments :
       std::vector<std::string>{"odds --stats 'all>=1' 3d6", "character --race Hillfolk --tries 5 " + kFolder,
                                "character --race Hillfolk --until 'all>=1' --tries 0 " + kFolder}) {
    const ProgramRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find("usage: korvath-cli"), std::string::npos) << arguments;
  }
}

// The stat condition of `line` (a printed character file) holds.
bool Holds(const StatCondition& condition, const std::string& line, const GameData& data) {
  const OpenedCharacter opened = ReadCharacterDocument(line, data, "output");
  EXPECT_TRUE(opened) << opened.error;
  return opened && StatConditionHolds(condition, opened.state->record);
}

// Every character printed meets the condition, for conditions made at random:
// each is rolled until it holds, and the run says at which try; a condition
// that no character meets within the tries ends the run with status 1.
TEST(CliStatCondition, EveryCharacterMadeMeetsTheCondition) {
  GameData data;
  LoadGameData(data, kFolder);
  Random random(99);
  const char* scopes[] = {"total", "any", "all"};
  const char* comparisons[] = {">=", "<=", ">", "<", "="};
  int succeeded = 0, failed = 0;
  for (int n = 0; n < 30; ++n) {
    std::string text;
    const int parts = 1 + static_cast<int>(random.Next() * 3);
    for (int p = 0; p < parts; ++p) {
      const int scope = static_cast<int>(random.Next() * 3);
      const int top = scope == 0 ? 140 : 19;
      text += std::string(p > 0 ? "," : "") + scopes[scope] +
              comparisons[static_cast<int>(random.Next() * 5)] +
              std::to_string(static_cast<int>(random.Next() * top));
    }
    SCOPED_TRACE(text);
    const StatCondition condition = *ReadStatCondition(text).condition;
    const ProgramRun run = RunCli("character --race any --count 4 --tries 300 --format json --seed " +
                                  std::to_string(n) + " --until " + ShellQuoted(text) + " " + kFolder);
    std::istringstream out(run.out);
    int printed = 0;
    for (std::string line; std::getline(out, line); ++printed)
      EXPECT_TRUE(Holds(condition, line, data));
    const std::regex held(R"(korvath-cli character: .* held at try \d+ of 300 \(character \d of 4\)\n)");
    std::istringstream err(run.err);
    int said = 0;
    for (std::string line; std::getline(err, line);)
      said += std::regex_match(line + "\n", held);
    EXPECT_EQ(said, printed) << run.err;
    if (run.status == 0) {
      EXPECT_EQ(printed, 4);
      ++succeeded;
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_LT(printed, 4);
      EXPECT_NE(run.err.find("korvath-cli character: no character met " + StatConditionText(condition) +
                             " in 300 tries (character " + std::to_string(printed + 1) + " of 4)\n"),
                std::string::npos)
          << run.err;
      ++failed;
    }
  }
  // The conditions made try both ends.
  EXPECT_GT(succeeded, 3);
  EXPECT_GT(failed, 3);
}

TEST(CliStatCondition, ANamedRaceThatNeverMeetsItSaysItsChance) {
  const ProgramRun run = RunCli("character --race Hillfolk --until 'total>=163' --tries 20 " + kFolder);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(
      run.err,
      "korvath-cli character: no character met total>=163 in 20 tries; its chance for a new Hillfolk is "
      "0\n");
}

}  // namespace
}  // namespace korvath
