// korvath-cli character --rtf FILE: the sheet of one character as a Rich Text
// file, run as a program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvath {
namespace {

namespace fs = std::filesystem;

// KORVATH_FIXTURES_DIR is supplied to the build; the folder holds the game data and the expected
// sheet text.
const std::string kFolder = KORVATH_FIXTURES_DIR "/character-golden";

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The lines of a text with runs of blanks made one and empty lines left out:
// unrtf writes runs of blanks as one.
std::vector<std::string> SqueezedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool blank = false;
  auto end = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
    blank = false;
  };
  for (char c : text) {
    if (c == '\n') {
      end();
    } else if (c == ' ' || c == '\r' || c == '\t') {
      blank = true;
    } else {
      // Spaces, tabs and CRs only set a pending blank, which is written before the next visible
      // character. Leading and trailing blanks therefore drop, and CRLF lines compare equal to LF
      // lines: "  a \r\n\r\nb" gives {"a", "b"}.
      if (blank && !line.empty()) line += ' ';
      blank = false;
      line += c;
    }
  }
  end();
  return lines;
}

class CliRtfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a folder named after it, removed first in case a previous run left it behind.
    dir_ = fs::path(::testing::TempDir()) /
           ("cli_rtf_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Cli(const std::string& arguments) {
    // Output and errors go to files in the test folder. They are read into out_ and err_ and then
    // deleted, so afterwards the folder holds only what the program wrote.
    const std::string command = std::string(KORVATH_CLI) + " character " + arguments + " >'" +
                                (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    out_ = ReadFile(dir_ / "out");
    err_ = ReadFile(dir_ / "err");
    fs::remove(dir_ / "out");
    fs::remove(dir_ / "err");
    // Returns the exit code, or -1 when the process did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string out_, err_;
};

TEST_F(CliRtfTest, SavesTheSheetAsRichText) {
  if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf is not installed";
  const fs::path file = dir_ / "ravenkin.rtf";
  ASSERT_EQ(Cli("--race Ravenkin --seed 1 --rtf '" + file.string() + "' " + kFolder), 0) << err_;
  EXPECT_EQ(out_, "");
  const std::string rtf = ReadFile(file);
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("Courier New"), std::string::npos);
  EXPECT_NE(rtf.find("\\fs17"), std::string::npos);  // 8.25 pt

  std::string text;
  // If popen fails, text stays empty and the comparison below fails with the empty output shown.
  if (FILE* pipe = popen(("unrtf --text --nopict '" + file.string() + "' 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
      text.append(buffer, n);
    pclose(pipe);
  }
  // unrtf puts a few lines of its own first; the sheet follows them unchanged.
  const std::vector<std::string> read = SqueezedLines(text);
  const std::vector<std::string> sheet = SqueezedLines(ReadFile(kFolder + "/sheet-ravenkin-seed1.txt"));
  ASSERT_GT(sheet.size(), 40u);
  ASSERT_GE(read.size(), sheet.size());
  // The squeezed expected sheet must match the last lines of the unrtf text.
  EXPECT_TRUE(std::equal(sheet.begin(), sheet.end(), read.end() - static_cast<long>(sheet.size()))) << text;
  // The only file in the folder: nothing temporary left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(CliRtfTest, MoreThanOneCharacterIsRefused) {
  const fs::path file = dir_ / "two.rtf";
  // Exit status 2 marks refused arguments; the message names the option and no file is created.
  EXPECT_EQ(Cli("--race Ravenkin --count 2 --rtf '" + file.string() + "' " + kFolder), 2);
  EXPECT_NE(err_.find("--rtf"), std::string::npos) << err_;
  EXPECT_EQ(out_, "");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(CliRtfTest, AFileThatCannotBeWrittenIsReported) {
  const fs::path file = dir_ / "no-such-folder" / "sheet.rtf";
  // Exit status 1 marks a failed write; the missing parent folder is not created.
  EXPECT_EQ(Cli("--race Ravenkin --seed 1 --rtf '" + file.string() + "' " + kFolder), 1);
  EXPECT_NE(err_.find("cannot write"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}

}  // namespace
}  // namespace korvath
