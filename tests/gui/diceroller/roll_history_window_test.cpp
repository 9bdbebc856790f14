#include "gui/diceroller/roll_history_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeView>

#include "diceroller/dice_roller_fixture.h"

namespace korvath {
namespace {

class RollHistoryTest : public testing::DiceRollerTest {
 protected:
  // Opens the history as a player does: Ctrl+H in the roller.
  RollHistoryWindow* OpenHistory() {
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    CodeBox()->setFocus();
    QTest::keySequence(&window_, QKeySequence(Qt::CTRL | Qt::Key_H));
    auto* history = window_.findChild<RollHistoryWindow*>("frmHistory");
    EXPECT_NE(history, nullptr);
    if (history != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(history));
    }
    return history;
  }
  QTreeView* List(RollHistoryWindow* history) const {
    return testing::Find<QTreeView>(*history, "lstHistory");
  }
  static QString Line(QTreeView* list, int row, int roll = -1) {
    QModelIndex index = list->model()->index(row, 0);
    if (roll >= 0) index = list->model()->index(roll, 0, index);
    return index.data().toString();
  }
};

// Every batch is listed, newest first: a single roll as code and result, a
// batch as its summary that opens to its rolls as the results box wrote them,
// and a code that cannot be read greyed with the reason. The results box
// still holds the last batch only.
TEST_F(RollHistoryTest, ListsEveryBatchOfTheRunNewestFirst) {
  Show();
  Roll("3d6", "1");
  const QString single = ResultsBox()->toPlainText();
  Command("mnuOptionsShowDice")->trigger();
  Roll("2d6", "4");
  const QStringList batch = ResultsBox()->toPlainText().split('\n');
  Roll("3 d 6", "2");
  Roll("3d6", "0");  // rolls nothing: not listed
  EXPECT_EQ(ResultsBox()->toPlainText(), "");

  RollHistoryWindow* history = OpenHistory();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->windowTitle(), "Roll History");
  QTreeView* list = List(history);
  QAbstractItemModel* model = list->model();
  ASSERT_EQ(model->rowCount(), 3);

  EXPECT_EQ(Line(list, 2), "3d6 = " + single);
  EXPECT_EQ(model->rowCount(model->index(2, 0)), 0);

  int sum = 0, least = 99, greatest = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Line(list, 1, i), batch[i]);
    const int result = batch[i].section(' ', 0, 0).toInt();
    sum += result;
    least = std::min(least, result);
    greatest = std::max(greatest, result);
  }
  EXPECT_EQ(Line(list, 1), QString("2d6 \u00d7 4: sum %1, mean %2, least %3, greatest %4")
                               .arg(sum)
                               .arg(QLocale().toString(sum / 4.0, 'g', 6))
                               .arg(least)
                               .arg(greatest));
  EXPECT_FALSE(model->index(1, 0).data(Qt::ForegroundRole).isValid());

  EXPECT_TRUE(
      Line(list, 0).startsWith("3 d 6 \u00d7 2: sum 0, mean 0, least 0, greatest 0 \u2014 cannot be read "
                               "at character 2"))
      << Line(list, 0).toStdString();
  EXPECT_TRUE(model->index(0, 0).data(Qt::ForegroundRole).isValid());
  EXPECT_TRUE(model->index(0, 0, model->index(0, 0)).data(Qt::ForegroundRole).isValid());
  EXPECT_TRUE(model->index(0, 0).data(Qt::ToolTipRole).toString().contains("cannot be read"));

  // A later roll comes at the top while the window is open; an open batch
  // stays open.
  list->expand(model->index(1, 0));
  Roll("d20", "1");
  ASSERT_EQ(model->rowCount(), 4);
  EXPECT_TRUE(Line(list, 0).startsWith("d20 = "));
  EXPECT_TRUE(list->isExpanded(model->index(2, 0)));
  EXPECT_EQ(Line(list, 2, 3), batch[3]);
}

// Lines with their dice are whole, however long: the list scrolls sideways.
TEST_F(RollHistoryTest, LongLinesAreNeverCut) {
  Show();
  Command("mnuOptionsShowDice")->trigger();
  Roll("40d6", "3");
  RollHistoryWindow* history = OpenHistory();
  ASSERT_NE(history, nullptr);
  QTreeView* list = List(history);
  list->expand(list->model()->index(0, 0));
  QApplication::processEvents();
  const QString longest = Line(list, 0, 0);
  EXPECT_GT(longest.size(), 80);
  EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
  const QRect rect = list->visualRect(list->model()->index(0, 0, list->model()->index(0, 0)));
  EXPECT_GE(rect.width(), list->fontMetrics().horizontalAdvance(longest));
  EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
  // The window is the player's to size.
  EXPECT_NE(history->minimumSize(), history->maximumSize());
}

// Ctrl+C copies the selected lines as text, in the order listed, a batch's
// rolls under its summary; Clear empties the list; Escape hides the window.
TEST_F(RollHistoryTest, CopyClearAndClose) {
  Show();
  Roll("2d4", "2");
  Roll("1d1+1", "1");
  RollHistoryWindow* history = OpenHistory();
  ASSERT_NE(history, nullptr);
  QTreeView* list = List(history);
  QAbstractItemModel* model = list->model();
  QItemSelectionModel* selection = list->selectionModel();
  list->expand(model->index(1, 0));
  // Chosen out of order: the copy follows the list.
  selection->select(model->index(1, 0, model->index(1, 0)), QItemSelectionModel::Select);
  selection->select(model->index(0, 0), QItemSelectionModel::Select);
  selection->select(model->index(1, 0), QItemSelectionModel::Select);
  list->setFocus();
  QApplication::clipboard()->clear();
  QTest::keySequence(list, QKeySequence::Copy);
  const QString expected = "1d1+1 = 2\n" + Line(list, 1) + "\n  " + Line(list, 1, 1);
  EXPECT_EQ(QApplication::clipboard()->text(), expected);
  EXPECT_EQ(history->selectedText(), expected);

  QTest::mouseClick(testing::Find<QPushButton>(*history, "cmdClearHistory"), Qt::LeftButton);
  EXPECT_EQ(model->rowCount(), 0);
  EXPECT_TRUE(window_.history().Empty());
  Roll("d4", "1");
  EXPECT_EQ(model->rowCount(), 1);

  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_TRUE(history->isHidden());
  EXPECT_FALSE(window_.isHidden());
  // Shown again, it is the same window with the same list.
  EXPECT_EQ(OpenHistory(), history);
  EXPECT_EQ(model->rowCount(), 1);
}

// The code is looked at once typing pauses, before any roll: where it cannot
// be read shows in the hint line; a code that reads takes the hint away.
TEST_F(RollHistoryTest, TheTypedCodeIsCheckedAfterAPause) {
  Show();
  struct Case {
    const char* typed;
    const char* hint;  // "" for none
  };
  for (const Case& c :
       {Case{"3dx6", "Cannot be read at character 3"}, Case{"2d6+", "Cannot be read at character 4"},
        Case{"4d6dl1", ""}, Case{"d20 ", "Cannot be read at character 4"}, Case{"", ""}}) {
    CodeBox()->clear();
    QTest::keyClicks(CodeBox(), c.typed);
    // Not while typing goes on.
    EXPECT_FALSE(Hint()->isVisible()) << c.typed;
    QTest::qWait(DiceRollerWindow::kTypedCheckMilliseconds + 150);
    EXPECT_EQ(Hint()->isVisible(), *c.hint != '\0') << c.typed;
    if (*c.hint != '\0') {
      EXPECT_EQ(Hint()->text(), c.hint) << c.typed;
    }
    EXPECT_EQ(ResultsBox()->toPlainText(), "") << c.typed;
  }
  EXPECT_TRUE(window_.history().Empty());
}

}  // namespace
}  // namespace korvath
