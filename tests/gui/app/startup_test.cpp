// Start-up on a data folder, the fatal data-file stop and the normal end.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <ostream>

#include <sys/stat.h>

#include "app/app_test_support.h"
#include "core/settings/settings_file.h"
#include "gui/app/help_window.h"
#include "gui/app/program.h"
#include "gui/diceroller/dice_roller_window.h"
#include "gui/diceroller/odds_window.h"
#include "gui/export/print_window.h"
#include "gui/settings/options_window.h"
#include "gui/toolkit/fonts.h"

namespace korvath {
namespace {

using apptest::AnswerMessageBox;
using apptest::Shown;
using apptest::WorkingFolder;

const std::string kGameData = KORVATH_GAMEDATA_DIR;
const std::string kFixtures = KORVATH_FIXTURES_DIR;

// Every top-level window still on screen.
int VisibleWindows() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) ++count;
  return count;
}

void ExpectAllUnloaded(WindowSet& windows) {
  for (WindowId id : kShutdownUnloadOrder)
    EXPECT_FALSE(windows.IsLoaded(id)) << static_cast<int>(id);
  EXPECT_EQ(windows.splash(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(VisibleWindows(), 0);
}

// The sheet is built with the windows' font as the application's: afterwards
// the application has its own font back, and every box of the sheet shows the
// window's font.
TEST(StartUp, TheApplicationKeepsItsFontAndTheBoxesTheWindowsFont) {
  WorkingFolder folder(kGameData);
  const QFont before = QApplication::font();
  Program program;
  ASSERT_TRUE(program.StartUp());
  EXPECT_EQ(QApplication::font(), before);
  const QList<QLineEdit*> boxes = program.windows().Load(WindowId::Main).findChildren<QLineEdit*>();
  ASSERT_FALSE(boxes.isEmpty());
  for (const QLineEdit* box : boxes)
    EXPECT_EQ(box->font(), look::WindowFont()) << box->objectName().toStdString();
}

TEST(StartUp, BundledGameDataShowsTheSheetAndCreatesTheSettingsFile) {
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(kGameData) / "races.dat"));
  WorkingFolder folder(kGameData);
  folder.Remove(kSettingsFileName);
  Program program;
  EXPECT_EQ(program.windows().startupFolder(), folder.path().string());

  ASSERT_TRUE(program.StartUp());

  // Only the sheet window is built; the others wait for their first use.
  for (WindowId id : kShutdownUnloadOrder)
    EXPECT_EQ(program.windows().IsLoaded(id), id == WindowId::Main) << static_cast<int>(id);
  EXPECT_TRUE(program.windows().Load(WindowId::Main).isVisible());
  EXPECT_EQ(program.windows().splash(), nullptr);
  EXPECT_GT(program.gameData().Races.Count(), 0);
  EXPECT_GT(program.gameData().Classes.Count(), 0);
  // The settings file is created in the working folder, with the defaults.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / kSettingsFileName));
  EXPECT_FALSE(program.settings().EnforceMinStat);
  EXPECT_EQ(program.settings().MinStat, 0);
  EXPECT_EQ(program.settings().MaxReroll, 0);
  // The help window read the folder's help file at load.
  if (std::filesystem::exists(folder.path() / "help.txt")) {
    EXPECT_NE(program.windows().Help().helpText().rfind("ERROR: ", 0), 0u);
  }
  // Only the sheet window is on screen.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(VisibleWindows(), 1);
}

TEST(StartUp, ReadsTheSettingsFileOfTheWorkingFolder) {
  WorkingFolder folder(kFixtures + "/data-minimal");
  folder.Write(kSettingsFileName, "[Options]\r\nEnforceMinStat=True\r\nMinStat=4\r\nMaxReroll=2\r\n");
  Program program;

  ASSERT_TRUE(program.StartUp());

  EXPECT_TRUE(program.settings().EnforceMinStat);
  EXPECT_EQ(program.settings().MinStat, 4);
  EXPECT_EQ(program.settings().MaxReroll, 2);
  // No help file here: the help window says so and everything else works.
  EXPECT_EQ(program.windows().Help().helpText(), "ERROR: help.txt not found.");
  EXPECT_TRUE(program.windows().Load(WindowId::Main).isVisible());
}

// The windows start-up leaves for later are built on their first use, with
// the settings and the folder of the start, and work as if built before.
TEST(StartUp, WindowsBuiltAfterTheSheetShowsOpenAndWork) {
  WorkingFolder folder(kFixtures + "/data-minimal");
  folder.Write(kSettingsFileName, "[Options]\r\nEnforceMinStat=True\r\nMinStat=4\r\nMaxReroll=2\r\n");
  folder.Write("help.txt", "Roll the dice.\r\n");
  Program program;
  ASSERT_TRUE(program.StartUp());
  WindowSet& windows = program.windows();
  ASSERT_FALSE(windows.IsLoaded(WindowId::Dice));

  windows.ShowTool(SheetHost::Tool::DiceRoller);
  ASSERT_TRUE(windows.IsLoaded(WindowId::Dice));
  DiceRollerWindow& dice = windows.Dice();
  EXPECT_TRUE(dice.isVisible());
  testing::Find<QLineEdit>(dice, "txtDiceCode")->setText("2d1");
  testing::Find<QAction>(dice, "cmdRollDice")->trigger();
  const QString results = testing::Find<QPlainTextEdit>(dice, "txtResults")->toPlainText();
  EXPECT_TRUE(results.contains("2")) << results.toStdString();

  windows.ShowTool(SheetHost::Tool::Options);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Options()));
  EXPECT_TRUE(testing::Find<QCheckBox>(windows.Options(), "chkOption0")->isChecked());
  EXPECT_EQ(testing::Find<QLineEdit>(windows.Options(), "txtOption0")->text(), " 4");

  EXPECT_EQ(windows.Help().helpText().rfind(" Roll the dice.", 0), 0u) << windows.Help().helpText();
  // The dice roller follows to the odds window loaded after it.
  windows.ShowModeless(WindowId::Odds);
  testing::Find<QLineEdit>(dice, "txtDiceCode")->setText("1d4");
  EXPECT_EQ(windows.Odds().diceCode(), "1d4");
  EXPECT_TRUE(QTest::qWaitFor([&] { return windows.Odds().shownCode() == "1d4"; }, 30000));
}

struct DataErrorCase {
  const char* name;
  const char* fixture;  // a folder under the fixtures, or "" for an empty folder
  const char* title;
  const char* text;    // the message's own text
  const char* detail;  // below it, after the data folder: where reading stopped
};

// ctest lists each case by its name, not by its bytes.
void PrintTo(const DataErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class StartUpDataError : public ::testing::TestWithParam<DataErrorCase> {};

TEST_P(StartUpDataError, ShowsItsMessageAndEndsWithoutTheSheet) {
  const DataErrorCase& c = GetParam();
  WorkingFolder folder(*c.fixture ? kFixtures + "/" + c.fixture : std::string());
  Program program;
  Shown shown;
  AnswerMessageBox(shown);

  EXPECT_FALSE(program.StartUp());

  ASSERT_TRUE(shown.seen);
  EXPECT_EQ(shown.title, c.title);
  const QString folderName = QString::fromStdString(std::filesystem::current_path().string());
  const QString head = QString(c.text) + "\r\n\r\nData folder: " + folderName + "\r\n";
  EXPECT_TRUE(shown.text.startsWith(head)) << shown.text.toStdString();
  EXPECT_TRUE(shown.text.mid(head.size()).contains(c.detail)) << shown.text.toStdString();
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(shown.buttons, static_cast<int>(QMessageBox::Ok));
  EXPECT_TRUE(program.windows().Ended());
  EXPECT_NE(program.windows().ExitStatus(), 0);
  ExpectAllUnloaded(program.windows());
  // Nothing of a failed start survives, and the settings were never read.
  EXPECT_EQ(program.gameData().Races.Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / kSettingsFileName));
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartUpDataError,
    ::testing::Values(DataErrorCase{"MissingRaces", "", "Missing Data File",
                                    "File not found: races.dat\r\n\r\nProgram Aborted",
                                    "The folder holds no races.dat."},
                      DataErrorCase{"CutRaceEntry", "data-cut-entry", "Corrupt Data File",
                                    "Error reading races.dat\r\n\r\nProgram Aborted",
                                    "Reading stopped at line "},
                      DataErrorCase{"MissingAbilitiesFile", "data-missing-abilities", "Missing Data File",
                                    "File not found: ghost_abilities.dat\r\n\r\nProgram Aborted",
                                    "The folder holds no ghost_abilities.dat."},
                      DataErrorCase{"LineFeedsAlone", "data-lf-only", "Corrupt Data File",
                                    "Error reading races.dat\r\n\r\nProgram Aborted", "bare line feeds"}),
    [](const ::testing::TestParamInfo<DataErrorCase>& info) { return std::string(info.param.name); });

// A races.dat that is there but no file keeps the message of a missing file,
// and the line below it says what the name is; the FIFO is never opened, so
// the start-up does not wait for a writer.
TEST(StartUpDataError, ANameThatIsNoFileSaysWhatItIs) {
  WorkingFolder folder(kFixtures + "/data-minimal");
  folder.Remove("races.dat");
  ASSERT_EQ(::mkfifo((folder.path() / "races.dat").c_str(), 0644), 0);
  Program program;
  Shown shown;
  AnswerMessageBox(shown);

  EXPECT_FALSE(program.StartUp());

  ASSERT_TRUE(shown.seen);
  EXPECT_EQ(shown.title, "Missing Data File");
  EXPECT_TRUE(shown.text.startsWith("File not found: races.dat\r\n\r\nProgram Aborted\r\n\r\nData folder: "))
      << shown.text.toStdString();
  EXPECT_TRUE(shown.text.contains("\r\nThe folder's races.dat is a FIFO, not a file.\r\n"))
      << shown.text.toStdString();
  EXPECT_TRUE(program.windows().Ended());
}

// The normal end: closing the sheet window unloads every window, even the
// modeless tool windows that are open (the odds window in the middle of its
// work), and asks nothing.
TEST(Shutdown, ClosingTheSheetEndsWithStatusZero) {
  WorkingFolder folder(kFixtures + "/data-minimal");
  Program program;
  ASSERT_TRUE(program.StartUp());
  program.windows().ShowModeless(WindowId::Dice);
  program.windows().ShowModeless(WindowId::Options);
  program.windows().ShowModeless(WindowId::Print);
  program.windows().ShowTool(SheetHost::Tool::ClassOdds);
  program.windows().ShowModeless(WindowId::Odds);
  testing::Find<QLineEdit>(program.windows().Dice(), "txtDiceCode")->setText("32d32766");
  const QLabel* working = testing::Find<QLabel>(program.windows().Odds(), "lblWorking");
  ASSERT_TRUE(QTest::qWaitFor([&] { return working->isVisible(); }, 30000));

  program.windows().Load(WindowId::Main).close();

  EXPECT_TRUE(program.windows().Ended());
  EXPECT_EQ(program.windows().ExitStatus(), 0);
  ExpectAllUnloaded(program.windows());
}

// Once the event loop runs, the end leaves it with the status.
TEST(Shutdown, EndsTheRunningEventLoopWithTheStatus) {
  struct Case {
    EndReason reason;
    int status;
    bool message;
  };
  for (const Case c :
       {Case{EndReason::Quit, 0, false}, Case{EndReason::CorruptDataFile, kDataErrorExitStatus, true},
        Case{EndReason::StartFailed, kDataErrorExitStatus, false}}) {
    apptest::State state;
    state.windows->ShowModeless(WindowId::Dice);
    Shown shown;
    if (c.message) AnswerMessageBox(shown);
    QTimer::singleShot(0, [&] { state.windows->End(c.reason, "classes.dat"); });

    EXPECT_EQ(QCoreApplication::exec(), c.status) << static_cast<int>(c.reason);

    EXPECT_EQ(shown.seen, c.message);
    if (c.message) {
      EXPECT_EQ(shown.text, "Error reading classes.dat\r\n\r\nProgram Aborted");
    }
    EXPECT_FALSE(state.windows->IsLoaded(WindowId::Dice));
  }
}

TEST(Shutdown, SecondCallWhileEndingDoesNothing) {
  apptest::State state;
  state.windows->End(EndReason::Quit);
  // No message box: a second stop would wait for one.
  state.windows->End(EndReason::MissingDataFile, "races.dat");
  EXPECT_EQ(state.windows->ExitStatus(), 0);
  EXPECT_TRUE(state.windows->Ended());
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
