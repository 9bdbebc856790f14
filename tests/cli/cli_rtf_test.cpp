// korvath-cli character --rtf FILE: the sheet of one character as a Rich Text
// file, run as a program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// Golden fixture folder: it is passed to the command as the data folder, and its
// sheet-ravenkin-seed1.txt is the expected text of the saved sheet.
const std::string kFolder = KORVATH_FIXTURES_DIR "/character-golden";

using test_support::CommandOutput;
using test_support::HaveCommand;
using test_support::ReadFile;
using test_support::ShellQuoted;
using test_support::SqueezedLines;

class CliRtfTest : public ::testing::Test {
 protected:
  // Prefixes the "character" subcommand and keeps stdout and stderr in members, so later
  // assertions can print err_ on failure; returns the exit status.
  int Cli(const std::string& arguments) {
    test_support::ProgramRun run = test_support::RunCli("character " + arguments);
    out_ = std::move(run.out);
    err_ = std::move(run.err);
    return run.status;
  }

  // Declared before dir_ so it is built first, because dir_ is initialised from scratch_.path();
  // swapping the two members would read an unbuilt folder.
  test_support::ScratchFolder scratch_{"cli_rtf"};
  const fs::path dir_ = scratch_.path();
  std::string out_, err_;
};

TEST_F(CliRtfTest, SavesTheSheetAsRichText) {
  if (!HaveCommand("unrtf")) GTEST_SKIP() << "unrtf is not installed";
  const fs::path file = dir_ / "ravenkin.rtf";
  // The path is shell-quoted because the command runs through a shell, and the scratch path may
  // contain spaces.
  ASSERT_EQ(Cli("--race Ravenkin --seed 1 --rtf " + ShellQuoted(file.string()) + " " + kFolder), 0) << err_;
  EXPECT_EQ(out_, "");
  const std::string rtf = ReadFile(file);
  // rfind starting at position 0 can only match at 0, so this checks that the file begins with the
  // RTF header.
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("Courier New"), std::string::npos);
  EXPECT_NE(rtf.find("\\fs17"), std::string::npos);  // 8.25 pt

  const std::string text =
      CommandOutput("unrtf --text --nopict " + ShellQuoted(file.string()) + " 2>/dev/null");
  // unrtf puts a few lines of its own first; the sheet follows them unchanged.
  const std::vector<std::string> read = SqueezedLines(text);
  const std::vector<std::string> sheet = SqueezedLines(ReadFile(kFolder + "/sheet-ravenkin-seed1.txt"));
  ASSERT_GT(sheet.size(), 40u);
  ASSERT_GE(read.size(), sheet.size());
  // Compares the sheet with the last sheet.size() lines that unrtf printed. For example, 45 sheet
  // lines against 50 read lines compares read[5] to read[49], which skips unrtf's own leading
  // lines.
  EXPECT_TRUE(std::equal(sheet.begin(), sheet.end(), read.end() - static_cast<long>(sheet.size()))) << text;
  // The only file in the folder: nothing temporary left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(CliRtfTest, MoreThanOneCharacterIsRefused) {
  const fs::path file = dir_ / "two.rtf";
  // Asking for two characters with --rtf is a usage error: status 2, nothing on stdout, and no
  // file created.
  EXPECT_EQ(Cli("--race Ravenkin --count 2 --rtf " + ShellQuoted(file.string()) + " " + kFolder), 2);
  EXPECT_NE(err_.find("--rtf"), std::string::npos) << err_;
  EXPECT_EQ(out_, "");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(CliRtfTest, AFileThatCannotBeWrittenIsReported) {
  const fs::path file = dir_ / "no-such-folder" / "sheet.rtf";
  // A write failure gives status 1, not the usage status 2.
  EXPECT_EQ(Cli("--race Ravenkin --seed 1 --rtf " + ShellQuoted(file.string()) + " " + kFolder), 1);
  EXPECT_EQ(err_, "korvath-cli character: cannot write " + file.string() + ": No such file or directory\n");
  // The writer does not create missing parent folders.
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}

}  // namespace
}  // namespace korvath
