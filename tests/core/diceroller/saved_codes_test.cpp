#include "core/diceroller/saved_codes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/common/files.h"
#include "core/common/text.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

using test_support::ScratchFolder;

// name:code:line, for comparing lists.
std::vector<std::string> Listed(const SavedCodes& codes) {
  std::vector<std::string> said;
  for (const SavedCode& saved : codes.codes)
    said.push_back(saved.name + ":" + saved.code + ":" + std::to_string(saved.line));
  return said;
}
std::vector<std::string> Skipped(const SavedCodes& codes) {
  std::vector<std::string> said;
  for (const SkippedCodeLine& skipped : codes.skipped)
    said.push_back(std::to_string(skipped.line) + " " + skipped.reason);
  return said;
}

// The lines of a text whose lines end in LF, CR LF or CR.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(std::exchange(line, {}));
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(SavedCodes, ReadsEachLineOfTheFile) {
  struct Case {
    const char* bytes;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"", {}},
      {"Fireball: 8d6", {"Fireball:8d6:1"}},
      {"Fireball: 8d6\nSword:1d8+2\n", {"Fireball:8d6:1", "Sword:1d8+2:2"}},
      // Line ends of every kind, blanks and tabs around both parts.
      {"a: d4\r\nb: d6\rc: d8\n", {"a:d4:1", "b:d6:2", "c:d8:3"}},
      {" \tGreat Axe \t:\t 3d6+1 ", {"Great Axe:3d6+1:1"}},
      // Comments and blank lines count as lines but list nothing.
      {"# mine\n\n   \n  # indented\nx: 2", {"x:2:5"}},
      // The first ':' splits; a byte order mark is no part of the name.
      {"\xEF\xBB\xBFRatio: 3d6:2", {"Ratio:3d6:2:1"}},
      // A later name in another letter case is the same name.
      {"Dart: d4\nDART: d6\n", {"Dart:d4:1"}},
      // Windows-1252 written by an old editor reads as its letters.
      {"Gr\xF6\xDF"
       "e: d6",
       {"Gr\xC3\xB6\xC3\x9F"
        "e:d6:1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Listed(ReadSavedCodesText(c.bytes)), c.listed) << c.bytes;
}

// The fixture holds one fault of each common kind among good lines.
TEST(SavedCodes, BadLinesAreReportedWithTheirNumberAndSkipped) {
  const SavedCodesFile file =
      ReadSavedCodesFile(std::string(KORVATH_FIXTURES_DIR) + "/dice-codes-bad-lines/dice-codes.txt");
  ASSERT_FALSE(file.error) << *file.error;
  EXPECT_EQ(Listed(file.codes),
            (std::vector<std::string>{"Fireball:8d6:2", "Healing:2d4+2:5", "Initiative:d20+3:9"}));
  EXPECT_EQ(Skipped(file.codes),
            (std::vector<std::string>{"4 no ':' between a name and a code", "6 no name before the ':'",
                                      "7 no code after the ':'", "8 the name is given on line 2 already"}));
  EXPECT_EQ(file.codes.skippedCount, 4U);
  EXPECT_EQ(file.codes.skipped[0].written, "Sword 1d8+2");
}

TEST(SavedCodes, NamesAndCodesThatCannotBeSaved) {
  EXPECT_EQ(SavedCodeNameProblem("Fireball"), std::nullopt);
  EXPECT_EQ(SavedCodeNameProblem("Feuerball \xC3\xBC"), std::nullopt);
  EXPECT_EQ(SavedCodeNameProblem(std::string(60, 'n')), std::nullopt);
  struct Case {
    std::string name;
    const char* problem;
  };
  for (const Case& c : {Case{"", "no name before the ':'"},
                        Case{std::string(61, 'n'), "a name longer than 60"}, Case{"a:b", "a ':' in the name"},
                        Case{"#1", "a '#' at the start"}, Case{"tab\there", "a control character"}}) {
    const std::optional<std::string> problem = SavedCodeNameProblem(c.name);
    ASSERT_TRUE(problem) << c.name;
    EXPECT_THAT(*problem, testing::HasSubstr(c.problem));
  }
  EXPECT_EQ(SavedCodeProblem(std::string(250, 'd')), std::nullopt);
  EXPECT_THAT(SavedCodeProblem(std::string(251, 'd')).value_or(""), testing::HasSubstr("longer than 250"));
  EXPECT_THAT(SavedCodeProblem("").value_or(""), testing::HasSubstr("no code"));
  EXPECT_THAT(SavedCodeProblem("3d6\x01").value_or(""), testing::HasSubstr("control character"));
}

TEST(SavedCodes, CodesPastTheMostAreReported) {
  std::string bytes;
  for (size_t i = 1; i <= kMaxSavedCodes + 2; ++i)
    bytes += "c" + std::to_string(i) + ": d" + std::to_string(i) + "\n";
  const SavedCodes codes = ReadSavedCodesText(bytes);
  EXPECT_EQ(codes.codes.size(), kMaxSavedCodes);
  // A full list takes no new name, so that no code is saved out of reach;
  // a name it has still takes a new code.
  ScratchFolder folder;
  const std::string path = (folder / "dice-codes.txt").string();
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_THAT(SaveCodeToFile(path, "new", "d6").value_or(""),
              testing::HasSubstr("holds 100 saved codes already"));
  EXPECT_EQ(SaveCodeToFile(path, "C100", "d6"), std::nullopt);
  EXPECT_EQ(ReadSavedCodesFile(path).codes.Find("c100")->code, "d6");
  EXPECT_EQ(Skipped(codes),
            (std::vector<std::string>{"101 more than 100 saved codes", "102 more than 100 saved codes"}));
}

TEST(SavedCodes, SavingReplacesTheLineOfTheNameOrAddsOne) {
  struct Case {
    const char* before;
    const char* name;
    const char* after;
  };
  const Case cases[] = {
      {"", "Fireball", "Fireball: 9d6\n"},
      {"a: 1\n", "Fireball", "a: 1\nFireball: 9d6\n"},
      {"a: 1", "Fireball", "a: 1\nFireball: 9d6\n"},
      {"a: 1\r\nb: 2\r\n", "Fireball", "a: 1\r\nb: 2\r\nFireball: 9d6\r\n"},
      // The line of the name, whatever its letter case, keeps its place and
      // its line end; comments and bad lines around it stay.
      {"# x\r\n  fireBALL :  8d6 \r\nbad\r\n", "Fireball", "# x\r\nFireball: 9d6\r\nbad\r\n"},
      {"\xEF\xBB\xBF"
       "Fireball: 8d6",
       "Fireball",
       "\xEF\xBB\xBF"
       "Fireball: 9d6"},
      // A later line with the same name was never read: the first is replaced.
      {"Fireball: 8d6\nFireball: 7d6\n", "Fireball", "Fireball: 9d6\nFireball: 7d6\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithSavedCode(c.before, c.name, "9d6"), c.after) << c.before;
}

// A file of random lines, good, bad and comments, with random line ends: every
// good line is listed with its number, every bad one reported with its number,
// and saving a code changes no other line.
TEST(SavedCodes, RandomFilesKeepEveryLineTheyDoNotChange) {
  std::mt19937 random(7);
  const std::vector<std::string> pieces = {"Fireball", "axe", "",  " ",    ":",  "#",   "3d6",
                                           "d20+1",    "\t",  "x", "\xE9", "::", "a:b", "\x01"};
  const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
  for (int round = 0; round < 500; ++round) {
    std::vector<std::string> lines;
    std::string bytes;
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      std::string line;
      for (unsigned k = random() % 5; k > 0; --k)
        line += pieces[random() % pieces.size()];
      lines.push_back(line);
    }
    bool lastEnded = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      bytes += lines[i];
      std::string end = ends[random() % ends.size()];
      // A CR before an empty line would make one line end with its LF.
      if (end == "\r" && i + 1 < lines.size() && lines[i + 1].empty()) end = "\n";
      lastEnded = i + 1 < lines.size() || random() % 2 == 0;
      if (lastEnded) bytes += end;
    }
    // A last line without an end and without text is no line.
    if (!lines.empty() && lines.back().empty() && !lastEnded) lines.pop_back();
    const SavedCodes codes = ReadSavedCodesText(bytes);
    // Each line is listed, skipped or a comment, once, in order.
    size_t listed = 0, skipped = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const size_t number = i + 1;
      const bool isListed = listed < codes.codes.size() && codes.codes[listed].line == number;
      const bool isSkipped = skipped < codes.skipped.size() && codes.skipped[skipped].line == number;
      ASSERT_FALSE(isListed && isSkipped) << bytes;
      if (isListed) ++listed;
      if (isSkipped) ++skipped;
      const bool comment = lines[i].find_first_not_of(" \t") == std::string::npos ||
                           lines[i][lines[i].find_first_not_of(" \t")] == '#';
      ASSERT_EQ(isListed || isSkipped, !comment)
          << "line " << number << " of " << testing::PrintToString(bytes);
    }
    EXPECT_EQ(listed, codes.codes.size());
    EXPECT_EQ(skipped, codes.skippedCount);

    const std::string after = WithSavedCode(bytes, "Fireball", "8d6");
    const SavedCodes saved = ReadSavedCodesText(after);
    ASSERT_NE(saved.Find("Fireball"), nullptr) << testing::PrintToString(after);
    EXPECT_EQ(saved.Find("Fireball")->code, "8d6");
    // Every other line stays, byte for byte.
    if (codes.Find("Fireball") == nullptr) {
      ASSERT_TRUE(after.starts_with(bytes)) << testing::PrintToString(after);
    } else {
      // The same lines but the one of the name.
      const std::vector<std::string> linesAfter = Lines(after);
      ASSERT_EQ(linesAfter.size(), lines.size()) << testing::PrintToString(after);
      for (size_t i = 0; i < lines.size(); ++i)
        if (i + 1 != codes.Find("Fireball")->line) {
          EXPECT_EQ(linesAfter[i], lines[i]);
        }
      EXPECT_EQ(saved.codes.size(), codes.codes.size());
      EXPECT_EQ(saved.skippedCount, codes.skippedCount);
    }
    for (const SavedCode& code : codes.codes)
      if (!EqualsIgnoreCase(code.name, "Fireball")) {
        ASSERT_NE(saved.Find(code.name), nullptr);
        EXPECT_EQ(saved.Find(code.name)->code, code.code);
      }
  }
}

class SavedCodesFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return (folder_ / "dice-codes.txt").string(); }
  void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
  std::string Read() const {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
  }
  ScratchFolder folder_;
};

TEST_F(SavedCodesFileTest, AFileThatIsNotThereIsAnEmptyList) {
  const SavedCodesFile file = ReadSavedCodesFile(Path());
  EXPECT_EQ(file.error, std::nullopt);
  EXPECT_TRUE(file.codes.codes.empty());
  // Saving makes it.
  EXPECT_EQ(SaveCodeToFile(Path(), "Fireball", "8d6"), std::nullopt);
  EXPECT_EQ(Read(), "Fireball: 8d6\n");
  EXPECT_EQ(SaveCodeToFile(Path(), "Sword", "1d8+2"), std::nullopt);
  EXPECT_EQ(SaveCodeToFile(Path(), "fireball", "9d6"), std::nullopt);
  EXPECT_EQ(Read(), "fireball: 9d6\nSword: 1d8+2\n");
}

// What cannot be read is reported and never written over: a save leaves it.
TEST_F(SavedCodesFileTest, AFileThatCannotBeReadIsLeftAlone) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* error;
  };
  const Case cases[] = {
      {"folder", [this] { std::filesystem::create_directory(Path()); }, "is a folder, not a file"},
      {"fifo", [this] { ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0); }, "is a FIFO, not a file"},
      {"too large", [this] { Write(std::string(kMaxSavedCodesFileBytes + 1, 'x')); },
       "the file is larger than 1 MiB"},
      {"link to nothing", [this] { std::filesystem::create_symlink(folder_ / "gone.txt", Path()); },
       "which leads nowhere"},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    std::filesystem::remove(Path(), ignored);
    c.make();
    const NameKind kind = LookAtName(Path()).kind;
    const SavedCodesFile file = ReadSavedCodesFile(Path());
    ASSERT_TRUE(file.error) << c.what;
    EXPECT_THAT(*file.error, testing::HasSubstr(c.error)) << c.what;
    EXPECT_THAT(*file.error, testing::HasSubstr(Path())) << c.what;
    EXPECT_EQ(SaveCodeToFile(Path(), "Fireball", "8d6"), file.error) << c.what;
    EXPECT_EQ(LookAtName(Path()).kind, kind) << c.what;
  }
  std::filesystem::remove(Path());
  Write(std::string(kMaxSavedCodesFileBytes + 1, 'x'));
  ASSERT_TRUE(SaveCodeToFile(Path(), "Fireball", "8d6"));
  EXPECT_EQ(Read().size(), kMaxSavedCodesFileBytes + 1);
}

TEST_F(SavedCodesFileTest, AFailedWriteSaysWhy) {
  const std::string path = (folder_ / "gone" / "dice-codes.txt").string();
  const std::optional<std::string> error = SaveCodeToFile(path, "Sword", "1d8");
  ASSERT_TRUE(error);
  EXPECT_THAT(*error, testing::HasSubstr(path));
  EXPECT_THAT(*error, testing::HasSubstr("No such file or directory"));
}

}  // namespace
}  // namespace korvath
