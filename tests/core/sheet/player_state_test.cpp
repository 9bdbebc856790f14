// The player's state beyond the data folder: the recent character files and
// the recovery copy of a character with changes not yet saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/common/random.h"
#include "core/data/loader.h"
#include "core/sheet/recent_files.h"
#include "core/sheet/recovery_copy.h"
#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::ScratchFolder;
using Files = std::vector<std::string>;

// Binary mode keeps CR and NUL bytes as given, and the temporary stream closes before the next
// statement.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The first argument plays the part of XDG_STATE_HOME and the second HOME.
TEST(PlayerStateFolder, FollowsXdgStateHomeThenHome) {
  EXPECT_EQ(PlayerStateFolder("/s", "/home/a"), fs::path("/s/korvath"));
  EXPECT_EQ(PlayerStateFolder("", "/home/a"), fs::path("/home/a/.local/state/korvath"));
  // A relative XDG_STATE_HOME is not to be used, by the XDG base directory rules.
  EXPECT_EQ(PlayerStateFolder("state", "/home/a"), fs::path("/home/a/.local/state/korvath"));
  // A relative home gives an empty path, meaning there is no state folder.
  EXPECT_EQ(PlayerStateFolder("", "relative"), fs::path());
}

// ---- Recent files ------------------------------------------------------------------

TEST(RecentFilesList, ReadsOnePathALineAndPassesOverWhatIsNoPath) {
  // Blank lines and relative paths are passed over, and a repeated path is kept only the first
  // time.
  const struct {
    const char* what;
    const char* text;
    Files files;
  } cases[] = {
      {"empty", "", {}},
      {"two", "/a/x.korvath\n/b/y.korvath\n", {"/a/x.korvath", "/b/y.korvath"}},
      {"no last line end", "/a/x.korvath\n/b/y.korvath", {"/a/x.korvath", "/b/y.korvath"}},
      {"blank, relative, repeated", "\n\nrel.korvath\n/a/x.korvath\n/a/x.korvath\n", {"/a/x.korvath"}},
      {"blanks are part of a name", "/a/x y.korvath \n", {"/a/x y.korvath "}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadRecentFiles(c.text), c.files) << c.what;

  // Ten lines, /f0 to /f9, are written with the newest first.
  std::string ten;
  for (int i = 0; i < 10; ++i)
    ten += "/f" + std::to_string(i) + "\n";
  // Only the first kRecentFileCount lines are kept, so with eight kept the last one is /f7.
  EXPECT_EQ(ReadRecentFiles(ten).size(), kRecentFileCount);
  EXPECT_EQ(ReadRecentFiles(ten).back(), "/f7");
}

TEST(RecentFilesList, NewestComesFirstAndTheEighthIsTheLast) {
  // Each added path goes to the front, and past eight entries the oldest ones, /f1 and /f0, drop
  // out.
  Files files;
  for (int i = 0; i < 10; ++i)
    files = WithRecentFile(files, "/f" + std::to_string(i));
  EXPECT_EQ(files, (Files{"/f9", "/f8", "/f7", "/f6", "/f5", "/f4", "/f3", "/f2"}));
  files = WithRecentFile(files, "/f5");  // moves up, nothing drops out
  EXPECT_EQ(files, (Files{"/f5", "/f9", "/f8", "/f7", "/f6", "/f4", "/f3", "/f2"}));
  // A name a line cannot hold leaves the list as it was.
  EXPECT_EQ(WithRecentFile(files, "/a\nb"), files);
  EXPECT_EQ(WithRecentFile(files, "relative"), files);
  // Writing the list as text and reading it back gives the same list.
  EXPECT_EQ(ReadRecentFiles(RecentFilesText(files)), files);
}

// Whatever the list file holds, reading it gives at most eight absolute paths,
// each without a line end, and adding one puts it first.
TEST(RecentFilesList, AnyTextReadsAsAListOfPaths) {
  // A fixed seed makes the 2000 random texts the same on every run.
  Random random(7);
  // Passing the count of 10 keeps the embedded NUL in the alphabet instead of ending the string
  // there.
  const std::string alphabet("/ab\r\n\n\0x.", 10);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // Next() scaled by 60 sets each text's length.
    const auto length = static_cast<size_t>(random.Next() * 60);
    for (size_t i = 0; i < length; ++i)
      text += alphabet[static_cast<size_t>(random.Next() * static_cast<double>(alphabet.size()))];
    const Files files = ReadRecentFiles(text);
    ASSERT_LE(files.size(), kRecentFileCount) << text;
    for (const std::string& file : files) {
      ASSERT_EQ(file.front(), '/') << text;
      ASSERT_EQ(file.find('\n'), std::string::npos) << text;
    }
    // Whatever was read must survive a write and a read unchanged.
    EXPECT_EQ(ReadRecentFiles(RecentFilesText(files)), files) << text;
    const Files added = WithRecentFile(files, "/new.korvath");
    EXPECT_EQ(added.front(), "/new.korvath");
    EXPECT_LE(added.size(), kRecentFileCount);
  }
}

// The list file sits two folders deep in folders that do not exist yet.
TEST(RecentFiles, AddsToTheFileAndMakesItsFolder) {
  ScratchFolder scratch("recent");
  const RecentFiles recent(scratch / "state" / "korvath" / "recent");
  // A missing list file reads as an empty list.
  EXPECT_EQ(recent.Load(), Files{});  // no file yet
  ASSERT_EQ(recent.Add("/a/x.korvath"), std::nullopt);
  ASSERT_EQ(recent.Add("/b/y.korvath"), std::nullopt);
  EXPECT_EQ(ReadFile(recent.ListFile()), "/b/y.korvath\n/a/x.korvath\n");
  struct stat info {};
  ASSERT_EQ(::stat(recent.ListFile().parent_path().c_str(), &info), 0);
  // Add creates the missing folders, and the folder that holds the list is readable only by its
  // owner.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Written over by hand: the next change reads the file anew.
  WriteText(recent.ListFile(), "/c/z.korvath\n");
  // Add reads the file again before writing, so the hand-written /c/z.korvath stays, behind the
  // new entry.
  ASSERT_EQ(recent.Add("/a/x.korvath"), std::nullopt);
  EXPECT_EQ(recent.Load(), (Files{"/a/x.korvath", "/c/z.korvath"}));
}

TEST(RecentFiles, AListThatCannotBeReadIsEmptyAndNeverWaits) {
  ScratchFolder scratch("recent");
  const fs::path list = scratch / "recent";
  ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
  // Loading a FIFO must not block waiting for a writer; it returns an empty list.
  EXPECT_EQ(RecentFiles(list).Load(), Files{});  // a FIFO: refused at once
  fs::remove(list);
  fs::create_directory(list);
  EXPECT_EQ(RecentFiles(list).Load(), Files{});
  // Add gives an error message in place of nullopt when the list path is a folder.
  EXPECT_NE(RecentFiles(list).Add("/a.korvath"), std::nullopt);  // a folder is not replaced
}

// Files that have gone leave the list, and the list file; a file still
// there, or one that cannot be looked at, stays.
TEST(RecentFiles, FilesThatHaveGoneAreDropped) {
  // Entries are added oldest to newest (gone, dangling, here), so the list reads newest first.
  ScratchFolder scratch("recent");
  const RecentFiles recent(scratch / "recent");
  const std::string here = (scratch / "here.korvath").string();
  const std::string gone = (scratch / "gone.korvath").string();
  const std::string dangling = (scratch / "dangling.korvath").string();
  WriteText(here, "{}");
  // A symlink pointing at nothing counts as gone.
  fs::create_symlink(scratch / "nowhere", dangling);
  for (const std::string& file : {gone, dangling, here})
    ASSERT_EQ(recent.Add(file), std::nullopt);

  const RecentFiles::Sorted sorted = recent.LoadPresent();
  EXPECT_EQ(sorted.present, Files{here});
  // The gone entries keep their list order, newest first.
  EXPECT_EQ(sorted.gone, (Files{dangling, gone}));
  // LoadPresent also rewrites the list file without the gone entries.
  EXPECT_EQ(recent.Load(), Files{here});
}

// ---- Recovery copies -----------------------------------------------------------------

class RecoveryCopyTest : public ::testing::Test {
 protected:
  // session_ is built over data_ before this body fills data_, so loading the data has to come
  // before Start and NewCharacter.
  RecoveryCopyTest() {
    LoadGameData(data_, KORVATH_GAMEDATA_DIR);
    settings_.MaxReroll = 3;
    session_.Start();
    session_.NewCharacter(0);
    session_.SetTypedField(1, "Mara");
    session_.ChooseAlignment(1);
  }

  GameData data_;
  Settings settings_;
  Random random_{5};
  SheetSession session_{data_, settings_, random_};
  ScratchFolder scratch_{"recovery"};
};

TEST_F(RecoveryCopyTest, GivesBackTheCharacterAndItsFile) {
  // Both a file name and no file name (empty) must come back as saved.
  for (const std::string file : {"/home/a/mara.korvath", ""}) {
    const fs::path copy = scratch_ / "recovery-0.korvath";
    WriteText(copy, RecoveryCopyText(session_.State(), data_, file));
    const RecoveredCharacter recovered = ReadRecoveryCopy(copy.string(), data_);
    ASSERT_TRUE(recovered.opened) << recovered.opened.error;
    EXPECT_EQ(*recovered.opened.state, session_.State());
    EXPECT_EQ(recovered.characterFile, file);
  }
  // A name the line cannot hold is kept as none: the character is what counts.
  const fs::path copy = scratch_ / "recovery-1.korvath";
  // A name holding a line end cannot be stored on the copy's line, so it is read back as empty
  // while the character still opens.
  WriteText(copy, RecoveryCopyText(session_.State(), data_, "/a\nb.korvath"));
  const RecoveredCharacter recovered = ReadRecoveryCopy(copy.string(), data_);
  ASSERT_TRUE(recovered.opened);
  EXPECT_EQ(recovered.characterFile, "");
}

TEST_F(RecoveryCopyTest, WhatIsNoRecoveryCopyIsRefusedWithTheReason) {
  // A full copy, cut in half by one of the cases below.
  const std::string whole = RecoveryCopyText(session_.State(), data_, "/a.korvath");
  const struct {
    const char* what;
    std::string text;
    OpenProblem problem;
  } cases[] = {
      {"empty", "", OpenProblem::kNotACharacter},
      {"a character file", CharacterDocument(session_.State(), data_), OpenProblem::kNotACharacter},
      {"the marker alone", std::string(kRecoveryCopyMarker) + "\n", OpenProblem::kNotACharacter},
      {"cut short", whole.substr(0, whole.size() / 2), OpenProblem::kNotACharacter},
  };
  for (const auto& c : cases) {
    const fs::path copy = scratch_ / "recovery-0.korvath";
    WriteText(copy, c.text);
    const RecoveredCharacter recovered = ReadRecoveryCopy(copy.string(), data_);
    EXPECT_FALSE(recovered.opened) << c.what;
    EXPECT_EQ(recovered.opened.problem, c.problem) << c.what;
    EXPECT_FALSE(recovered.opened.reason.empty()) << c.what;
  }
  // A copy that does not exist is kUnreadable.
  EXPECT_EQ(ReadRecoveryCopy((scratch_ / "none").string(), data_).opened.problem, OpenProblem::kUnreadable);
}

}  // namespace
}  // namespace korvath
