// korvath-cli character --race any and --class any-eligible, run as a program:
// the race and the class drawn for each character.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/gamedata.h"
#include "core/data/loader.h"
#include "core/sheet/character_file.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::ReadFile;
using test_support::RunCli;
using test_support::ShellQuoted;

const std::string kFixtures = KORVATH_FIXTURES_DIR;

// What the tests look at in a character printed as a character file.
struct Made {
  std::string race, cls;
  int strength = 0;  // the rolled Physical Strength, before any class bonus
};

// The characters of `--format json` output (one document a line), read with
// the game data of `folder`.
std::vector<Made> ReadCharacters(const std::string& out, const std::string& folder) {
  GameData data;
  LoadGameData(data, folder);
  std::vector<Made> made;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const OpenedCharacter opened = ReadCharacterDocument(line, data, "output");
    EXPECT_TRUE(opened) << opened.error;
    if (!opened) continue;
    const CharacterRecord& record = opened.state->record;
    made.push_back({data.Races[record.raceIndex].name,
                    data.Classes.Valid(record.classIndex) ? data.Classes[record.classIndex].name : "",
                    std::stoi(record.base[Value::PhysicalStrength])});
  }
  return made;
}

TEST(CliCharacterDraw, AnyRaceDrawsEveryRaceAboutAsOftenAndRepeatsWithTheSeed) {
  const std::string folder = ShellQuoted(KORVATH_GAMEDATA_DIR);
  const std::string command = "character --race any --count 350 --format json " + folder;
  ProgramRun run = RunCli(command + " --seed 7");
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, int> drawn;
  for (const Made& character : ReadCharacters(run.out, KORVATH_GAMEDATA_DIR))
    ++drawn[character.race];

  std::istringstream names(RunCli("list races " + folder).out);
  int races = 0;
  for (std::string name; std::getline(names, name); ++races) {
    // 50 each on average; a race left out or drawn twice as often is a fault.
    EXPECT_GE(drawn[name], 25) << name;
    EXPECT_LE(drawn[name], 75) << name;
  }
  EXPECT_EQ(races, 7);
  EXPECT_EQ(drawn.size(), 7u);

  EXPECT_EQ(RunCli(command + " --seed 7").out, run.out);
  EXPECT_NE(RunCli(command + " --seed 8").out, run.out);
}

// In the fixture anyone may be a Wanderer, a Physical Strength of 12 makes a
// Sage, a Hillfolk may be a Hillguard, and nobody a Nobody.
TEST(CliCharacterDraw, AnyEligibleDrawsOnlyClassesTheCharacterQualifiesFor) {
  const std::string folder = kFixtures + "/cli-class-draw";
  ProgramRun run = RunCli("character --race any --class any-eligible --count 300 --seed 3 --format json " +
                          ShellQuoted(folder));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Made> made = ReadCharacters(run.out, folder);
  ASSERT_EQ(made.size(), 300u);
  std::map<std::string, std::set<std::string>> classesOf;
  for (const Made& character : made) {
    std::set<std::string> qualifies = {"Wanderer"};
    if (character.strength >= 12) qualifies.insert("Sage");
    if (character.race == "Hillfolk") qualifies.insert("Hillguard");
    EXPECT_EQ(qualifies.count(character.cls), 1u)
        << character.race << " of strength " << character.strength << " took " << character.cls;
    classesOf[character.race].insert(character.cls);
  }
  EXPECT_EQ(classesOf["Marshfolk"], (std::set<std::string>{"Sage", "Wanderer"}));
  EXPECT_EQ(classesOf["Hillfolk"], (std::set<std::string>{"Hillguard", "Sage", "Wanderer"}));
}

TEST(CliCharacterDraw, NoClassAcceptingTheCharacterIsOneLineAndStatus1) {
  const std::string folder = ShellQuoted(kFixtures + "/cli-no-class-fits");
  ProgramRun run = RunCli("character --race Marshfolk --class any-eligible --seed 1 " + folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "korvath-cli character: no class accepts this Marshfolk character: Beings of the Marshfolk race "
            "cannot be of the Hermit class.\n");

  ProgramRun drawn = RunCli("character --race any --class any-eligible --count 5 --seed 1 " + folder);
  EXPECT_EQ(drawn.status, 1);
  EXPECT_EQ(drawn.out, "");
  EXPECT_TRUE(std::regex_match(drawn.err, std::regex("korvath-cli character: no class accepts this (\\w+) "
                                                     "character \\(character 1 of 5\\): Beings of the \\1 "
                                                     "race cannot be of the Hermit class\\.\n")))
      << drawn.err;
}

// Hermit admits no race of the fixture and Titan wants a Physical Strength of
// 12: the run goes on while characters are strong enough, and stops at the
// first that is not, the characters before it printed or saved.
TEST(CliCharacterDraw, TheRunStopsAtTheFirstCharacterNoClassAccepts) {
  const std::string folder = ShellQuoted(kFixtures + "/cli-strict-classes");
  const test_support::ScratchFolder out("cli_character_draw");
  ProgramRun run =
      RunCli("character --race Hillfolk --class any-eligible --count 40 --seed 12 --format json --out " +
             ShellQuoted(out.path().string()) + " " + folder);
  EXPECT_EQ(run.status, 1);
  std::smatch stopped;
  ASSERT_TRUE(std::regex_match(run.err, stopped,
                               std::regex("korvath-cli character: no class accepts this Hillfolk character "
                                          "\\(character (\\d+) of 40\\); refused by Hermit \\(Race "
                                          "Restriction\\), Titan \\(Minimum Requirement Not Met\\)\n")))
      << run.err;
  const size_t stop = std::stoul(stopped[1]);
  ASSERT_GE(stop, 3u) << "pick a seed whose first characters are strong enough";

  const std::vector<Made> made = ReadCharacters(run.out, kFixtures + "/cli-strict-classes");
  EXPECT_EQ(made.size(), stop - 1);
  for (const Made& character : made) {
    EXPECT_EQ(character.cls, "Titan");
    EXPECT_GE(character.strength, 12);
  }
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(out.path())) {
    ++files;
    EXPECT_EQ(entry.path().filename().string().rfind("Hillfolk-", 0), 0u) << entry.path();
  }
  EXPECT_EQ(files, stop - 1);
}

TEST(CliCharacterDraw, OutNamesEachFileByTheRaceDrawn) {
  const std::string folder = kFixtures + "/cli-class-draw";
  const test_support::ScratchFolder out("cli_character_draw");
  ProgramRun run = RunCli("character --race any --count 8 --seed 2 --out " +
                          ShellQuoted(out.path().string()) + " " + ShellQuoted(folder));
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> races;
  for (int n = 1; n <= 8; ++n) {
    const std::string number = "-" + std::to_string(n) + ".korvath";
    const bool marsh = fs::exists(out / ("Marshfolk" + number)),
               hill = fs::exists(out / ("Hillfolk" + number));
    ASSERT_NE(marsh, hill) << n;
    const std::string race = marsh ? "Marshfolk" : "Hillfolk";
    races.insert(race);
    EXPECT_NE(ReadFile(out / (race + number)).find("\"race\": \"" + race + "\""), std::string::npos) << n;
  }
  EXPECT_EQ(races.size(), 2u);
}

// A race of the data named "any", or a class named "any-eligible", is taken by
// its name: nothing is drawn.
TEST(CliCharacterDraw, ARaceOrClassReallyNamedSoIsTakenByName) {
  const std::string folder = kFixtures + "/cli-named-any";
  ProgramRun races = RunCli("character --race any --count 20 --seed 2 --format json " + ShellQuoted(folder));
  ASSERT_EQ(races.status, 0) << races.err;
  const std::vector<Made> any = ReadCharacters(races.out, folder);
  ASSERT_EQ(any.size(), 20u);
  for (const Made& character : any)
    EXPECT_EQ(character.race, "any");

  ProgramRun classes =
      RunCli("character --race Hillfolk --class any-eligible --count 5 --seed 2 --format json " +
             ShellQuoted(folder));
  ASSERT_EQ(classes.status, 0) << classes.err;
  for (const Made& character : ReadCharacters(classes.out, folder))
    EXPECT_EQ(character.cls, "any-eligible");

  ProgramRun refused = RunCli("character --race any --class any-eligible --seed 2 " + ShellQuoted(folder));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "Race Restriction: Beings of the any race cannot be of the any-eligible class.\n");
}

}  // namespace
}  // namespace korvath
