// The window program's command line: read without Qt, and answered by the
// built program without a screen.
#include "gui/app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/version.h"
#include "program_run.h"

namespace korvath {
namespace {

using Action = CommandLine::Action;

// Puts a program name in front, as argv[0] would be, so each case lists only the arguments after
// it.
CommandLine Read(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "/usr/bin/korvath");
  return ReadCommandLine(arguments);
}

TEST(CommandLine, Cases) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string dataFolder;                // "" for none
    std::vector<std::string> qtArguments;  // after the program name
    std::string error;
    // Has a default so that cases naming no file can leave this field out.
    std::string characterFile = "";  // "" for none
  };
  const Case cases[] = {
      {{}, Action::Run, "", {}, ""},
      {{"--data", "/srv/world"}, Action::Run, "/srv/world", {}, ""},
      {{"--help"}, Action::Help, "", {}, ""},
      {{"-h", "--bogus"}, Action::Help, "", {}, ""},
      {{"--data", "x", "--version"}, Action::Version, "", {}, ""},
      // Qt's own options go to Qt, with their values, in one form or another.
      {{"-style", "fusion", "--data", "d", "-reverse", "--platform=offscreen"},
       Action::Run,
       "d",
       {"-style", "fusion", "-reverse", "--platform=offscreen"},
       ""},
      {{"--bogus"}, Action::Usage, "", {}, "unknown option '--bogus'"},
      {{"--data=/srv"}, Action::Usage, "", {}, "unknown option '--data=/srv'"},
      // Files: the first opens, others are passed over; after "--" a name may
      // start with a dash.
      {{"veil.korvath"}, Action::Run, "", {}, "", "veil.korvath"},
      {{"a.korvath", "--data", "d", "b.korvath"}, Action::Run, "d", {}, "", "a.korvath"},
      {{"--", "-odd.korvath", "--help"}, Action::Run, "", {}, "", "-odd.korvath"},
      {{"-"}, Action::Usage, "", {}, "unexpected argument '-'"},
      {{""}, Action::Usage, "", {}, "unexpected argument ''"},
      {{"--data"}, Action::Usage, "", {}, "--data needs a FOLDER"},
      {{"--data", "a", "--data", "b"}, Action::Usage, "", {}, "--data is given twice"},
      {{"-style"}, Action::Usage, "", {}, "-style needs a value"},
  };
  for (const Case& c : cases) {
    // Joins the arguments with a trailing space each to label failures; {"--data", "x"} gives
    // "--data x ".
    std::string shown;
    for (const std::string& argument : c.arguments)
      shown += argument + " ";
    const CommandLine line = Read(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.error, c.error) << shown;
    // Only a run carries a data folder, Qt arguments and a file, so for help, version and usage
    // just the action and error are checked.
    if (c.action != Action::Run) continue;
    // value_or("") makes "no folder" compare equal to the table's "".
    EXPECT_EQ(line.dataFolder.value_or("").string(), c.dataFolder) << shown;
    // Qt gets the program name first, as Read put it, followed by its own options in their given
    // order.
    std::vector<std::string> qt = {"/usr/bin/korvath"};
    qt.insert(qt.end(), c.qtArguments.begin(), c.qtArguments.end());
    EXPECT_EQ(line.qtArguments, qt) << shown;
    EXPECT_EQ(line.characterFile.value_or("").string(), c.characterFile) << shown;
  }
}

// The built program, where no screen can be had: were the Qt application made,
// it would stop for want of a display.
test_support::ProgramRun RunProgram(const std::string& arguments) {
#ifndef KORVATH_PROGRAM
  (void)arguments;
  // Without the program's path this returns an empty run; the only caller skips before calling it.
  return {};
#else
  // The process id keeps the output files of runs going at once apart.
  const std::string base = ::testing::TempDir() + "/korvath_command_line_" + std::to_string(::getpid());
  // With no display variables and the xcb platform, making the Qt application would stop the
  // program, so a clean answer shows these options are handled before it; stdin is /dev/null so
  // nothing waits for input.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
                              test_support::ShellQuoted(KORVATH_PROGRAM) + " " + arguments + " </dev/null >" +
                              base + ".out 2>" + base + ".err";
  test_support::ProgramRun run;
  const int status = std::system(command.c_str());
  // The status keeps ProgramRun's starting value when system fails (-1) or the shell did not exit
  // normally.
  if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = test_support::ReadFile(base + ".out");
  run.err = test_support::ReadFile(base + ".err");
  std::filesystem::remove(base + ".out");
  std::filesystem::remove(base + ".err");
  return run;
#endif
}

TEST(CommandLine, TheProgramAnswersWithoutAScreen) {
#ifndef KORVATH_PROGRAM
  // GTEST_SKIP returns from the test body, so no run is attempted.
  GTEST_SKIP() << "the window program is not built";
#endif
  test_support::ProgramRun help = RunProgram("--help");
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out, kCommandLineHelp);
  EXPECT_EQ(help.err, "");

  test_support::ProgramRun version = RunProgram("--version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("korvath ") + kVersionNumber + "\n");

  // Each of these lines is a usage error: exit status 2, nothing on stdout, and the usage text on
  // stderr.
  for (const char* wrong : {"--bogus", "-", "--data"}) {
    test_support::ProgramRun run = RunProgram(wrong);
    EXPECT_EQ(run.status, 2) << wrong << "\n" << run.err;
    EXPECT_EQ(run.out, "");
    // rfind from position 0 tests that stderr starts with "korvath: ".
    EXPECT_EQ(run.err.rfind("korvath: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(kCommandLineUsage), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace korvath
