// The class odds window: every class with its chance for a new character of
// a race, and for the character on the sheet the class rules' verdict and the
// chance within the rerolls left.
#include "gui/sheet/class_odds_window.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <cmath>

#include "core/character/class_odds.h"
#include "core/character/stat_condition.h"
#include "core/data/loader.h"
#include "core/diceroller/odds_display.h"
#include "gui/export/print_window.h"
#include "sheet/window_test_support.h"

namespace korvath {
namespace {

using testing::Program;

// Two races and five classes (see tests/core/character/class_odds_test.cpp):
// Duneborn rolls Physical Strength d6, Physical Endurance 2d4, Physical Beauty
// n/a, Intelligence d10, Charisma d4-2; Hillfolk 3d6 for every stat. Wanderer
// asks nothing; Brute Physical Strength 5, Physical Endurance 6, Physical
// Beauty 99; Sage Intelligence 8 and the Trade education; Courtier Charisma
// 1.5; Highlander takes Hillfolk only.
GameData Fixture() {
  GameData data;
  LoadGameData(data, KORVATH_FIXTURES_DIR "/odds-classes");
  return data;
}
constexpr int kRerolls = 3;
constexpr int kClasses = 5;

// The window's controls, found by their names.
QComboBox* Races(const ClassOddsWindow& window) {
  return testing::Find<QComboBox>(window, "cboRace");
}
QTableWidget* Classes(const ClassOddsWindow& window) {
  return testing::Find<QTableWidget>(window, "grdClasses");
}
QLabel* Heading(const ClassOddsWindow& window) {
  return testing::Find<QLabel>(window, "lblHeading");
}
QLabel* Note(const ClassOddsWindow& window) {
  return testing::Find<QLabel>(window, "lblNote");
}

std::string Text(const ClassOddsWindow& window, int row, int column) {
  const QTableWidgetItem* item = Classes(window)->item(row, column);
  return item != nullptr ? item->text().toStdString() : std::string("(none)");
}

std::string Chance(const std::optional<double>& chance) {
  return chance ? PercentText(*chance) : "unknown";
}

class ClassOddsTest : public ::testing::Test {
 protected:
  ClassOddsTest() : program_(kRerolls, Fixture()) {}

  ClassOddsWindow& Open() {
    EXPECT_FALSE(program_.windows->IsLoaded(WindowId::ClassOdds));
    program_.windows->ShowTool(SheetHost::Tool::ClassOdds);
    ClassOddsWindow& window = program_.windows->ClassOdds();
    EXPECT_TRUE(window.isVisible());
    return window;
  }
  // A Duneborn with known stats and the first education level.
  void RolledDuneborn() {
    program_.session.NewCharacter(0);
    CharacterRecord& record = program_.session.MutableCharacter();
    record.educationLevelIndex = 1;
    const std::array<const char*, kStatCount> stats = {"2", "7", "n/a", "9", "3", "1", "1", "1", "1"};
    for (size_t k = 0; k < kStatCount; ++k)
      record.base[kStatValues[k]] = stats[k];
  }

  Program program_;
};

TEST_F(ClassOddsTest, Layout) {
  ClassOddsWindow& window = program_.windows->ClassOdds();
  EXPECT_EQ(window.objectName(), "frmClassOdds");
  EXPECT_EQ(window.windowTitle(), "Class Odds");
  EXPECT_EQ(window.size(), QSize(600, 382));
  // Every control where the window was laid out, in pixels at 96 dots per inch.
  const struct {
    const char* name;
    QRect place;
  } places[] = {
      {"lblRace", {8, 11, 36, 17}},
      {"cboRace", {44, 8, 184, 21}},
      {"lblHeading", {8, 36, 584, 18}},
      {"grdClasses", {8, 56, 584, 236}},
      {"lblNote", {8, 298, 484, 48}},
      {"cmdClose", {503, 301, 89, 41}},
      {"lblStats", {8, 357, 64, 17}},
      {"txtStats", {72, 354, 220, 21}},
      {"lblStatsChance", {300, 357, 292, 17}},
  };
  for (const auto& control : places)
    EXPECT_EQ(testing::Find<QWidget>(window, control.name)->geometry(), control.place) << control.name;
  EXPECT_EQ(testing::Find<QLabel>(window, "lblRace")->text(), "Race");
  EXPECT_EQ(testing::Find<QAction>(window, "cmdClose")->text(), "Close");
  EXPECT_EQ(testing::Find<QPushButton>(window, "cmdClose")->text(), "Close");
}

// A house rule typed in the stats box shows its chance for a new character
// of the race picked, and a rule that cannot be read says where and why.
TEST_F(ClassOddsTest, TheStatsBoxGivesTheChanceOfAHouseRule) {
  ClassOddsWindow& window = Open();
  auto* box = testing::Find<QLineEdit>(window, "txtStats");
  auto* chance = testing::Find<QLabel>(window, "lblStatsChance");
  EXPECT_EQ(chance->text(), "");
  QTest::keyClicks(box, "any>=10");
  // Duneborn: only the d10 reaches 10.
  EXPECT_EQ(chance->text(), "Chance for a new character: 10.00%");
  Races(window)->setCurrentIndex(1);
  const StatConditionOdds hillfolk = NewCharacterStatConditionOdds(program_.data, program_.settings, 2,
                                                                   *ReadStatCondition("any>=10").condition);
  EXPECT_EQ(chance->text().toStdString(),
            "Chance for a new character: " + PercentText(*hillfolk.chance, hillfolk.error));
  QTest::keyClicks(box, " all");
  EXPECT_EQ(chance->text(), "at character 9: expected a comma or the end of the condition");
  box->clear();
  EXPECT_EQ(chance->text(), "");
  // A stat code with too many outcomes and a total to add up.
  program_.data.Races[2].statCodes.fill("32766d100");
  box->setText(QStringLiteral("total>=75"));
  EXPECT_EQ(chance->text(), "Chance for a new character: unknown");
}

// With no character the race list is offered, and every class shows its
// chance for a new character of the race picked.
TEST_F(ClassOddsTest, WithoutACharacterOffersTheRacesAndTheirChances) {
  ClassOddsWindow& window = Open();
  EXPECT_EQ(window.windowTitle(), "Class Odds");
  ASSERT_TRUE(Races(window)->isEnabled());
  ASSERT_EQ(Races(window)->count(), 2);
  EXPECT_EQ(Races(window)->itemText(0), "Duneborn");
  EXPECT_EQ(Races(window)->currentIndex(), 0);
  EXPECT_TRUE(Classes(window)->isColumnHidden(ClassOddsWindow::kThisCharacter));
  EXPECT_TRUE(Classes(window)->isColumnHidden(ClassOddsWindow::kWithinRerolls));

  const GameData& data = program_.data;
  ASSERT_EQ(Classes(window)->rowCount(), kClasses);
  for (int i = 0; i < kClasses; ++i)
    EXPECT_EQ(Text(window, i, ClassOddsWindow::kClass), data.Classes[i + 1].name);
  // Worked out by hand: Brute 2/6 * 6/16, Sage 3/10 * 45/100, Courtier 1/4.
  const char* duneborn[] = {"100%", "12.50%", "13.50%", "25.00%", "0%"};
  for (int i = 0; i < kClasses; ++i)
    EXPECT_EQ(Text(window, i, ClassOddsWindow::kNewCharacter), duneborn[i]) << i;
  EXPECT_TRUE(Heading(window)->text().contains("new Duneborn"));

  // Another race: the core's chances for it.
  Races(window)->setCurrentIndex(1);
  const std::vector<ClassOdds> hillfolk = NewCharacterClassOdds(data, program_.settings, 2);
  for (int i = 0; i < kClasses; ++i)
    EXPECT_EQ(Text(window, i, ClassOddsWindow::kNewCharacter),
              Chance(hillfolk[static_cast<size_t>(i)].chance));
  EXPECT_NE(Text(window, 4, ClassOddsWindow::kNewCharacter), "0%");  // Highlander takes Hillfolk
  EXPECT_TRUE(Heading(window)->text().contains("new Hillfolk"));
}

// For the character on the sheet: "eligible" or the class rules' reason, and
// the chance of qualifying within the rerolls left.
TEST_F(ClassOddsTest, ForTheCharacterTheVerdictAndTheChanceWithinTheRerollsLeft) {
  RolledDuneborn();
  ClassOddsWindow& window = Open();
  EXPECT_TRUE(Races(window)->isEnabled());
  EXPECT_EQ(Races(window)->currentText(), "Duneborn");
  EXPECT_FALSE(Classes(window)->isColumnHidden(ClassOddsWindow::kThisCharacter));
  EXPECT_EQ(Classes(window)->horizontalHeaderItem(ClassOddsWindow::kWithinRerolls)->text(),
            "Within 3 rerolls");

  struct Expected {
    const char* now;
    const char* within;
  };
  const Expected expected[] = {
      {"eligible", "100%"},
      // A reroll meets Brute with chance 1/8: 1 - (7/8)^3.
      {"The Brute class requires minimum Physical Strength of 5", "33.01%"},
      // The education stays with the character: no reroll helps.
      {"The Sage class requires minimum Education Level of Trade", "0%"},
      {"The Courtier class requires minimum Charisma of 1.5", "57.81%"},
      {"Beings of the Duneborn race cannot be of the Highlander class.", "0%"},
  };
  for (int i = 0; i < kClasses; ++i) {
    EXPECT_EQ(Text(window, i, ClassOddsWindow::kThisCharacter), expected[i].now) << i;
    EXPECT_EQ(Text(window, i, ClassOddsWindow::kWithinRerolls), expected[i].within) << i;
  }
  // The new-character chances are the race's, as without a character.
  EXPECT_EQ(Text(window, 1, ClassOddsWindow::kNewCharacter), "12.50%");

  // Another race picked: a new character of that race alone; the character's
  // race again: its columns come back.
  Races(window)->setCurrentIndex(1);
  EXPECT_TRUE(Classes(window)->isColumnHidden(ClassOddsWindow::kThisCharacter));
  EXPECT_TRUE(Heading(window)->text().contains("new Hillfolk")) << Heading(window)->text().toStdString();
  EXPECT_NE(Text(window, 4, ClassOddsWindow::kNewCharacter), "0%");
  window.Refresh();  // the sheet has not changed: the pick stays
  EXPECT_EQ(Races(window)->currentText(), "Hillfolk");
  Races(window)->setCurrentIndex(0);
  EXPECT_FALSE(Classes(window)->isColumnHidden(ClassOddsWindow::kThisCharacter));
  EXPECT_EQ(Text(window, 0, ClassOddsWindow::kThisCharacter), "eligible");

  // A reroll spent: asked again, the window follows the sheet.
  ASSERT_TRUE(program_.session.RerollStats());
  window.Refresh();
  EXPECT_EQ(Classes(window)->horizontalHeaderItem(ClassOddsWindow::kWithinRerolls)->text(),
            "Within 2 rerolls");
  const std::vector<RolledClassOdds> now =
      RolledCharacterClassOdds(program_.session.Character(), 2, program_.data, program_.settings);
  for (int i = 0; i < kClasses; ++i) {
    const RolledClassOdds& odds = now[static_cast<size_t>(i)];
    EXPECT_EQ(Text(window, i, ClassOddsWindow::kThisCharacter),
              odds.verdict.allowed ? "eligible" : odds.verdict.text);
    EXPECT_EQ(Text(window, i, ClassOddsWindow::kWithinRerolls), Chance(odds.chance));
  }
}

// A stat code with too many outcomes leaves a chance unknown, and the window
// says why.
TEST_F(ClassOddsTest, UnknownChancesAreToldAsSuch) {
  program_.data.Races[1].statCodes[0] = "32766d100";  // Physical Strength 32766 to 3276600
  program_.data.Classes[2].minimumStats[0] = "100000";
  ClassOddsWindow& window = Open();
  EXPECT_EQ(Text(window, 1, ClassOddsWindow::kNewCharacter), "unknown");
  EXPECT_EQ(Text(window, 0, ClassOddsWindow::kNewCharacter), "100%");
  EXPECT_TRUE(Note(window)->text().contains("too many outcomes")) << Note(window)->text().toStdString();
}

// Coming back to the window shows the sheet as it is then; Escape hides the
// window and the window manager's close unloads it.
TEST_F(ClassOddsTest, RefreshesWhenActivatedAndClosesLikeTheOtherToolWindows) {
  ClassOddsWindow& window = Open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(Races(window)->isEnabled());

  // The player goes to another window, and the sheet gets a character.
  program_.windows->ShowModeless(WindowId::Print);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program_.windows->Print()));
  RolledDuneborn();
  EXPECT_TRUE(Races(window)->isEnabled());
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(Races(window)->isEnabled());
  EXPECT_EQ(Races(window)->currentText(), "Duneborn");
  EXPECT_EQ(Text(window, 0, ClassOddsWindow::kThisCharacter), "eligible");
  // The chances give their room back to the reasons, which need it.
  EXPECT_GT(Classes(window)->columnWidth(ClassOddsWindow::kThisCharacter),
            2 * Classes(window)->columnWidth(ClassOddsWindow::kNewCharacter));

  // Escape, pressed where the focus is (the race list).
  ASSERT_EQ(QApplication::focusWidget(), Races(window));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(program_.windows->IsLoaded(WindowId::ClassOdds));
  program_.windows->ShowTool(SheetHost::Tool::ClassOdds);
  QPointer<ClassOddsWindow> closed = &window;
  closed->close();
  EXPECT_FALSE(program_.windows->IsLoaded(WindowId::ClassOdds));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
