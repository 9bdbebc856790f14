#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "program_run.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

using test_support::ReadFile;

fs::path FixtureIni(const std::string& name) {
  return fs::path(KORVATH_FIXTURES_DIR) / name / "korvath.ini";
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("korvath-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SettingsFileTest, MissingFileIsCreatedWithTheDefaultText) {
  fs::path ini = dir_ / "korvath.ini";
  Settings settings;
  ReadSettings(settings, ini);
  EXPECT_FALSE(settings.EnforceMinStat);
  EXPECT_EQ(settings.MinStat, 0);
  EXPECT_EQ(settings.MaxReroll, 0);
  EXPECT_EQ(ReadFile(ini), ReadFile(FixtureIni("settings-default")));
  EXPECT_EQ(DefaultSettingsText(), ReadFile(FixtureIni("settings-default")));

  // An existing file is read, never rewritten.
  std::ofstream(ini, std::ios::binary) << "MaxReroll=3\r\n";
  ReadSettings(settings, ini);
  EXPECT_EQ(settings.MaxReroll, 3);
  EXPECT_EQ(ReadFile(ini), "MaxReroll=3\r\n");
}

TEST_F(SettingsFileTest, DefaultTextLayout) {
  std::string text = DefaultSettingsText();
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  ASSERT_EQ(lines.size(), 19u);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(lines[i].size(), 38u) << i;
  EXPECT_EQ(lines[3], ";          Tamsin Vell, 1999          ");
  EXPECT_EQ(text.find('\n', 0), text.find("\r\n") + 1);  // no lone line feed
}

TEST_F(SettingsFileTest, ReadingWithoutCreating) {
  Settings settings;
  settings.MaxReroll = 7;
  EXPECT_FALSE(ReadExistingSettings(settings, dir_ / "korvath.ini"));
  EXPECT_FALSE(fs::exists(dir_ / "korvath.ini"));
  EXPECT_EQ(settings.MaxReroll, 7);
}

// The default file is created only where nothing has the name: whatever is
// there stays as it was and the settings keep their initial values.
TEST_F(SettingsFileTest, DefaultFileNeverReplacesAnything) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& ini)> setUp;
  };
  const Case cases[] = {
      {"a link that leads nowhere", [](const fs::path& ini) { fs::create_symlink("elsewhere.ini", ini); }},
      {"a FIFO", [](const fs::path& ini) { ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& ini) { fs::create_directory(ini); }},
  };
  // Opening the FIFO would wait for a writer: the alarm ends the test instead.
  ::alarm(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / "case";
    fs::create_directory(folder);
    const fs::path ini = folder / "korvath.ini";
    c.setUp(ini);
    const fs::file_type type = fs::symlink_status(ini).type();

    EXPECT_EQ(WriteDefaultSettings(ini), "cannot write " + ini.string() + ": File exists");
    Settings settings;
    settings.MaxReroll = 7;
    ReadSettings(settings, ini);
    EXPECT_EQ(settings.MaxReroll, 7);
    EXPECT_EQ(fs::symlink_status(ini).type(), type);
    EXPECT_FALSE(fs::exists(folder / "elsewhere.ini"));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
  }
  ::alarm(0);
}

TEST_F(SettingsFileTest, NewDefaultFileHasTheUsualMode) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const fs::path ini = dir_ / "korvath.ini";
  ASSERT_EQ(WriteDefaultSettings(ini), std::nullopt);
  struct stat info {};
  ASSERT_EQ(::stat(ini.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, FolderThatCannotTakeTheFileLeavesTheSettings) {
  Settings settings;
  ReadSettings(settings, dir_ / "no-such-folder" / "korvath.ini");
  EXPECT_EQ(settings.MaxReroll, 0);
}

TEST(SettingsFile, Fixtures) {
  struct Case {
    const char* fixture;
    bool enforce;
    int minStat;
    int maxReroll;
  };
  const Case cases[] = {
      // A section line, keys in any letter case, 2.5 rounded half to even.
      {"settings-cases", false, 2, 3},
      // A key given twice takes its last value.
      {"settings-later-key", false, 0, 4},
      // A block takes the next count lines as its value: the "MaxReroll=9"
      // inside it has no effect, and a block can itself set a key.
      {"settings-block", false, 7, 1},
      // Unreadable values leave the setting as it was; a key with a space
      // before "=" matches nothing; broken blocks are ignored.
      {"settings-unreadable", true, 7, 5},
      // A block running past the end of the file is ignored.
      {"settings-block-past-end", false, 0, 2},
      {"settings-default", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Settings settings;
    EXPECT_TRUE(ReadExistingSettings(settings, FixtureIni(c.fixture)));
    EXPECT_EQ(settings.EnforceMinStat, c.enforce);
    EXPECT_EQ(settings.MinStat, c.minStat);
    EXPECT_EQ(settings.MaxReroll, c.maxReroll);
  }
}

TEST(SettingsFile, ValueReadings) {
  struct Case {
    const char* text;
    bool enforce;
    int minStat;
    int maxReroll;
  };
  const Case cases[] = {
      {"EnforceMinStat=TRUE\rMinStat=3.5\rMaxReroll=-2", true, 4, -2},
      {"enforceminstat=1\r\nminstat=12abc\r\nmaxreroll=abc", true, 12, 0},
      {"EnforceMinStat=0\rMinStat=  &H10", false, 16, 0},
      {"EnforceMinStat=-1", true, 0, 0},
      // Lines split at CR only: a lone LF stays in the value, and the leading
      // number skips it.
      {"MaxReroll=\n3\nMinStat=9", false, 0, 3},
      {"MinStat = 5\r[MaxReroll=4]\r;MaxReroll=4\r MaxReroll=4", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Settings settings;
    ApplySettingsText(settings, c.text);
    EXPECT_EQ(settings.EnforceMinStat, c.enforce);
    EXPECT_EQ(settings.MinStat, c.minStat);
    EXPECT_EQ(settings.MaxReroll, c.maxReroll);
  }
}

TEST(SettingsFile, ParseSettingsLine) {
  std::vector<std::string> lines = {"{Notes,2}", "one", "two=2", "three"};
  size_t next = 1;
  SettingsEntry entry = ParseSettingsLine(lines[0], lines, next);
  EXPECT_EQ(entry.key, "Notes");
  EXPECT_EQ(entry.value, "one\r\ntwo=2\r\n");
  EXPECT_EQ(next, 3u);

  next = 1;
  entry = ParseSettingsLine("a=b=c", lines, next);
  EXPECT_EQ(entry.key, "a");
  EXPECT_EQ(entry.value, "b=c");
  EXPECT_EQ(next, 1u);

  for (const char* broken : {"{Notes 2}", "{Notes,2", "plain"}) {
    next = 1;
    entry = ParseSettingsLine(broken, lines, next);
    EXPECT_EQ(entry.key, "") << broken;
    EXPECT_EQ(next, 1u) << broken;
  }
  next = 1;
  entry = ParseSettingsLine("{Notes,9}", lines, next);
  EXPECT_EQ(entry.key, "");
  EXPECT_EQ(next, lines.size());
}

TEST(SettingsFile, SplitsLinesAtCarriageReturns) {
  EXPECT_EQ(SplitSettingsLines("a\r\nb\rc\nd\r\r\n"), (std::vector<std::string>{"a", "b", "c\nd", ""}));
  EXPECT_EQ(SplitSettingsLines(""), std::vector<std::string>{});
  EXPECT_EQ(SplitSettingsLines("x\xe9"), std::vector<std::string>{"x\u00e9"});
}

}  // namespace
}  // namespace korvath
