#include "gui/diceroller/dice_roller_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include "core/common/random.h"
#include "scratch_folder.h"
#include "sheet/window_test_support.h"

namespace korvath {
namespace {

using testing::Find;

class DiceWindowTest : public ::testing::Test {
 protected:
  // The saved codes in a folder of the test's own.
  DiceWindowTest() : random_(42), window_(random_, (folder_ / "dice-codes.txt").string()) {}

  void Show() {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  QLineEdit* CodeBox() const { return Find<QLineEdit>(window_, "txtDiceCode"); }
  QLineEdit* RepeatBox() const { return Find<QLineEdit>(window_, "txtRep"); }
  QPlainTextEdit* ResultsBox() const { return Find<QPlainTextEdit>(window_, "txtResults"); }
  QLabel* Hint() const { return Find<QLabel>(window_, "lblCodeHint"); }
  QWidget* Panel(const char* name) const { return Find(window_, name); }
  QAction* Command(const char* name) const { return Find<QAction>(window_, name); }
  QPushButton* Button(const char* name) const { return Find<QPushButton>(window_, name); }

  void SetCode(const QString& code, const QString& repeat) {
    CodeBox()->setText(code);
    RepeatBox()->setText(repeat);
  }
  void Roll() { Command("cmdRollDice")->trigger(); }
  QStringList ResultLines() const {
    QString text = ResultsBox()->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
  }
  int ContentBottom() const { return Panel("picBottom")->geometry().bottom() + 1; }
  // The tip shown for the results box with the pointer at `at`, or "" when none.
  QString ResultTipAt(QPoint at) const {
    QWidget* viewport = ResultsBox()->viewport();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  test_support::ScratchFolder folder_;
  Random random_;
  DiceRollerWindow window_;
};

// The layout was made for a window 230 pixels high with the quick buttons
// hidden and 406 with them shown, of which 45 went to the title bar, the menu
// bar and the borders. Here the title bar and borders belong to the window
// manager, outside the window, and the menu bar sits inside it above the
// controls: the window is the menu bar plus the controls down to picBottom's
// bottom edge.
constexpr int kFrameAllowance = 45;

TEST_F(DiceWindowTest, StartsWithTheQuickButtonsHidden) {
  Show();
  EXPECT_EQ(window_.windowTitle(), "Kobix");
  EXPECT_EQ(window_.objectName(), "frmDice");
  EXPECT_TRUE(Panel("picQuickButtons")->isHidden());
  EXPECT_EQ(Command("mnuOptionsQuickButtons")->text(), "&Show Quick Buttons");
  EXPECT_EQ(Panel("picBottom")->y(), 56);
  EXPECT_EQ(ContentBottom(), 230 - kFrameAllowance);
  EXPECT_EQ(window_.width(), 177);
  // Nothing cut off and no gap below.
  EXPECT_EQ(window_.height(), window_.menuBar()->height() + ContentBottom());
  EXPECT_EQ(window_.centralWidget()->geometry().bottom() + 1, window_.height());
  EXPECT_EQ(RepeatBox()->text(), "1");
  const QString credit = Find<QLabel>(window_, "lblProgrammer")->text();
  EXPECT_TRUE(credit.contains(" by ")) << credit.toStdString();
}

TEST_F(DiceWindowTest, MenuEntryShowsAndHidesTheQuickButtons) {
  Show();
  const int firstHeight = window_.height();
  QAction* toggle = Command("mnuOptionsQuickButtons");

  toggle->trigger();
  EXPECT_TRUE(Panel("picQuickButtons")->isVisible());
  EXPECT_EQ(toggle->text(), "&Hide Quick Buttons");
  EXPECT_EQ(Panel("picBottom")->y(), 232);
  EXPECT_EQ(ContentBottom(), 406 - kFrameAllowance);
  EXPECT_EQ(window_.height(), firstHeight + 176);
  EXPECT_EQ(window_.height(), window_.menuBar()->height() + ContentBottom());

  toggle->trigger();
  EXPECT_FALSE(Panel("picQuickButtons")->isVisible());
  EXPECT_EQ(toggle->text(), "&Show Quick Buttons");
  EXPECT_EQ(Panel("picBottom")->y(), 56);
  EXPECT_EQ(ContentBottom(), 230 - kFrameAllowance);
  EXPECT_EQ(window_.height(), firstHeight);
}

// With the quick buttons shown, every control sits where the layout puts it,
// in pixels within its panel.
TEST_F(DiceWindowTest, EveryControlSitsWhereTheLayoutPutsIt) {
  Show();
  Command("mnuOptionsQuickButtons")->trigger();
  struct Place {
    QString name;
    QRect rect;
  };
  QList<Place> places = {
      {"picTop", {0, 8, 177, 41}},
      {"lblDiceCode", {8, 0, 63, 17}},
      {"txtDiceCode", {8, 16, 113, 17}},
      {"cmdClearDiceCode", {72, 0, 33, 14}},
      {"lblRepeat", {128, 0, 57, 17}},
      {"txtRep", {128, 16, 41, 17}},
      {"picQuickButtons", {8, 56, 161, 169}},
      {"picBottom", {0, 232, 177, 129}},
      {"lblResults", {8, 0, 41, 17}},
      {"txtResults", {8, 16, 73, 89}},
      {"cmdRollDice", {88, 8, 81, 41}},
      {"cmdQuit", {88, 64, 81, 41}},
      {"lblProgrammer", {8, 112, 161, 17}},
  };
  // Each group of quick buttons under its heading, five buttons a row.
  const QString groups[] = {"cmdQuickCode", "cmdQuickMD", "cmdQuickBP"};
  for (int group = 0; group < 3; ++group) {
    places.append({"lblQuickGroup" + QString::number(group), {0, 56 * group, 161, 17}});
    for (int i = 0; i < 10; ++i)
      places.append(
          {groups[group] + QString::number(i), {32 * (i % 5), 56 * group + 16 + 16 * (i / 5), 33, 17}});
  }
  for (const Place& place : places) {
    const QWidget* control = Find(window_, place.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), place.rect) << place.name.toStdString();
  }
}

// The menus hold the window's commands, under their given names.
TEST_F(DiceWindowTest, MenusHoldTheCommands) {
  auto texts = [](const QMenu* menu) {
    QStringList said;
    for (const QAction* action : menu->actions())
      if (action->isSeparator())
        said << "-";
      else if (action->isVisible())
        said << action->objectName() + " " + action->text();
    return said;
  };
  EXPECT_EQ(Find<QMenu>(window_, "mnuFile")->title(), "&File");
  EXPECT_EQ(texts(Find<QMenu>(window_, "mnuFile")), QStringList{"mnuFileQuit &Close"});
  EXPECT_EQ(Find<QMenu>(window_, "mnuOptions")->title(), "&Options");
  EXPECT_EQ(texts(Find<QMenu>(window_, "mnuOptions")),
            (QStringList{"mnuOptionsQuickButtons &Show Quick Buttons", "mnuOptionsOdds &Odds...",
                         "mnuOptionsShowDice Show Each &Die", "-", "mnuOptionsHistory &History...", "-",
                         "mnuOptionsSaveCode Save &Code..."}));
  EXPECT_EQ(Command("mnuOptionsHistory")->shortcut(), QKeySequence("Ctrl+H"));
  EXPECT_EQ(Button("cmdRollDice")->text(), "Roll Dice");
  EXPECT_EQ(Button("cmdQuit")->text(), "Close");
  EXPECT_EQ(Button("cmdClearDiceCode")->text(), "Clear");
}

// Tab goes through the boxes and buttons in the order the window was laid
// out: the quick buttons index by index across their three groups.
TEST_F(DiceWindowTest, TabGoesThroughTheControlsInOrder) {
  Show();
  Command("mnuOptionsQuickButtons")->trigger();
  QStringList order;
  QWidget* at = CodeBox();
  do {
    if (at->isVisible() && (at->focusPolicy() & Qt::TabFocus) && !at->objectName().isEmpty())
      order << at->objectName();
    at = at->nextInFocusChain();
  } while (at != CodeBox());
  ASSERT_EQ(order.size(), 3 + 30 + 3);
  EXPECT_EQ(order.mid(0, 6), (QStringList{"txtDiceCode", "cmdClearDiceCode", "txtRep", "cmdQuickCode0",
                                          "cmdQuickMD0", "cmdQuickBP0"}));
  EXPECT_EQ(order.mid(30, 6), (QStringList{"cmdQuickCode9", "cmdQuickMD9", "cmdQuickBP9", "txtResults",
                                           "cmdRollDice", "cmdQuit"}));
}

TEST_F(DiceWindowTest, RollsOneResultPerLine) {
  Show();
  SetCode("3d6", "1");
  QTest::mouseClick(Button("cmdRollDice"), Qt::LeftButton);
  QStringList lines = ResultLines();
  ASSERT_EQ(lines.size(), 1);
  bool number = false;
  int value = lines[0].toInt(&number);
  EXPECT_TRUE(number) << lines[0].toStdString();
  EXPECT_GE(value, 3);
  EXPECT_LE(value, 18);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy pointer is gone again

  RepeatBox()->setText("3");
  Roll();
  lines = ResultLines();
  ASSERT_EQ(lines.size(), 3);
  for (const QString& line : lines)
    EXPECT_FALSE(line.isEmpty());
  EXPECT_FALSE(ResultsBox()->toPlainText().contains('\r'));
}

// Off at the start; on, each result is followed by its dice, the dice that do
// not count in parentheses, and the results stay those the odds window gets.
TEST_F(DiceWindowTest, ShowEachDieWritesTheDiceBesideEachResult) {
  Show();
  QAction* showDice = Command("mnuOptionsShowDice");
  EXPECT_TRUE(showDice->isCheckable());
  EXPECT_FALSE(showDice->isChecked());
  SetCode("4d6dl1", "5");
  Roll();
  for (const QString& line : ResultLines())
    EXPECT_TRUE(QRegularExpression("^\\d+$").match(line).hasMatch()) << line.toStdString();
  // Without the dice a line fits: pointing at it shows nothing more.
  QTextCursor first(ResultsBox()->document()->findBlockByNumber(0));
  EXPECT_EQ(ResultTipAt(ResultsBox()->cursorRect(first).center()), "");

  showDice->trigger();
  EXPECT_TRUE(showDice->isChecked());
  Roll();
  const QStringList lines = ResultLines();
  ASSERT_EQ(lines.size(), 5);
  const QRegularExpression shape("^(\\d+) \\[(\\(?\\d\\)? ?){4}\\]$");
  for (int i = 0; i < lines.size(); ++i) {
    const QRegularExpressionMatch match = shape.match(lines[i]);
    ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
    EXPECT_EQ(lines[i].count('('), 1) << lines[i].toStdString();
    EXPECT_EQ(match.captured(1).toInt(), window_.lastBatch()[static_cast<size_t>(i)]);
  }
  // A line longer than the box shows whole where the pointer rests on it,
  // and nothing shows below the last line.
  QTextCursor second(ResultsBox()->document()->findBlockByNumber(1));
  EXPECT_EQ(ResultTipAt(ResultsBox()->cursorRect(second).center()), lines[1]);
  ResultTipAt(QPoint(5, ResultsBox()->viewport()->height() - 2));
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

// A result wider than the narrow results box stays on one line (a second line
// would read as a second roll); the box scrolls sideways instead.
TEST_F(DiceWindowTest, LongResultsStayOnOneLineEach) {
  Show();
  SetCode("-2000000000-100000000", "2");
  Roll();
  ASSERT_EQ(ResultLines(), QStringList({"-2100000000", "-2100000000"}));
  QTextDocument* document = ResultsBox()->document();
  ASSERT_EQ(document->blockCount(), 2);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
  EXPECT_EQ(ResultsBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_GT(ResultsBox()->horizontalScrollBar()->maximum(), 0);
}

// A code the rules cannot read wholly rolls as the rules say, and a hint under
// the controls tells where its reading stops; no control moves for it, and
// a code read wholly, or a new code, takes the hint away.
TEST_F(DiceWindowTest, UnreadableCodeShowsWhereItsReadingStops) {
  Show();
  QPushButton* roll = Button("cmdRollDice");
  const QPoint rollAt = roll->mapTo(&window_, QPoint(0, 0));
  const int height = window_.height();
  struct Case {
    const char* code;
    const char* result;
    const char* hint;  // "" for none
  };
  for (const Case& c : {Case{"3 d 6", "0", "Cannot be read at character 2"},
                        Case{"3dx6+", "18", "Cannot be read at character 3"},
                        Case{"5+", "5", "Cannot be read at character 2"}, Case{"2d1+3", "5", ""}}) {
    SetCode(c.code, "2");
    Roll();
    EXPECT_EQ(ResultLines(), QStringList({c.result, c.result})) << c.code;
    EXPECT_EQ(Hint()->isVisible(), *c.hint != '\0') << c.code;
    if (*c.hint == '\0') continue;
    EXPECT_EQ(Hint()->text(), c.hint);
    EXPECT_TRUE(Hint()->toolTip().contains("cannot be read at character")) << Hint()->toolTip().toStdString();
    EXPECT_EQ(roll->mapTo(&window_, QPoint(0, 0)), rollAt);
    EXPECT_GT(window_.height(), height);
  }
  EXPECT_EQ(window_.height(), height);
  SetCode("abc", "1");
  Roll();
  ASSERT_TRUE(Hint()->isVisible());
  CodeBox()->setText("3d6");
  EXPECT_FALSE(Hint()->isVisible());
}

// A term that fails counts 0, as the rules say, and the hint says so: in how
// many rolls, and in its tip which term and why.
TEST_F(DiceWindowTest, AFailedTermIsToldInTheHint) {
  Show();
  SetCode("5+1d6/0", "3");
  Roll();
  EXPECT_EQ(ResultLines(), QStringList({"5", "5", "5"}));
  ASSERT_TRUE(Hint()->isVisible());
  EXPECT_EQ(Hint()->text(), "A term failed in 3 of 3 rolls");
  EXPECT_LE(Hint()->fontMetrics().horizontalAdvance(Hint()->text()), Hint()->width());
  EXPECT_TRUE(Hint()->toolTip().contains("term 2 (\"+1d6/0\"): a division by 0"))
      << Hint()->toolTip().toStdString();
  SetCode("3d6", "1");
  Roll();
  EXPECT_FALSE(Hint()->isVisible());
}

// Enter in the code or the repeat box rolls; Escape closes the window as
// "Close" does.
TEST_F(DiceWindowTest, EnterRollsAndEscapeCloses) {
  Show();
  for (QLineEdit* box : {CodeBox(), RepeatBox()}) {
    SetCode("2d6", "3");
    ResultsBox()->clear();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ResultLines().size(), 3) << box->objectName().toStdString();
  }
  QTest::keyClick(CodeBox(), Qt::Key_Escape);
  EXPECT_TRUE(window_.isHidden());
  EXPECT_EQ(CodeBox()->text(), "2d6");  // hidden, not dropped
}

TEST_F(DiceWindowTest, RepeatThatRollsNothingEmptiesTheResults) {
  for (const char* repeat : {"0", "-2", "", "many"}) {
    SetCode("3d6", "2");
    Roll();
    ASSERT_EQ(ResultLines().size(), 2);
    RepeatBox()->setText(repeat);
    Roll();
    EXPECT_EQ(ResultsBox()->toPlainText(), "") << repeat;
  }
}

TEST_F(DiceWindowTest, QuickButtonsBuildTheCode) {
  Show();
  Command("mnuOptionsQuickButtons")->trigger();
  auto click = [this](const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); };

  for (int i = 0; i < 3; ++i)
    click("cmdQuickCode3");
  EXPECT_EQ(CodeBox()->text(), "d6+d6+d6");

  CodeBox()->clear();
  QTest::keyClicks(CodeBox(), "3");
  click("cmdQuickCode3");
  EXPECT_EQ(CodeBox()->text(), "3+d6");

  CodeBox()->setText("d6");
  click("cmdQuickMD3");
  click("cmdQuickBP1");
  EXPECT_EQ(CodeBox()->text(), "d6*10+2");

  // A multiplier on an empty code makes a code that rolls 0; a bonus one that
  // rolls the bonus.
  click("cmdClearDiceCode");
  click("cmdQuickMD0");
  EXPECT_EQ(CodeBox()->text(), "*2");
  RepeatBox()->setText("1");
  Roll();
  EXPECT_EQ(ResultsBox()->toPlainText(), "0");

  CodeBox()->clear();
  click("cmdQuickBP0");
  Roll();
  EXPECT_EQ(ResultsBox()->toPlainText(), "1");
}

TEST_F(DiceWindowTest, ClearEmptiesOnlyTheCode) {
  SetCode("2d4", "2");
  Roll();
  const QString results = ResultsBox()->toPlainText();
  Command("cmdClearDiceCode")->trigger();
  EXPECT_EQ(CodeBox()->text(), "");
  EXPECT_EQ(ResultsBox()->toPlainText(), results);
}

TEST_F(DiceWindowTest, TypingStopsAtTheBoxLimits) {
  Show();
  RepeatBox()->clear();
  QTest::keyClicks(RepeatBox(), "12345");
  EXPECT_EQ(RepeatBox()->text(), "1234");
  CodeBox()->setText(QString(249, 'd'));
  CodeBox()->end(false);
  QTest::keyClicks(CodeBox(), "66");
  EXPECT_EQ(CodeBox()->text().size(), 250);
}

TEST_F(DiceWindowTest, ClosingOnlyHidesAndKeepsTheContents) {
  Show();
  SetCode("d20", "2");
  Roll();
  const QString results = ResultsBox()->toPlainText();

  // As the window manager asks.
  QCloseEvent request;
  QApplication::sendEvent(&window_, &request);
  EXPECT_FALSE(request.isAccepted());
  EXPECT_TRUE(window_.isHidden());

  Show();
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(window_.isHidden());

  Show();
  QTest::mouseClick(Button("cmdQuit"), Qt::LeftButton);
  EXPECT_TRUE(window_.isHidden());

  Show();
  Command("mnuFileQuit")->trigger();
  EXPECT_TRUE(window_.isHidden());

  EXPECT_EQ(CodeBox()->text(), "d20");
  EXPECT_EQ(RepeatBox()->text(), "2");
  EXPECT_EQ(ResultsBox()->toPlainText(), results);
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
