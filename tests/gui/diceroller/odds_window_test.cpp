// The odds window: following the dice roller's code, telling what it cannot
// work out, staying responsive while it works, and the batch's observed
// frequencies.
#include "gui/diceroller/odds_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <numeric>

#include "gui/diceroller/dice_roller_window.h"
#include "gui/diceroller/odds_chart.h"
#include "gui/diceroller/odds_table_model.h"
#include "gui/toolkit/focus_ring.h"
#include "sheet/window_test_support.h"

namespace korvath {
namespace {

using testing::Find;
using testing::Program;

// A cap on waiting for a result, never a measure of speed.
constexpr int kPatience = 30000;

// Waits until the window shows the odds of the code it follows.
bool Settled(const OddsWindow& window) {
  return QTest::qWaitFor([&] { return !window.isWorking(); }, kPatience);
}

QTableView* Table(const OddsWindow& window) {
  return Find<QTableView>(window, "tblOdds");
}
QString Cell(const OddsWindow& window, int row, int column) {
  const QAbstractItemModel* model = Table(window)->model();
  return model->data(model->index(row, column)).toString();
}
int Rows(const OddsWindow& window) {
  return Table(window)->model()->rowCount();
}
int Columns(const OddsWindow& window) {
  return Table(window)->model()->columnCount();
}
QString Header(const OddsWindow& window, int column) {
  return Table(window)->model()->headerData(column, Qt::Horizontal).toString();
}
QLabel* Label(const OddsWindow& window, const char* name) {
  return Find<QLabel>(window, name);
}
OddsChart* Chart(const OddsWindow& window) {
  return Find<OddsChart>(window, "picChart");
}

class OddsWindowTest : public ::testing::Test {
 protected:
  OddsWindowTest() { window_.show(); }
  void ShowCode(const QString& code) {
    window_.setDiceCode(code);
    ASSERT_TRUE(Settled(window_)) << code.toStdString();
    ASSERT_EQ(window_.shownCode(), code);
  }
  QString Summary() const { return Label(window_, "lblSummary")->text(); }

  OddsWindow window_;
};

TEST_F(OddsWindowTest, ShowsTheDistributionOfTheCode) {
  EXPECT_EQ(window_.windowTitle(), "Dice Odds");
  EXPECT_EQ(window_.objectName(), "frmOdds");
  ShowCode("3d6");

  ASSERT_EQ(Rows(window_), 16);
  EXPECT_EQ(Columns(window_), 2);
  EXPECT_EQ(Cell(window_, 0, OddsTableModel::kResult), "3");
  EXPECT_EQ(Cell(window_, 15, OddsTableModel::kResult), "18");
  // P(=10) = 27/216.
  EXPECT_EQ(Cell(window_, 7, OddsTableModel::kResult), "10");
  EXPECT_EQ(Cell(window_, 7, OddsTableModel::kChance), "12.50%");
  EXPECT_EQ(window_.odds()->outcomes[7].equal, 27.0 / 216);
  EXPECT_EQ(Cell(window_, 0, OddsTableModel::kChance), "0.46%");
  EXPECT_EQ(Header(window_, OddsTableModel::kChance), "P(=)");

  EXPECT_EQ(Label(window_, "lblCode")->text(), "Odds of 3d6");
  EXPECT_EQ(Summary(), "Least 3    Greatest 18    Mean 10.5    Standard deviation 2.958");
  EXPECT_TRUE(Chart(window_)->message().isEmpty());
  EXPECT_EQ(Chart(window_)->chartLayout().bars.size(), 16u);
  EXPECT_FALSE(Label(window_, "lblWorking")->isVisible());
  EXPECT_TRUE(Label(window_, "lblObserved")->text().isEmpty());

  // A new code replaces it.
  ShowCode("2d6*10");
  EXPECT_EQ(Rows(window_), 11);
  EXPECT_EQ(Cell(window_, 1, OddsTableModel::kResult), "30");
  EXPECT_EQ(Summary(), "Least 20    Greatest 120    Mean 70    Standard deviation 24.152");
}

// A product across 0 (which once took the whole program down) shows its
// rows in order; a code in which a term can fail says so in its summary,
// and its tip says which term and why.
TEST_F(OddsWindowTest, ProductsAcrossZeroAndTermsThatCanFail) {
  ShowCode("1d6+1d2*(1d3-2)");
  ASSERT_EQ(Rows(window_), 10);
  EXPECT_EQ(Cell(window_, 0, OddsTableModel::kResult), "-1");
  EXPECT_EQ(Cell(window_, 9, OddsTableModel::kResult), "8");
  EXPECT_EQ(Summary(), "Least -1    Greatest 8    Mean 3.5    Standard deviation 2.141");
  EXPECT_TRUE(Label(window_, "lblSummary")->toolTip().isEmpty());

  ShowCode("1d6+1d6/(1d2-1)");
  const QLabel* summary = Label(window_, "lblSummary");
  EXPECT_TRUE(summary->text().endsWith("A term can fail")) << summary->text().toStdString();
  EXPECT_TRUE(summary->toolTip().contains("term 2 (\"+1d6/(1d2-1)\"): a division by 0"))
      << summary->toolTip().toStdString();
  EXPECT_LE(summary->fontMetrics().horizontalAdvance(summary->text()), summary->width());
}

// Under a German locale the figures take the player's number format; the
// results stay as the dice give them.
TEST_F(OddsWindowTest, FiguresInThePlayersNumberFormat) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  ShowCode("3d6");
  EXPECT_EQ(Cell(window_, 7, OddsTableModel::kChance), QString::fromUtf8("12,50\u00a0%"));
  EXPECT_EQ(Cell(window_, 7, OddsTableModel::kResult), "10");
  EXPECT_EQ(Summary(), "Least 3    Greatest 18    Mean 10,5    Standard deviation 2,958");
}

// With the keyboard on it, the table shows the program's focus ring beyond
// its selection; Tab goes on to "Copy Table" (not from cell to cell) and
// takes the ring away.
TEST_F(OddsWindowTest, TableShowsTheFocusRing) {
  look::InstallFocusRing(*qApp);
  ShowCode("3d6");
  QApplication::setActiveWindow(&window_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  Table(window_)->selectRow(7);
  Table(window_)->setFocus();
  EXPECT_TRUE(testing::ShowsGoldEdge(Table(window_)));
  QTest::keyClick(Table(window_), Qt::Key_Tab);
  EXPECT_TRUE(Find<QPushButton>(window_, "cmdCopyTable")->hasFocus());
  EXPECT_FALSE(testing::ShowsGoldEdge(Table(window_)));
}

// Every control sits where the layout puts it, in pixels.
TEST_F(OddsWindowTest, EveryControlSitsWhereTheLayoutPutsIt) {
  EXPECT_EQ(window_.size(), QSize(560, 628));
  struct Place {
    const char* name;
    QRect rect;
  };
  for (const Place& place : {Place{"lblCode", {8, 6, 460, 18}}, Place{"lblWorking", {472, 7, 80, 17}},
                             Place{"lblAgainst", {8, 31, 56, 18}}, Place{"txtAgainst", {64, 28, 180, 24}},
                             Place{"lblCompare", {256, 31, 62, 18}}, Place{"txtCompare", {318, 28, 234, 24}},
                             Place{"picChart", {8, 58, 544, 220}}, Place{"lblSummary", {8, 284, 430, 17}},
                             Place{"chkWholeRange", {444, 282, 108, 20}},
                             Place{"lblObserved", {8, 302, 544, 17}}, Place{"tabView", {8, 324, 330, 24}},
                             Place{"cmdCopyTable", {452, 323, 100, 25}}, Place{"tblOdds", {8, 350, 544, 222}},
                             Place{"lblLegend", {8, 578, 444, 46}}, Place{"cmdClose", {463, 581, 89, 41}}}) {
    const QWidget* control = Find(window_, place.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), place.rect) << place.name;
  }
}

// What cannot be worked out, or read, is told in words.
TEST_F(OddsWindowTest, TellsWhatItCannotWorkOut) {
  struct Case {
    QString code;
    int rows;
    QStringList message;  // parts of the chart's message
    QString summary;
  };
  const Case cases[] = {
      {"32766d100",
       0,
       {"too many possible results", "more than 1,048,576 results", "between 32766 and 3276600"},
       "Least 32766    Greatest 3276600"},
      {"3d6 ",
       1,
       {"\u201c3d6 \u201d cannot be read", "gives 0", "character 4 (a blank)", "without blanks"},
       "Always 0"},
      {"2d6+1e",
       1,
       {"cannot be read", "at character 6 (\"e\"): a character outside the dice notation"},
       "Always 0"},
      {"2.50", 1, {"cannot be read", "shortest form"}, "Always 0"},
      // The reader's own reason, as the dice roller gives it.
      {"4d6d1kh1", 1, {"at character 4 (\"d\"): a second \"d\" after the number of sides"}, "Always 0"},
      {"3d6\u00e9+1", 1, {"at character 4 (\"\u00e9\"): a character outside the dice notation"}, "Always 0"},
      {"", 0, {"Type a dice code"}, ""},
      // A long code is shortened in the middle: it has no blanks to wrap at.
      {QString(120, 'd') + " ",
       1,
       {"\u201c" + QString(24, 'd') + "\u2026" + QString(22, 'd') + " \u201d", "blanks"},
       "Always 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    ShowCode("d4");  // so that each case is a change
    ShowCode(c.code);
    EXPECT_EQ(Rows(window_), c.rows);
    for (const QString& part : c.message)
      EXPECT_TRUE(Chart(window_)->message().contains(part)) << Chart(window_)->message().toStdString();
    EXPECT_TRUE(Chart(window_)->chartLayout().bars.empty());
    EXPECT_EQ(Summary(), c.summary);
    if (c.rows == 1) {
      EXPECT_EQ(Cell(window_, 0, OddsTableModel::kResult), "0");
      EXPECT_EQ(Cell(window_, 0, OddsTableModel::kChance), "100%");
    }
  }
  // A plain number is read, and rolls itself.
  ShowCode("2.5");
  EXPECT_TRUE(Chart(window_)->message().isEmpty());
  EXPECT_EQ(Summary(), "Always 2");
}

// The table holds every result of a large code; the chart gathers them into
// groups of a pixel or more.
TEST_F(OddsWindowTest, AMillionResults) {
  ShowCode("32d32766");
  EXPECT_EQ(Rows(window_), 32 * 32765 + 1);
  EXPECT_EQ(Cell(window_, 0, OddsTableModel::kResult), "32");
  EXPECT_EQ(Cell(window_, Rows(window_) - 1, OddsTableModel::kResult), "1048512");
  Table(window_)->scrollToBottom();
  const ChartLayout& chart = Chart(window_)->chartLayout();
  EXPECT_TRUE(chart.gathered);
  EXPECT_LE(chart.bars.size(), static_cast<size_t>(Chart(window_)->plotRect().width()));
}

// The table shows the chance of exactly, at least or at most each result, and
// opens at the likeliest result.
TEST_F(OddsWindowTest, TableViewsAndTheLikeliestResult) {
  // The first odds the window shows as well as later ones.
  ShowCode("8d6!");
  QApplication::processEvents();
  const int mode = static_cast<int>(
      std::max_element(window_.odds()->outcomes.begin(), window_.odds()->outcomes.end(),
                       [](const DiceOutcome& a, const DiceOutcome& b) { return a.equal < b.equal; }) -
      window_.odds()->outcomes.begin());
  EXPECT_LE(Table(window_)->rowAt(0), mode);
  EXPECT_GE(Table(window_)->rowAt(Table(window_)->viewport()->height() - 1), mode);
  EXPECT_GT(Table(window_)->rowAt(0), 0);

  ShowCode("3d6");
  auto* views = Find<QTabBar>(window_, "tabView");
  ASSERT_EQ(views->count(), 3);
  EXPECT_EQ(views->tabText(0), "Exactly");
  struct Case {
    int view;
    QString header, tenth, first;
  };
  for (const Case& c : {Case{1, "P(\u2265)", "62.50%", "100%"}, Case{2, "P(\u2264)", "50.00%", "0.46%"},
                        Case{0, "P(=)", "12.50%", "0.46%"}}) {
    views->setCurrentIndex(c.view);
    EXPECT_EQ(Header(window_, OddsTableModel::kChance), c.header);
    EXPECT_EQ(Cell(window_, 7, OddsTableModel::kChance), c.tenth);
    EXPECT_EQ(Cell(window_, 0, OddsTableModel::kChance), c.first);
  }
  // 10d100's likeliest results are far from its first row.
  ShowCode("10d100");
  QApplication::processEvents();
  const QTableView* table = Table(window_);
  const int top = table->rowAt(0), bottom = table->rowAt(table->viewport()->height() - 1);
  EXPECT_LE(top, 505 - 10);
  EXPECT_GE(bottom, 505 - 10);
  EXPECT_GT(top, 300);
}

// A batch in the views "At Least" and "At Most" counts the rolls at least or
// at most each result.
TEST_F(OddsWindowTest, TheBatchInEachView) {
  ShowCode("d6");
  window_.showBatch("d6", {1, 1, 3, 6});
  auto* views = Find<QTabBar>(window_, "tabView");
  struct Case {
    int view;
    QStringList counts;  // for 1 to 6
  };
  for (const Case& c : {Case{0, {"2", "0", "1", "0", "0", "1"}}, Case{1, {"4", "2", "2", "1", "1", "1"}},
                        Case{2, {"2", "2", "3", "3", "3", "4"}}}) {
    views->setCurrentIndex(c.view);
    for (int row = 0; row < 6; ++row)
      EXPECT_TRUE(Cell(window_, row, OddsTableModel::kObserved).endsWith("(" + c.counts[row] + ")"))
          << c.view << ", " << row << ": " << Cell(window_, row, OddsTableModel::kObserved).toStdString();
  }
}

// The table copies as tab-separated text with every chance to 15 digits:
// the selected rows, or all.
TEST_F(OddsWindowTest, CopiesTheTableAsTabSeparatedText) {
  ShowCode("2d4");
  Find<QPushButton>(window_, "cmdCopyTable")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "Result\tP(=)\tP(>=)\tP(<=)\n2\t0.0625\t1\t0.0625\n3\t0.125\t0.9375\t0.1875\n"
            "4\t0.1875\t0.8125\t0.375\n5\t0.25\t0.625\t0.625\n6\t0.1875\t0.375\t0.8125\n"
            "7\t0.125\t0.1875\t0.9375\n8\t0.0625\t0.0625\t1\n");

  ShowCode("3d6");
  window_.showBatch("3d6", {10, 10, 3});
  Table(window_)->setFocus();
  Table(window_)->selectRow(7);
  QTest::keyClick(Table(window_), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(Table(window_), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "Result\tP(=)\tP(>=)\tP(<=)\tObserved\n10\t0.125\t0.625\t0.5\t2\n11\t0.125\t0.5\t0.625\t0\n");
}

// Against another code: the chances of higher, equal and lower, and the odds
// of the difference in the chart and the table.
TEST_F(OddsWindowTest, AContestAgainstAnotherCode) {
  ShowCode("d6");
  Find<QLineEdit>(window_, "txtAgainst")->setText("d6");
  ASSERT_TRUE(Settled(window_));
  ASSERT_NE(window_.contest(), nullptr);
  EXPECT_EQ(Summary(), "Higher 41.67%    Equal 16.67%    Lower 41.67%");
  EXPECT_EQ(Label(window_, "lblCode")->text(), "Odds of d6 against d6");
  ASSERT_EQ(Rows(window_), 11);
  EXPECT_EQ(Cell(window_, 0, OddsTableModel::kResult), "-5");
  EXPECT_EQ(Cell(window_, 5, OddsTableModel::kChance), "16.67%");
  EXPECT_EQ(Chart(window_)->chartLayout().bars.size(), 11u);

  // The example of the help: advantage plus 5 against a d20 plus 8.
  ShowCode("2d20kh1+5");
  Find<QLineEdit>(window_, "txtAgainst")->setText("d20+8");
  ASSERT_TRUE(Settled(window_));
  // Higher: 8,000 - ... worked out by counting the 8,000 ways.
  const DiceContest reference = ComputeDiceContest("2d20kh1+5", "d20+8");
  EXPECT_EQ(window_.contest()->greater, reference.greater);
  EXPECT_TRUE(Summary().startsWith("Higher " + ExactPercent(reference.greater, reference.greaterError)))
      << Summary().toStdString();

  // A batch is of the code alone: not shown against a difference.
  window_.showBatch("2d20kh1+5", {20, 21});
  EXPECT_EQ(Columns(window_), 2);

  // An unreadable code against says so; emptied, the odds of the code return.
  Find<QLineEdit>(window_, "txtAgainst")->setText("d6+e");
  ASSERT_TRUE(Settled(window_));
  EXPECT_TRUE(Chart(window_)->message().contains("\u201cd6+e\u201d cannot be read"))
      << Chart(window_)->message().toStdString();
  Find<QLineEdit>(window_, "txtAgainst")->clear();
  ASSERT_TRUE(Settled(window_));
  EXPECT_EQ(window_.contest(), nullptr);
  EXPECT_EQ(Rows(window_), 20);
  EXPECT_EQ(Columns(window_), 3);
}

// Compared codes are drawn on the same chart; the whole range is a choice.
TEST_F(OddsWindowTest, ComparedCodesAndTheWholeRange) {
  ShowCode("2d6");
  Find<QLineEdit>(window_, "txtCompare")->setText(" 1d12 ; 3d4;; d6+e ");
  ASSERT_TRUE(Settled(window_));
  ASSERT_NE(window_.workedOut(), nullptr);
  EXPECT_EQ(window_.workedOut()->compared, (QStringList{"1d12", "3d4", "d6+e"}));
  const ChartLayout& chart = Chart(window_)->chartLayout();
  ASSERT_EQ(chart.compared.size(), 3u);
  EXPECT_EQ(chart.compared[0].size(), 12u);
  EXPECT_EQ(chart.compared[1].size(), 10u);
  // An unreadable code rolls 0, which is on the chart too.
  EXPECT_EQ(chart.compared[2].size(), 1u);
  EXPECT_EQ(chart.bars.front().first, 2);
  EXPECT_DOUBLE_EQ(chart.low, -0.5);

  auto* whole = Find<QCheckBox>(window_, "chkWholeRange");
  EXPECT_FALSE(whole->isEnabled());  // nothing left out
  Find<QLineEdit>(window_, "txtCompare")->clear();
  ShowCode("8d6!");
  EXPECT_TRUE(whole->isEnabled());
  EXPECT_LT(Chart(window_)->chartLayout().bars.back().last, 200);
  whole->setChecked(true);
  EXPECT_EQ(Chart(window_)->chartLayout().bars.back().last, 4848);
  whole->setChecked(false);
  EXPECT_LT(Chart(window_)->chartLayout().bars.back().last, 200);
}

// A hidden window notes the code and works it out once shown.
TEST_F(OddsWindowTest, AHiddenWindowWaitsUntilShown) {
  ShowCode("d6");
  window_.hide();
  window_.setDiceCode("d8");
  QTest::qWait(OddsWindow::kSettleMilliseconds * 3);
  EXPECT_EQ(window_.shownCode(), "d6");
  EXPECT_TRUE(window_.isWorking());
  window_.show();
  ASSERT_TRUE(Settled(window_));
  EXPECT_EQ(window_.shownCode(), "d8");
  EXPECT_EQ(Rows(window_), 8);
}

// ---- With the dice roller ----------------------------------------------------------

class OddsWithDiceTest : public ::testing::Test {
 protected:
  OddsWithDiceTest() : dice_(program_.windows->Dice()) { dice_.show(); }

  OddsWindow& OpenOdds() {
    Find<QAction>(dice_, "mnuOptionsOdds")->trigger();
    EXPECT_TRUE(program_.windows->IsLoaded(WindowId::Odds));
    OddsWindow& odds = program_.windows->Odds();
    EXPECT_TRUE(odds.isVisible());
    return odds;
  }
  QLineEdit* CodeBox() const { return Find<QLineEdit>(dice_, "txtDiceCode"); }
  void Type(const QString& code) {
    CodeBox()->setFocus();
    CodeBox()->selectAll();
    QTest::keyClick(CodeBox(), Qt::Key_Delete);
    QTest::keyClicks(CodeBox(), code);
  }
  void Roll(const QString& repeat) {
    Find<QLineEdit>(dice_, "txtRep")->setText(repeat);
    QTest::mouseClick(Find<QPushButton>(dice_, "cmdRollDice"), Qt::LeftButton);
  }

  Program program_;
  DiceRollerWindow& dice_;
};

// The Options menu opens the window on the code already typed; it follows
// what is typed next. Escape hides it; the window manager's close unloads it.
TEST_F(OddsWithDiceTest, OpensFromTheDiceRollerAndFollowsItsCode) {
  EXPECT_FALSE(program_.windows->IsLoaded(WindowId::Odds));
  EXPECT_EQ(Find<QMenu>(dice_, "mnuOptions")->actions().indexOf(Find<QAction>(dice_, "mnuOptionsOdds")),
            1);  // below the quick buttons
  Type("3d6");
  OddsWindow& odds = OpenOdds();
  ASSERT_TRUE(Settled(odds));
  EXPECT_EQ(odds.shownCode(), "3d6");
  EXPECT_EQ(Rows(odds), 16);

  Type("d20");
  EXPECT_EQ(odds.diceCode(), "d20");
  ASSERT_TRUE(Settled(odds));
  EXPECT_EQ(odds.shownCode(), "d20");
  EXPECT_EQ(Rows(odds), 20);
  // The quick buttons and Clear change the code as typing does.
  QTest::mouseClick(Find<QPushButton>(dice_, "cmdClearDiceCode"), Qt::LeftButton);
  EXPECT_EQ(odds.diceCode(), "");
  Find<QAction>(dice_, "mnuOptionsQuickButtons")->trigger();
  QTest::mouseClick(Find<QPushButton>(dice_, "cmdQuickCode3"), Qt::LeftButton);
  EXPECT_EQ(odds.diceCode(), "d6");

  ASSERT_TRUE(QTest::qWaitForWindowActive(&odds));
  QTest::keyClick(&odds, Qt::Key_Escape);
  EXPECT_FALSE(odds.isVisible());
  EXPECT_TRUE(program_.windows->IsLoaded(WindowId::Odds));
  OpenOdds();
  QPointer<OddsWindow> closed = &odds;
  closed->close();
  EXPECT_FALSE(program_.windows->IsLoaded(WindowId::Odds));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  // The dice roller goes on without it, and a fresh one follows it again.
  Type("2d4");
  Roll("3");
  OddsWindow& fresh = OpenOdds();
  ASSERT_TRUE(Settled(fresh));
  EXPECT_EQ(fresh.shownCode(), "2d4");
}

// A batch rolled before the odds window was ever opened shows when it opens,
// as long as the roller still holds its code.
TEST_F(OddsWithDiceTest, ABatchRolledBeforeTheWindowOpensShowsInIt) {
  Type("2d6/3");
  Roll("500");
  ASSERT_FALSE(program_.windows->IsLoaded(WindowId::Odds));
  OddsWindow& odds = OpenOdds();
  ASSERT_TRUE(Settled(odds));
  EXPECT_EQ(odds.observed().rolls, 500);
  EXPECT_EQ(Columns(odds), 3);
  EXPECT_TRUE(Label(odds, "lblObserved")->text().startsWith("Batch of 500 rolls"))
      << Label(odds, "lblObserved")->text().toStdString();

  // Closed by the window manager and opened again: still there. Not for another code.
  QPointer<OddsWindow> closed = &odds;
  closed->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  OddsWindow& again = OpenOdds();
  ASSERT_TRUE(Settled(again));
  EXPECT_EQ(again.observed().rolls, 500);
  EXPECT_TRUE(Label(again, "lblObserved")->text().startsWith("Batch of 500 rolls"));
  EXPECT_EQ(Columns(again), 3);
  Type("2d6");
  EXPECT_TRUE(again.observed().Empty());
  EXPECT_TRUE(Label(again, "lblObserved")->text().isEmpty());
}

// While a slow code is worked out the window answers: the player types on,
// the code typed replaces the pending one, and the slow result is dropped.
TEST_F(OddsWithDiceTest, StaysResponsiveWhileASlowCodeIsWorkedOut) {
  OddsWindow& odds = OpenOdds();
  QStringList shown;
  QObject::connect(&odds, &OddsWindow::oddsShown, &odds, [&](const QString& code) { shown << code; });
  // The odds thread is held while the player types on, so that the slow code
  // is still pending however busy the machine is.
  QSemaphore held;
  QFuture<void> hold = QtConcurrent::run(&OddsWindow::workers(), [&held] { held.acquire(); });
  bool released = false;
  const auto release = qScopeGuard([&] {
    if (!released) held.release();
    hold.waitForFinished();
  });

  Type("32d32766");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Label(odds, "lblWorking")->isVisible(); }, kPatience));
  EXPECT_TRUE(odds.isWorking());
  Type("3d6");
  EXPECT_EQ(CodeBox()->text(), "3d6");
  EXPECT_TRUE(odds.isWorking());
  EXPECT_TRUE(Label(odds, "lblWorking")->isVisible());

  held.release();
  released = true;
  ASSERT_TRUE(Settled(odds));
  EXPECT_EQ(odds.shownCode(), "3d6");
  EXPECT_EQ(Rows(odds), 16);
  EXPECT_EQ(shown, QStringList{"3d6"});
  EXPECT_FALSE(Label(odds, "lblWorking")->isVisible());
}

// After a batch the window shows what it rolled beside the exact odds; a new
// code clears it.
TEST_F(OddsWithDiceTest, ShowsTheBatchBesideTheOddsUntilTheCodeChanges) {
  OddsWindow& odds = OpenOdds();
  Type("3d6");
  // Rolled before the odds are worked out: shown with them.
  Roll("100");
  ASSERT_TRUE(Settled(odds));
  ASSERT_EQ(odds.shownCode(), "3d6");

  ASSERT_EQ(Columns(odds), 3);
  EXPECT_EQ(Header(odds, OddsTableModel::kObserved), "Observed");
  const QStringList rolled = Find<QPlainTextEdit>(dice_, "txtResults")->toPlainText().split('\n');
  ASSERT_EQ(rolled.size(), 100);
  int total = 0;
  for (int row = 0; row < Rows(odds); ++row) {
    const QString result = Cell(odds, row, OddsTableModel::kResult);
    const auto count = static_cast<int>(rolled.count(result));
    total += count;
    EXPECT_TRUE(Cell(odds, row, OddsTableModel::kObserved).endsWith(" (" + QString::number(count) + ")"))
        << result.toStdString() << ": " << Cell(odds, row, OddsTableModel::kObserved).toStdString();
  }
  EXPECT_EQ(total, 100);
  int sum = 0;
  for (const QString& r : rolled)
    sum += r.toInt();
  EXPECT_EQ(Label(odds, "lblObserved")->text(),
            "Batch of 100 rolls, observed mean " + QString::fromStdString(AverageText(sum / 100.0)));
  double shares = 0;
  for (const ChartBar& bar : Chart(odds)->chartLayout().bars)
    shares += bar.observed;
  EXPECT_NEAR(shares, 1, 1e-12);

  // Another batch of the same code replaces the first.
  Roll("1");
  EXPECT_EQ(odds.observed().rolls, 1);
  EXPECT_TRUE(Label(odds, "lblObserved")->text().startsWith("Batch of 1 roll, observed mean "));

  // A new code drops the batch; a repeat that rolls nothing leaves none.
  Type("d6");
  EXPECT_TRUE(odds.observed().Empty());
  EXPECT_TRUE(Label(odds, "lblObserved")->text().isEmpty());
  ASSERT_TRUE(Settled(odds));
  EXPECT_EQ(Columns(odds), 2);
  Roll("5");
  EXPECT_EQ(Columns(odds), 3);
  Roll("0");
  EXPECT_EQ(Columns(odds), 2);
  for (const ChartBar& bar : Chart(odds)->chartLayout().bars)
    EXPECT_EQ(bar.observed, 0);
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
