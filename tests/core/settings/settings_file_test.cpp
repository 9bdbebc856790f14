#include "core/settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/loader.h"

#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

using test_support::ReadFile;

fs::path FixtureIni(const std::string& name) {
  return fs::path(KORVATH_FIXTURES_DIR) / name / "korvath.ini";
}

class SettingsFileTest : public ::testing::Test {
 protected:
  test_support::ScratchFolder scratch_{"settings"};
  const fs::path dir_ = scratch_.path();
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

// A value not taken as written is named with its line, and keeps its rule:
// one that reads as 0 though it is no 0 sets 0; one out of range, or a truth
// that is none, is ignored.
TEST(SettingsFile, ValuesNotTakenAsWrittenAreNamed) {
  struct Case {
    const char* text;
    int line;             // 0: no warning
    const char* written;  // the line as the warning shows it
    const char* meaning;
    int minStat, maxReroll;
    bool enforce;
  };
  const Case cases[] = {
      {"MinStat=7\r\nMaxReroll=abc", 2, "MaxReroll=abc", "reads as 0", 7, 0, false},
      {"MinStat=5\r\n\r\nMinStat=1e400", 3, "MinStat=1e400", "is out of range and is ignored", 5, 0, false},
      {"MaxReroll=-1e400", 1, "MaxReroll=-1e400", "is out of range and is ignored", 0, 0, false},
      {"MinStat=3e9", 1, "MinStat=3e9", "is out of range and is ignored", 0, 0, false},
      {"MaxReroll=0abc", 1, "MaxReroll=0abc", "reads as 0", 0, 0, false},
      {"maxreroll=n/a", 1, "maxreroll=n/a", "reads as 0", 0, 0, false},
      {"EnforceMinStat=yes", 1, "EnforceMinStat=yes", "is neither True, False nor a number and is ignored", 0,
       0, false},
      {"[Options]\r\n{MinStat,2}\r\nabc\r\ndef\r\n", 2, "{MinStat,2}", "reads as 0", 0, 0, false},
      {"MaxReroll=ab\x01\tc", 1, "MaxReroll=ab??c", "reads as 0", 0, 0, false},
      // Written as numbers, or not written at all: nothing to say.
      {"MaxReroll=0\r\nMinStat= 0.0 \r\nEnforceMinStat=False", 0, "", "", 0, 0, false},
      {"MaxReroll=\r\nMinStat=\r\nEnforceMinStat=", 0, "", "", 0, 0, false},
      {"MaxReroll=12abc\r\nMinStat=0.4\r\nEnforceMinStat=1", 0, "", "", 0, 12, true},
      {"Other=abc", 0, "", "", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Settings settings;
    std::vector<SettingsWarning> warnings;
    EXPECT_EQ(ApplySettingsText(settings, c.text, &warnings), std::nullopt);
    EXPECT_EQ(settings.MinStat, c.minStat);
    EXPECT_EQ(settings.MaxReroll, c.maxReroll);
    EXPECT_EQ(settings.EnforceMinStat, c.enforce);
    if (c.line == 0) {
      EXPECT_TRUE(warnings.empty()) << warnings.front().written;
    } else {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(warnings[0].line, c.line);
      EXPECT_EQ(warnings[0].written, c.written);
      EXPECT_EQ(warnings[0].meaning, c.meaning);
    }
  }
}

TEST(SettingsFile, ParseSettingsLine) {
  struct Case {
    const char* line;
    const char* key;
    const char* value;
    int32_t blockLines;
  };
  const Case cases[] = {
      {"{Notes,2}", "Notes", "", 2},
      {"a=b=c", "a", "b=c", 0},
      {"{Notes 2}", "", "", 0},
      {"{Notes,2", "", "", 0},
      {"plain", "", "", 0},
      // A count below 1 takes no line and gives an empty value.
      {"{MinStat,0}", "MinStat", "", 0},
      {"{,3}", "", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SettingsLine parsed = ParseSettingsLine(c.line);
    EXPECT_EQ(parsed.key, c.key);
    EXPECT_EQ(parsed.value, c.value);
    EXPECT_EQ(parsed.blockLines, c.blockLines);
  }
}

TEST(SettingsFile, LinesEndAtCarriageReturnsAndBlocksTakeWholeLines) {
  struct Case {
    const char* text;
    int minStat;
    int maxReroll;
  };
  const Case cases[] = {
      // CR LF, CR and an empty line between; a lone LF stays inside a line.
      {"MinStat=1\r\n\rMaxReroll=2\r\r\n", 1, 2},
      {"{MinStat,2}\rx\n9\r\r\nMaxReroll=3", 0, 3},
      // The block's two lines are "5" and the empty line after it.
      {"{MinStat,2}\r\n5\r\n\r\nMaxReroll=4\r\n", 5, 4},
      // A block's lines are taken even when they look like comments or keys.
      {"{Notes,2}\r;x\rMaxReroll=6\rMinStat=7", 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Settings settings;
    EXPECT_FALSE(ApplySettingsText(settings, c.text));
    EXPECT_EQ(settings.MinStat, c.minStat);
    EXPECT_EQ(settings.MaxReroll, c.maxReroll);
  }
}

// Large settings files, read from disk line by line and from memory: read
// right, or refused (the settings keep their values) when a line or a block
// value passes the line limit.
TEST_F(SettingsFileTest, LargeFilesAndLongLines) {
  const std::string limit(kMaxDataLineLength, 'x');
  std::string manyLines;
  for (int i = 0; i < 100; ++i)
    manyLines += std::string(1000, 'n') + "\r\n";
  struct Case {
    const char* name;
    std::string text;
    int maxReroll;            // after reading; 7 (as before) when refused
    const char* reason = "";  // part of the reason, when refused
  };
  const Case cases[] = {
      {"carriage returns", std::string(3'000'000, '\r') + "MaxReroll=5", 5},
      {"CR LF line ends",
       [] {
         std::string text;
         for (int i = 0; i < 1'000'000; ++i)
           text += "\r\n";
         return text + "MaxReroll=4\r\n";
       }(),
       4},
      {"a line of the limit", "MaxReroll=1\r" + limit + "\rMinStat=2", 1},
      {"one line without line end", std::string(3'000'000, 'x'), 7,
       "line 1: a settings line, but it is longer than 65536 characters"},
      {"a line past the limit", "MaxReroll=3\r" + limit + "x\rMinStat=2", 7, "line 2: a settings line, but"},
      {"bare line feeds",
       [] {
         std::string text;
         for (int i = 0; i < 10'000; ++i)
           text += "MaxReroll=1\n";
         return text;
       }(),
       7, "bare line feeds"},
      {"a block within the limit", "{Notes,60}\r\n" + manyLines + "MaxReroll=2", 2},
      {"a block past the limit", "MaxReroll=2\r\n{Notes,100}\r\n" + manyLines, 7,
       "line 2: a block value of at most 65536 characters"},
      {"a block past the end", "MaxReroll=2\r\n{Notes,100000}\r\n" + manyLines.substr(0, 10000), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir_ / "korvath.ini", std::ios::binary) << c.text;
    Settings fromFile;
    fromFile.MaxReroll = 7;
    SettingsFileRead read = ReadExistingSettings(fromFile, dir_ / "korvath.ini");
    Settings fromText;
    fromText.MaxReroll = 7;
    std::optional<std::string> fault = ApplySettingsText(fromText, c.text);
    EXPECT_EQ(fromFile.MaxReroll, c.maxReroll);
    EXPECT_EQ(fromText.MaxReroll, c.maxReroll);
    if (*c.reason == '\0') {
      EXPECT_EQ(read.status, SettingsFileRead::Status::kRead) << read.reason;
      EXPECT_FALSE(fault) << *fault;
    } else {
      EXPECT_EQ(read.status, SettingsFileRead::Status::kUnreadable);
      EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
      ASSERT_TRUE(fault);
      EXPECT_EQ(*fault, read.reason);
      EXPECT_EQ(fromFile.MinStat, 0);  // nothing is applied, not even what came before
    }
  }
}

TEST_F(SettingsFileTest, FileThatIsThereButCannotBeRead) {
  Settings settings;
  settings.MaxReroll = 7;
  EXPECT_EQ(ReadExistingSettings(settings, dir_ / "korvath.ini").status, SettingsFileRead::Status::kNoFile);

  fs::create_directory(dir_ / "korvath.ini");
  SettingsFileRead read = ReadExistingSettings(settings, dir_ / "korvath.ini");
  EXPECT_EQ(read.status, SettingsFileRead::Status::kUnreadable);
  EXPECT_EQ(read.reason, "it is a folder");
  EXPECT_EQ(settings.MaxReroll, 7);
  fs::remove(dir_ / "korvath.ini");

  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  std::ofstream(dir_ / "korvath.ini", std::ios::binary) << "MaxReroll=3\r\n";
  fs::permissions(dir_ / "korvath.ini", fs::perms::none);
  read = ReadExistingSettings(settings, dir_ / "korvath.ini");
  EXPECT_EQ(read.status, SettingsFileRead::Status::kUnreadable);
  EXPECT_EQ(read.reason, "Permission denied");
  EXPECT_EQ(settings.MaxReroll, 7);
}

}  // namespace
}  // namespace korvath
