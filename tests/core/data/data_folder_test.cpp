// The choice of the folder the program plays in, and the first start's copy
// of the installed game data into the player's folder.
#include "core/data/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"
#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;

// Makes the parent folders first, so a file can be written at any depth; binary mode keeps "\r\n"
// as written.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch root with an empty working folder, a home folder and an
// installation prefix whose program may have game data beside it.
class DataFolderTest : public ::testing::Test {
 protected:
  // The program sits in root/usr/bin, so installed data is looked for in
  // root/usr/share/korvath/gamedata and then in root/usr/bin/gamedata.
  void SetUp() override {
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "home");
    search_.workingFolder = root_ / "work";
    search_.home = (root_ / "home").string();
    search_.programPath = root_ / "usr" / "bin" / "korvath";
  }

  fs::path Installed() const { return root_ / "usr" / "share" / "korvath" / "gamedata"; }
  // With no XDG data home set, the player's folder falls under HOME, in .local/share/korvath.
  fs::path Player() const { return root_ / "home" / ".local" / "share" / "korvath"; }
  // A top-level file, an ini file and a nested subfolder, so a copy can be checked for every kind
  // of entry.
  void Install() const {
    Write(Installed() / "races.dat", "installed races");
    Write(Installed() / "korvath.ini", "[Options]\r\n");
    fs::create_directories(Installed() / "extra");
    Write(Installed() / "extra" / "notes.txt", "notes");
  }

  test_support::ScratchFolder scratch_{"data_folder"};
  const fs::path root_ = scratch_.path();
  DataFolderSearch search_;
};

// A working folder with its own races.dat is taken as it is: nothing is copied and no player's
// folder is made.
TEST_F(DataFolderTest, TheWorkingFolderWithRacesIsUsedAsItIs) {
  Install();
  Write(search_.workingFolder / "races.dat", "author's races");

  const DataFolderChoice choice = ChooseDataFolder(search_);

  EXPECT_EQ(choice.folder, search_.workingFolder);
  EXPECT_FALSE(choice.created);
  EXPECT_FALSE(fs::exists(Player()));
}

TEST_F(DataFolderTest, TheFirstStartCopiesTheInstalledDataAndLaterStartsKeepThePlayersEdits) {
  Install();
  // The installed races.dat is read-only, so the copy must be given owner write to be editable.
  fs::permissions(Installed() / "races.dat", fs::perms::owner_read | fs::perms::group_read);

  const DataFolderChoice first = ChooseDataFolder(search_);

  ASSERT_EQ(first.folder, Player()) << first.failure.text;
  EXPECT_TRUE(first.created);
  EXPECT_EQ(ReadFile(Player() / "races.dat"), "installed races");
  EXPECT_EQ(ReadFile(Player() / "korvath.ini"), "[Options]\r\n");
  EXPECT_EQ(ReadFile(Player() / "extra" / "notes.txt"), "notes");
  // The copy is the player's to edit, and nothing but it is left beside it.
  EXPECT_NE(fs::status(Player() / "races.dat").permissions() & fs::perms::owner_write, fs::perms::none);
  // The share folder must hold the player's folder alone, so no partial copy may remain after a
  // finished copy.
  int entries = 0;
  for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(Player().parent_path()))
    ++entries;
  EXPECT_EQ(entries, 1);

  // A later start copies nothing again: created is false, the edit stays, and the removed
  // korvath.ini is not brought back.
  Write(Player() / "races.dat", "edited races");
  fs::remove(Player() / "korvath.ini");
  const DataFolderChoice later = ChooseDataFolder(search_);

  EXPECT_EQ(later.folder, Player());
  EXPECT_FALSE(later.created);
  EXPECT_EQ(ReadFile(Player() / "races.dat"), "edited races");
  EXPECT_FALSE(fs::exists(Player() / "korvath.ini"));
}

TEST_F(DataFolderTest, APartialCopyIsNeverTakenForTheFolder) {
  Install();
  // A half-made copy folder holding races.dat is passed over, and the player's folder is copied
  // afresh from the installed data.
  Write(Player().parent_path() / ".korvath.partial-42" / "races.dat", "cut short");

  const DataFolderChoice choice = ChooseDataFolder(search_);

  ASSERT_EQ(choice.folder, Player());
  EXPECT_EQ(ReadFile(Player() / "races.dat"), "installed races");
}

TEST_F(DataFolderTest, PartialCopiesOlderThanAMinuteAreRemovedByTheNextCopy) {
  Install();
  const fs::path share = Player().parent_path();
  Write(share / ".korvath.partial-7" / "races.dat", "killed an hour ago");
  Write(share / ".korvath.partial-8" / "races.dat", "still being copied");
  Write(share / ".korvath.partial-old" / "races.dat", "not a name of ours");
  // Only partial-7 is both an hour old and a name the copy makes, so only it is removed. The fresh
  // partial-8 stays, and partial-old stays despite its age.
  for (const char* name : {".korvath.partial-7", ".korvath.partial-old"})
    fs::last_write_time(share / name, fs::file_time_type::clock::now() - std::chrono::hours(1));

  ASSERT_EQ(ChooseDataFolder(search_).folder, Player());

  EXPECT_FALSE(fs::exists(share / ".korvath.partial-7"));
  EXPECT_TRUE(fs::exists(share / ".korvath.partial-8" / "races.dat"));
  EXPECT_TRUE(fs::exists(share / ".korvath.partial-old" / "races.dat"));
}

TEST_F(DataFolderTest, APlayersFolderThatIsNoFolderIsToldAsSuch) {
  Install();
  struct Case {
    const char* what;
    // A plain function pointer, so each lambda captures nothing and gets its paths as arguments.
    void (*make)(const fs::path& player, const fs::path& root);
    const char* says;
  };
  for (const Case& c : {
           Case{"a file", [](const fs::path&p, const fs::path&) { Write(p, "not a folder"); },
                "(the player's folder)"},
           Case{"a dangling link",
                [](const fs::path&p, const fs::path&root) { fs::create_symlink(root / "gone", p); },
                "(the player's folder is a symbolic link that leads nowhere)"},
           Case{"a link to a file",
                [](const fs::path&p, const fs::path&root) {
                  Write(root / "file", "x");
                  fs::create_symlink(root / "file", p);
                },
                "(the player's folder)"},
           Case{"a link to itself",
                [](const fs::path&p, const fs::path&) { fs::create_symlink(p.filename(), p); },
                "(the player's folder is a symbolic link to itself)"},
           Case{"a loop of links",
                [](const fs::path&p, const fs::path&root) {
                  // Two links that point at each other form a loop; only the start of the message
                  // is checked, since it goes on.
                  fs::create_symlink(p, root / "other");
                  fs::create_symlink(root / "other", p);
                },
                "(the player's folder is in a loop of symbolic links"},
       }) {
    fs::create_directories(Player().parent_path());
    c.make(Player(), root_);

    const DataFolderChoice choice = ChooseDataFolder(search_);

    EXPECT_TRUE(choice.folder.empty()) << c.what;
    // rfind at position 0 returning 0 checks that the failure text starts with the expected words.
    EXPECT_EQ(choice.failure.text.rfind("Not a folder: " + Player().string() + " " + c.says, 0), 0u)
        << c.what << ": " << choice.failure.text;
    // Both paths are removed after each case, so the next case starts from an empty share folder.
    fs::remove(Player());
    fs::remove(root_ / "other");
  }
}

TEST_F(DataFolderTest, ACopyThatFailsLeavesNoPlayersFolder) {
  Install();
  // A dangling link among the installed files makes the copy fail partway. No player's folder and
  // no partial folder may be left, and once the link is gone the next call copies.
  fs::create_symlink(root_ / "nowhere", Installed() / "gone.dat");

  const DataFolderChoice choice = ChooseDataFolder(search_);

  EXPECT_TRUE(choice.folder.empty());
  EXPECT_EQ(choice.failure.title, "Missing Data File");
  EXPECT_EQ(choice.failure.text.rfind("Cannot make the player's folder " + Player().string(), 0), 0u)
      << choice.failure.text;
  EXPECT_FALSE(fs::exists(Player()));
  for (const fs::directory_entry& entry : fs::directory_iterator(Player().parent_path()))
    ADD_FAILURE() << "left behind: " << entry.path();
  // The next start tries again.
  fs::remove(Installed() / "gone.dat");
  EXPECT_EQ(ChooseDataFolder(search_).folder, Player());
}

TEST_F(DataFolderTest, NoGameDataAnywhereNamesEveryFolderLookedIn) {
  const DataFolderChoice choice = ChooseDataFolder(search_);
  // With no game data anywhere, four places are named in search order: the working folder, the
  // player's folder, the installed share folder, and gamedata beside the program. The share
  // folder's parent is never created.
  EXPECT_EQ(choice.failureLine, "races.dat not found; looked in " + search_.workingFolder.string() +
                                    " (the working folder); " + Player().string() +
                                    " (the player's folder, made from the installed game data); " +
                                    Installed().string() + " (installed game data); " +
                                    (root_ / "usr" / "bin" / "gamedata").string() + " (installed game data)");

  EXPECT_TRUE(choice.folder.empty());
  EXPECT_EQ(choice.failure.title, "Missing Data File");
  EXPECT_EQ(choice.failure.text,
            "File not found: races.dat\r\n\r\nLooked in:\r\n" + search_.workingFolder.string() +
                " (the working folder)\r\n" + Player().string() +
                " (the player's folder, made from the installed game data)\r\n" + Installed().string() +
                " (installed game data)\r\n" + (root_ / "usr" / "bin" / "gamedata").string() +
                " (installed game data)\r\n\r\nProgram Aborted");
  EXPECT_FALSE(fs::exists(Player().parent_path()));
}

TEST_F(DataFolderTest, APlayersFolderWithoutRacesIsReportedAndLeftAlone) {
  Install();
  // An existing player's folder ends the search even when it is empty: only it and the working
  // folder are listed, and the installed data is not copied into it.
  fs::create_directories(Player());

  const DataFolderChoice choice = ChooseDataFolder(search_);

  EXPECT_TRUE(choice.folder.empty());
  EXPECT_EQ(choice.failure.text, "File not found: races.dat\r\n\r\nLooked in:\r\n" +
                                     search_.workingFolder.string() + " (the working folder)\r\n" +
                                     Player().string() + " (the player's folder)\r\n\r\nProgram Aborted");
  EXPECT_TRUE(fs::is_empty(Player()));
}

TEST_F(DataFolderTest, AProgramInABuildFolderTakesTheGameDataBesideIt) {
  // A program in a build folder takes the gamedata folder beside it as the copy's source.
  search_.programPath = root_ / "build" / "korvath";
  Write(root_ / "build" / "gamedata" / "races.dat", "source races");

  const DataFolderChoice choice = ChooseDataFolder(search_);

  ASSERT_EQ(choice.folder, Player());
  EXPECT_EQ(ReadFile(Player() / "races.dat"), "source races");
  // The installation's share folder comes first.
  fs::remove_all(Player());
  search_.programPath = root_ / "usr" / "bin" / "korvath";
  // With both present, the share folder's data is copied rather than the folder beside the
  // program.
  Install();
  Write(root_ / "usr" / "bin" / "gamedata" / "races.dat", "beside");
  ASSERT_EQ(ChooseDataFolder(search_).folder, Player());
  EXPECT_EQ(ReadFile(Player() / "races.dat"), "installed races");
}

TEST_F(DataFolderTest, ANamedFolder) {
  Install();
  Write(search_.workingFolder / "races.dat", "author's races");
  Write(root_ / "named" / "races.dat", "named races");
  fs::create_directories(root_ / "empty");

  // A named folder comes before the working folder. When it lacks races.dat, it is the only place
  // listed. A named file rather than a folder fails as "Not a folder", and in no case is a
  // player's folder made.
  search_.named = root_ / "named";
  EXPECT_EQ(ChooseDataFolder(search_).folder, root_ / "named");

  search_.named = root_ / "empty";
  DataFolderChoice choice = ChooseDataFolder(search_);
  EXPECT_TRUE(choice.folder.empty());
  EXPECT_EQ(choice.failure.text, "File not found: races.dat\r\n\r\nLooked in:\r\n" +
                                     (root_ / "empty").string() +
                                     " (named on the command line)\r\n\r\nProgram Aborted");

  search_.named = root_ / "named" / "races.dat";
  choice = ChooseDataFolder(search_);
  EXPECT_TRUE(choice.folder.empty());
  EXPECT_EQ(choice.failure.text,
            "Not a folder: " + (root_ / "named" / "races.dat").string() + "\r\n\r\nProgram Aborted");
  EXPECT_FALSE(fs::exists(Player()));
}

// A races.dat that is there but no file still makes its folder the one: the
// loader then says what it is, rather than the program playing elsewhere.
TEST_F(DataFolderTest, ARacesFileThatIsNoFileStillNamesTheFolder) {
  Install();
  // A races.dat that is a link to itself, or a FIFO, still makes its folder the one chosen; the
  // copy from the installed data is not made.
  fs::create_symlink("races.dat", search_.workingFolder / "races.dat");
  EXPECT_EQ(ChooseDataFolder(search_).folder, search_.workingFolder);

  fs::create_directories(root_ / "named");
  ASSERT_EQ(::mkfifo((root_ / "named" / "races.dat").c_str(), 0644), 0);
  search_.named = root_ / "named";
  EXPECT_EQ(ChooseDataFolder(search_).folder, root_ / "named");
  EXPECT_FALSE(fs::exists(Player()));
}

TEST(PlayerDataFolder, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // An absolute XDG_DATA_HOME gets korvath appended. An empty or relative one falls back to
  // HOME/.local/share/korvath. A relative or empty HOME then gives an empty path.
  for (const Case& c :
       {Case{"/data", "/home/p", "/data/korvath"}, Case{"", "/home/p", "/home/p/.local/share/korvath"},
        Case{"relative/data", "/home/p", "/home/p/.local/share/korvath"}, Case{"", "", ""},
        Case{"", "relative", ""}}) {
    DataFolderSearch search;
    search.xdgDataHome = c.xdg;
    search.home = c.home;
    EXPECT_EQ(PlayerDataFolder(search), fs::path(c.folder)) << c.xdg << " " << c.home;
  }
}

TEST_F(DataFolderTest, WithoutHomeTheMessageSaysSo) {
  Install();
  // The fixture sets no XDG data home, so clearing HOME leaves no place for the player's folder at
  // all.
  search_.home.clear();
  const DataFolderChoice choice = ChooseDataFolder(search_);
  EXPECT_TRUE(choice.folder.empty());
  EXPECT_NE(choice.failure.text.find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos);
}

TEST_F(DataFolderTest, ARelativeHomeIsToldAsRelative) {
  Install();
  struct Case {
    const char* xdg;
    const char* home;
    const char* says;
  };
  // The message quotes each relative value and names each variable that is unset.
  for (const Case& c :
       {Case{"", "relative", "XDG_DATA_HOME is not set and HOME is not an absolute path (\"relative\")"},
        Case{"data", "", "XDG_DATA_HOME is not an absolute path (\"data\") and HOME is not set"}}) {
    search_.xdgDataHome = c.xdg;
    search_.home = c.home;
    const DataFolderChoice choice = ChooseDataFolder(search_);
    EXPECT_TRUE(choice.folder.empty());
    EXPECT_NE(choice.failure.text.find(std::string("no folder of the player's: ") + c.says),
              std::string::npos)
        << choice.failure.text;
  }
}

}  // namespace
}  // namespace korvath
