// The window program's start in its data folder: the folder chosen becomes the
// working folder before the data is read, and no data anywhere stops it with a
// message naming the folders looked in.
#include <QTest>
#include <filesystem>

#include "app/app_test_support.h"
#include "core/settings/settings_file.h"
#include "gui/app/app.h"
#include "gui/app/program.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using apptest::AnswerMessageBox;
using apptest::Shown;
using apptest::WorkingFolder;

// A player's home and an installation, inside a scratch folder.
struct Installation {
  QTemporaryDir root;
  DataFolderSearch Search() const {
    DataFolderSearch search;
    search.workingFolder = fs::current_path();
    search.xdgDataHome = (Root() / "data").string();
    search.programPath = Root() / "bin" / "korvath";
    return search;
  }
  fs::path Root() const { return root.path().toStdString(); }
  fs::path Player() const { return Root() / "data" / "korvath"; }
};

TEST(EnterDataFolder, TheFirstStartPlaysInTheNewPlayersFolder) {
  WorkingFolder folder;
  Installation installation;
  fs::create_directories(installation.Root() / "share" / "korvath");
  fs::copy(KORVATH_FIXTURES_DIR "/data-minimal", installation.Root() / "share" / "korvath" / "gamedata",
           fs::copy_options::recursive);

  ASSERT_TRUE(app::EnterDataFolder(installation.Search()));

  EXPECT_EQ(fs::current_path(), installation.Player());
  Program program;
  EXPECT_EQ(program.windows().startupFolder(), installation.Player().string());
  ASSERT_TRUE(program.StartUp());
  EXPECT_EQ(program.gameData().Races.Count(), 2);
  // The settings file is made in the player's folder, not where the program started.
  EXPECT_TRUE(fs::exists(installation.Player() / kSettingsFileName));
  EXPECT_FALSE(fs::exists(folder.path() / kSettingsFileName));
  program.windows().End(EndReason::Quit);
}

TEST(EnterDataFolder, NoDataAnywhereShowsTheFoldersLookedIn) {
  WorkingFolder folder;
  Installation installation;
  Shown shown;
  AnswerMessageBox(shown);

  EXPECT_FALSE(app::EnterDataFolder(installation.Search()));

  ASSERT_TRUE(shown.seen);
  EXPECT_EQ(shown.title, "Missing Data File");
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_TRUE(shown.text.startsWith("File not found: races.dat\r\n\r\nLooked in:\r\n" +
                                    QString::fromStdString(folder.path().string()) + " (the working folder)"))
      << shown.text.toStdString();
  EXPECT_TRUE(shown.text.contains(QString::fromStdString(installation.Player().string())));
  EXPECT_TRUE(shown.text.endsWith("Program Aborted"));
  EXPECT_EQ(fs::current_path(), folder.path());
}

}  // namespace
}  // namespace korvath
