// korvath-cli's standard output: no command reports success for output that
// was not written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

using test_support::ReadFile;
using test_support::ShellQuoted;

const std::string kGolden = KORVATH_FIXTURES_DIR "/character-golden";

struct ShellRun {
  int status = -1;  // the exit status of the shell, -1 when it did not end normally
  std::string err;  // what the shell and its commands wrote to standard error
};

// Runs a shell command in which "CLI" stands for the quoted path of korvath-cli.
ShellRun Shell(std::string command) {
  for (size_t at; (at = command.find("CLI")) != std::string::npos;)
    command.replace(at, 3, ShellQuoted(KORVATH_CLI));
  const test_support::ScratchFolder scratch("cli_shell");
  const fs::path err = scratch / "err";
  ShellRun run;
  const int status = std::system(("( " + command + " ) </dev/null 2>" + ShellQuoted(err.string())).c_str());
  if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.err = ReadFile(err);
  return run;
}

TEST(CliOutput, EveryCommandReportsAnOutputThatCannotBeWritten) {
  const std::string commands[] = {
      "roll --repeat 5000 -- 3d6",
      "check " + ShellQuoted(KORVATH_GAMEDATA_DIR),
      "character --race Ravenkin --count 50 " + ShellQuoted(kGolden),
      "--help",
  };
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const ShellRun run = Shell("CLI " + command + " >/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvath-cli: cannot write the output: No space left on device\n");
  }
}

TEST(CliOutput, OutputCutShortOrNeverOpenIsReported) {
  const test_support::ScratchFolder scratch("cli_output");
  const fs::path file = scratch / "cut";
  struct Case {
    std::string command, reason;
  } cases[] = {
      // A file that may grow only to a few kilobytes, as on a nearly full disk:
      // the first block is written in part.
      {"trap '' XFSZ; ulimit -f 8; CLI character --race Ravenkin --count 50 " + ShellQuoted(kGolden) + " >" +
           ShellQuoted(file.string()),
       "File too large"},
      {"CLI roll 3d6 >&-", "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const ShellRun run = Shell(c.command);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvath-cli: cannot write the output: " + c.reason + "\n");
  }
  EXPECT_GT(fs::file_size(file), 0u);

  // Nothing to write to a closed output is no failure.
  const ShellRun nothing = Shell("CLI roll --repeat 0 3d6 >&-");
  EXPECT_EQ(nothing.status, 0);
  EXPECT_EQ(nothing.err, "");
}

// Output many times the size of the writer's buffer, in many small pieces (a
// long roll) or one large one (a table), arrives whole and in order; and a
// message on standard error comes after the results printed before it.
TEST(CliOutput, LongOutputsArriveWholeAndInOrder) {
  const test_support::ProgramRun rolls = test_support::RunCli("roll --repeat 300000 --seed 3 3d6");
  EXPECT_EQ(rolls.status, 0);
  std::istringstream rolled(rolls.out);
  int count = 0, outside = 0;
  for (std::string line; std::getline(rolled, line); ++count)
    if (line.size() > 2 || line.empty() || std::stoi(line) < 3 || std::stoi(line) > 18) ++outside;
  EXPECT_EQ(count, 300000);
  EXPECT_EQ(outside, 0);

  const test_support::ProgramRun table = test_support::RunCli("odds --format tsv 3000d6");
  EXPECT_EQ(table.status, 0);
  std::istringstream odds(table.out);
  int expected = 3000, wrong = 0;
  for (std::string line; std::getline(odds, line); ++expected)
    if (line.substr(0, line.find('\t')) != std::to_string(expected)) ++wrong;
  EXPECT_EQ(expected, 18001);
  EXPECT_EQ(wrong, 0);

  // 1d1000 gives 1 some hundreds of rolls in: the results before it, then the message.
  const test_support::ProgramRun failed = test_support::RunCli(
      "roll --repeat 100000 --seed 2 -- '1d6/(1d1000-1)'", test_support::ErrorStream::WithOutput);
  EXPECT_EQ(failed.status, 1);
  const size_t message = failed.out.find("korvath-cli roll: ");
  ASSERT_NE(message, std::string::npos);
  const size_t before =
      static_cast<size_t>(std::count(failed.out.begin(), failed.out.begin() + message, '\n'));
  EXPECT_GT(before, 100u);
  EXPECT_EQ(failed.out.substr(message), "korvath-cli roll: '1d6/(1d1000-1)' failed at roll " +
                                            std::to_string(before + 1) +
                                            ": a division by 0 (the rules count it 0)\n");
}

TEST(CliOutput, AReaderThatStopsEndsTheCommandQuietly) {
  const test_support::ScratchFolder scratch("cli_output");
  const fs::path status = scratch / "status";
  struct Case {
    const char* signalSetting;
    int status;
  } cases[] = {
      {"", 128 + 13},        // ended by SIGPIPE, as the shell reports it
      {"trap '' PIPE;", 1},  // SIGPIPE ignored: the write fails with EPIPE
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signalSetting);
    const ShellRun run = Shell(std::string(c.signalSetting) + " { CLI roll --repeat 1000000 3d6; echo $? >" +
                               ShellQuoted(status.string()) + "; } | head -1 >/dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(status), std::to_string(c.status) + "\n");
  }
}

}  // namespace
}  // namespace korvath
