// korvath-cli's data folder (FOLDER, --data FOLDER or the one it chooses), its
// list command, --version and COMMAND --help, run as the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/common/version.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test_support::ErrorStream;
using test_support::ProgramRun;
using test_support::ReadFile;
using test_support::RunCli;
using test_support::ShellQuoted;

// Small data folder with races Human and Ketari, classes Scout and Hunter, and three alignments.
const std::string kMinimal = KORVATH_FIXTURES_DIR "/data-minimal";

// A scratch root: an empty working folder and a home of its own.
class Scratch : public test_support::ScratchFolder {
 public:
  // The work and home folders are made at once, so Run can cd into work and point HOME at home.
  Scratch() : ScratchFolder("cli_home"), root_(path()) {
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "home");
  }
  const fs::path& root() const { return root_; }
  // Where the program is expected to put the player's folder when HOME is set and XDG_DATA_HOME is
  // not.
  fs::path Player() const { return root_ / "home" / ".local" / "share" / "korvath"; }

  // Runs `program arguments` in the empty working folder with HOME the
  // scratch home and XDG_DATA_HOME not set.
  ProgramRun Run(const fs::path& program, const std::string& arguments) const {
    // Output goes to files under the root, which are read once the process has ended.
    const fs::path out = root_ / "out", err = root_ / "err";
    // Arguments are joined unquoted so callers can pass several words; standard input comes from
    // /dev/null so the program never waits on it.
    const std::string command = "cd " + ShellQuoted((root_ / "work").string()) +
                                " && env -u XDG_DATA_HOME HOME=" + ShellQuoted((root_ / "home").string()) +
                                " " + ShellQuoted(program.string()) + " " + arguments + " </dev/null >" +
                                ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
    ProgramRun run;
    // system returns a wait status; -1 or an end by signal leaves run.status unchanged.
    const int status = std::system(command.c_str());
    if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
  }

 private:
  const fs::path root_;
};

TEST(CliList, PrintsTheNamesInFileOrder) {
  struct Case {
    const char* arguments;
    const char* out;
  };
  // Each list kind prints its names one per line in file order, and the --data form must print the
  // same.
  for (const Case& c : {Case{"races", "Human\nKetari\n"}, Case{"classes", "Scout\nHunter\n"},
                        Case{"alignments", "Principled\nSelfish\nUnaligned\n"}}) {
    ProgramRun run = RunCli(std::string("list ") + c.arguments + " " + ShellQuoted(kMinimal));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(RunCli(std::string("list ") + c.arguments + " --data " + ShellQuoted(kMinimal)).out, c.out);
  }
}

TEST(CliList, ADataErrorIsReportedAsCheckReportsIt) {
  // This fixture lacks ghost_abilities.dat, so loading stops with a data error.
  const std::string folder = ShellQuoted(KORVATH_FIXTURES_DIR "/data-missing-abilities");
  ProgramRun list = RunCli("list races " + folder);
  EXPECT_EQ(list.status, 1);
  EXPECT_EQ(list.out, "");
  const std::string check = RunCli("check " + folder).err;
  ASSERT_EQ(check.rfind("korvath-cli check: ", 0), 0u) << check;
  // The list message equals check's once the command prefix is swapped, so both commands share one
  // message text.
  EXPECT_EQ(list.err, "korvath-cli list: " + check.substr(std::string("korvath-cli check: ").size()));
  EXPECT_NE(list.err.find("missing data file ghost_abilities.dat"), std::string::npos) << list.err;
}

TEST(CliDataFolder, BadFolderArgumentsGiveTheUsageLine) {
  const std::string folder = ShellQuoted(kMinimal);
  // Covers a missing or unknown list kind, two folders, --data together with a folder in either
  // order, --data without a value and an unknown option.
  for (const std::string& arguments :
       std::vector<std::string>{"list", "list monsters", "list races " + folder + " " + folder,
                                "list races --data " + folder + " " + folder, "list races --data",
                                "list races --verbose", "check " + folder + " --data " + folder,
                                "check --data", "character --race Human --data " + folder + " " + folder,
                                "character --race Human " + folder + " --data " + folder}) {
    ProgramRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err.rfind("usage: korvath-cli ", 0), 0u) << arguments << "\n" << run.err;
  }
  ProgramRun notFolder = RunCli("check --data " + ShellQuoted(kMinimal + "/races.dat"));
  EXPECT_EQ(notFolder.status, 2);
  // The message names the path exactly as it was given.
  EXPECT_EQ(notFolder.err, "korvath-cli check: " + kMinimal + "/races.dat is not a folder\n");
}

TEST(CliDataFolder, DataFlagAndFolderArgumentAreTheSame) {
  const std::string folder = ShellQuoted(kMinimal);
  // check and character give identical output whichever way the folder is given.
  EXPECT_EQ(RunCli("check --data " + folder).out, RunCli("check " + folder).out);
  ProgramRun named = RunCli("character --race Ketari --seed 3 --data " + folder);
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, RunCli("character --race Ketari --seed 3 " + folder).out);
}

// Without a folder, the first use makes the player's folder from the game data
// the program finds beside it (a build folder's link to the source tree's), and
// every later use keeps what the player changed there.
TEST(CliDataFolder, WithoutAFolderThePlayersFolderIsMadeAndKept) {
  Scratch scratch;
  // Run from an empty working folder with no folder argument, so the program has to find its data
  // itself.
  ProgramRun first = scratch.Run(KORVATH_CLI, "check");
  EXPECT_EQ(first.status, 0) << first.err;
  // Same report as checking the game data directly, and races.dat was copied into the player's
  // folder.
  EXPECT_EQ(first.out, RunCli("check " + ShellQuoted(KORVATH_GAMEDATA_DIR)).out);
  EXPECT_EQ(ReadFile(scratch.Player() / "races.dat"), ReadFile(KORVATH_GAMEDATA_DIR "/races.dat"));
  // Nothing is written into the working folder.
  EXPECT_FALSE(fs::exists(scratch.root() / "work" / "korvath.ini"));

  // Settings written after the first run are still read by the second, so the player's folder is
  // kept rather than remade.
  std::ofstream(scratch.Player() / "korvath.ini", std::ios::binary)
      << "[Options]\r\nEnforceMinStat=True\r\nMinStat=5\r\nMaxReroll=7\r\n";
  ProgramRun later = scratch.Run(KORVATH_CLI, "check");
  EXPECT_EQ(later.status, 0) << later.err;
  EXPECT_NE(later.out.find("MaxReroll 7"), std::string::npos) << later.out;

  ProgramRun races = scratch.Run(KORVATH_CLI, "list races");
  EXPECT_EQ(races.out, RunCli("list races " + ShellQuoted(KORVATH_GAMEDATA_DIR)).out);
}

TEST(CliDataFolder, NoGameDataAnywhereNamesTheFoldersLookedIn) {
  // A copy of the program with no game data beside it.
  Scratch scratch;
  // A copy of the program placed where no game data lies beside it.
  const fs::path program = scratch.root() / "bin" / "korvath-cli";
  fs::create_directories(program.parent_path());
  fs::copy_file(KORVATH_CLI, program);

  for (const char* arguments : {"check", "character --race Human", "list races"}) {
    ProgramRun run = scratch.Run(program, arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.out, "");
    // The command is the first word of the arguments, as used in the message prefix.
    const std::string command = std::string(arguments).substr(0, std::string(arguments).find(' '));
    // The folders are listed in search order: working folder, player's folder, then
    // share/korvath/gamedata beside bin, then bin/gamedata.
    EXPECT_EQ(run.err,
              "korvath-cli " + command + ": races.dat not found; looked in " +
                  (scratch.root() / "work").string() + " (the working folder); " + scratch.Player().string() +
                  " (the player's folder, made from the installed game data); " +
                  (scratch.root() / "share" / "korvath" / "gamedata").string() + " (installed game data); " +
                  (scratch.root() / "bin" / "gamedata").string() + " (installed game data)\n")
        << arguments;
  }
  // A failed search does not leave a player's folder behind.
  EXPECT_FALSE(fs::exists(scratch.Player()));
}

// Every way the game data can fail to load is told in one line on standard
// error, with the command's prefix and status 1, naming what is wrong; a FIFO
// never makes the command wait (the timeout would end it with status 124).
TEST(CliDataFolder, EveryDataFailureIsOneLine) {
  struct Case {
    const char* what;
    // Makes the folder `data` (or the player's folder) show the fault; true
    // when the commands name `data`.
    bool (*make)(const fs::path& data, const fs::path& player);
    std::string says;  // what the line holds, with DATA and PLAYER for the folders
  };
  const std::vector<Case> cases = {
      {"a missing file", [](const fs::path& data, const fs::path&) { return fs::create_directory(data); },
       ": missing data file races.dat: expected the race file (looked for DATA/races.dat)"},
      {"a corrupt file",
       [](const fs::path& data, const fs::path&) {
         fs::copy(KORVATH_FIXTURES_DIR "/data-cut-entry", data);
         return true;
       },
       ": corrupt data file races.dat: reading stopped at line 9: expected item 32 of race 'Ketari'"},
      {"a FIFO",
       [](const fs::path& data, const fs::path&) {
         fs::copy(kMinimal, data);
         fs::remove(data / "races.dat");
         // mkfifo returns 0 on success, so a failed FIFO makes the case pass no folder and fail
         // its expected text.
         return ::mkfifo((data / "races.dat").c_str(), 0644) == 0;
       },
       ": data file races.dat is not a file: expected the race file, but DATA/races.dat is a FIFO, not a "
       "file"},
      {"a race's FIFO",
       [](const fs::path& data, const fs::path&) {
         fs::copy(kMinimal, data);
         fs::remove(data / "ketari_mods.dat");
         return ::mkfifo((data / "ketari_mods.dat").c_str(), 0644) == 0;
       },
       ": data file ketari_mods.dat is not a file: expected the modifications file of race 'Ketari', named "
       "in races.dat, but DATA/ketari_mods.dat is a FIFO, not a file"},
      {"a link to /dev/zero",
       [](const fs::path& data, const fs::path&) {
         fs::copy(kMinimal, data);
         fs::remove(data / "races.dat");
         fs::create_symlink("/dev/zero", data / "races.dat");
         return true;
       },
       ": data file races.dat is not a file: expected the race file, but DATA/races.dat is a symbolic link "
       "to /dev/zero, which is a device, not a file"},
      {"a link to itself",
       [](const fs::path& data, const fs::path&) {
         fs::copy(kMinimal, data);
         fs::remove(data / "races.dat");
         // A relative target equal to the link's own name points the link at itself.
         fs::create_symlink("races.dat", data / "races.dat");
         return true;
       },
       ": data file races.dat is not a file: expected the race file, but DATA/races.dat is a symbolic link "
       "to itself"},
      {"a player's folder that links to itself",
       [](const fs::path&, const fs::path& player) {
         fs::create_directories(player.parent_path());
         // The link's target is its own file name, so resolving the player's folder loops; false
         // means no folder argument, forcing that lookup.
         fs::create_symlink(player.filename(), player);
         return false;
       },
       ": the player's folder PLAYER is a symbolic link to itself"},
  };
  for (const Case& c : cases) {
    Scratch scratch;
    const fs::path data = scratch.root() / "data";
    const bool named = c.make(data, scratch.Player());
    std::string says = c.says;
    // Each placeholder is replaced until none is left, so repeated marks are all filled in.
    for (const auto& [mark, folder] : {std::pair{"DATA", data}, std::pair{"PLAYER", scratch.Player()}})
      for (size_t at; (at = says.find(mark)) != std::string::npos;)
        says.replace(at, std::string(mark).size(), folder.string());
    for (const std::string command : {"check", "list", "character", "odds"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + command);
      const std::string arguments = command == "list"        ? "list races"
                                    : command == "character" ? "character --race Human"
                                    : command == "odds"      ? "odds --race Human"
                                                             : "check";
      // timeout ends a program that blocks after 20 seconds with status 124, which fails the
      // status 1 check; the folder is added only when the case names it.
      const ProgramRun run = scratch.Run("timeout", "20 " + ShellQuoted(KORVATH_CLI) + " " + arguments +
                                                        (named ? " " + ShellQuoted(data.string()) : ""));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      // The line must start with the command's prefix followed by the expected text.
      EXPECT_EQ(run.err.rfind("korvath-cli " + command + says, 0), 0u) << run.err;
      // Exactly one newline, and the next check puts it at the end.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    }
  }
}

TEST(CliConventions, Version) {
  ProgramRun run = RunCli("--version");
  EXPECT_EQ(run.status, 0);
  // The version text comes from kVersionNumber, followed by a newline.
  EXPECT_EQ(run.out, std::string("korvath-cli ") + kVersionNumber + "\n");
}

TEST(CliConventions, EveryCommandHasItsOwnHelp) {
  struct Case {
    const char* arguments;
    const char* usage;
  };
  // -h works like --help even after other options, and check's usage line is followed directly by
  // a blank line.
  for (const Case& c : {Case{"roll --help", "usage: korvath-cli roll [--repeat N]"},
                        Case{"roll --seed 3 -h", "usage: korvath-cli roll [--repeat N]"},
                        Case{"check --help", "usage: korvath-cli check [FOLDER | --data FOLDER]\n\n"},
                        Case{"character --race Human --help", "usage: korvath-cli character --race NAME"},
                        Case{"list --help", "usage: korvath-cli list races|classes|alignments"}}) {
    ProgramRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments;
    EXPECT_EQ(run.out.rfind(c.usage, 0), 0u) << c.arguments << "\n" << run.out;
    // Every help text holds a blank line after its usage part.
    EXPECT_NE(run.out.find("\n\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
  // After "--" it is a dice code, and another command's help is not this one's.
  EXPECT_EQ(RunCli("roll -- --help").out.find("usage"), std::string::npos);
  EXPECT_EQ(RunCli("check --help").out.find("roll"), std::string::npos);
  // An unknown command with --help is still an argument error, status 2.
  ProgramRun unknown = RunCli("odds-and-ends --help");
  EXPECT_EQ(unknown.status, 2);
}

}  // namespace
}  // namespace korvath
