#include "gui/diceroller/dice_roller_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "core/common/random.h"

namespace korvath {
namespace {

class DiceWindowTest : public ::testing::Test {
 protected:
  DiceWindowTest() : random_(42), window_(random_) { window_.Form_Load(); }

  void Show() {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  void SetCode(const QString& code, const QString& repeat) {
    window_.txtDiceCode->setText(code);
    window_.txtRep->setText(repeat);
  }
  QStringList ResultLines() const {
    QString text = window_.txtResults->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
  }
  int ContentBottom() const { return window_.picBottom->y() + window_.picBottom->height(); }

  Random random_;
  DiceRollerWindow window_;
};

TEST_F(DiceWindowTest, StartsWithTheQuickButtonsHidden) {
  Show();
  EXPECT_EQ(window_.windowTitle(), "Kobix");
  EXPECT_TRUE(window_.picQuickButtons->isHidden());
  EXPECT_EQ(window_.mnuOptionsQuickButtons->text(), "&Show Quick Buttons");
  EXPECT_EQ(window_.picBottom->y(), 56);
  EXPECT_EQ(window_.DesignOuterHeight(), 230);
  EXPECT_EQ(window_.width(), 177);
  // The menu bar, then the controls down to picBottom's bottom edge: nothing
  // cut off and no gap below.
  EXPECT_EQ(window_.height(), window_.menuBar()->height() + ContentBottom());
  EXPECT_EQ(window_.centralWidget()->geometry().bottom() + 1, window_.height());
  EXPECT_EQ(window_.txtRep->text(), "1");
  EXPECT_TRUE(window_.lblProgrammer->text().contains(" by ")) << window_.lblProgrammer->text().toStdString();
}

TEST_F(DiceWindowTest, MenuEntryShowsAndHidesTheQuickButtons) {
  Show();
  const int firstHeight = window_.height();

  window_.mnuOptionsQuickButtons->trigger();
  EXPECT_TRUE(window_.picQuickButtons->isVisible());
  EXPECT_EQ(window_.mnuOptionsQuickButtons->text(), "&Hide Quick Buttons");
  EXPECT_EQ(window_.picBottom->y(), 232);
  EXPECT_EQ(window_.DesignOuterHeight(), 406);
  EXPECT_EQ(window_.height(), firstHeight + 176);
  EXPECT_EQ(window_.height(), window_.menuBar()->height() + ContentBottom());
  EXPECT_EQ(window_.cmdQuickCode[9]->geometry(), QRect(128, 32, 33, 17));
  EXPECT_EQ(window_.cmdQuickBP[5]->geometry(), QRect(0, 144, 33, 17));

  window_.mnuOptionsQuickButtons->trigger();
  EXPECT_FALSE(window_.picQuickButtons->isVisible());
  EXPECT_EQ(window_.mnuOptionsQuickButtons->text(), "&Show Quick Buttons");
  EXPECT_EQ(window_.picBottom->y(), 56);
  EXPECT_EQ(window_.DesignOuterHeight(), 230);
  EXPECT_EQ(window_.height(), firstHeight);
}

TEST_F(DiceWindowTest, RollsOneResultPerLine) {
  Show();
  SetCode("3d6", "1");
  QTest::mouseClick(window_.cmdRollDice, Qt::LeftButton);
  QStringList lines = ResultLines();
  ASSERT_EQ(lines.size(), 1);
  bool number = false;
  int value = lines[0].toInt(&number);
  EXPECT_TRUE(number) << lines[0].toStdString();
  EXPECT_GE(value, 3);
  EXPECT_LE(value, 18);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy pointer is gone again

  window_.txtRep->setText("3");
  window_.cmdRollDice_Click();
  lines = ResultLines();
  ASSERT_EQ(lines.size(), 3);
  for (const QString& line : lines)
    EXPECT_FALSE(line.isEmpty());
  EXPECT_FALSE(window_.txtResults->toPlainText().contains('\r'));
}

// Off at the start; on, each result is followed by its dice, the dice that do
// not count in parentheses, and the results stay those the odds window gets.
TEST_F(DiceWindowTest, ShowEachDieWritesTheDiceBesideEachResult) {
  Show();
  EXPECT_TRUE(window_.mnuOptionsShowDice->isCheckable());
  EXPECT_FALSE(window_.mnuOptionsShowDice->isChecked());
  EXPECT_EQ(window_.mnuOptions->actions().indexOf(window_.mnuOptionsShowDice),
            window_.mnuOptions->actions().indexOf(window_.mnuOptionsOdds) + 1);
  SetCode("4d6dl1", "5");
  window_.cmdRollDice_Click();
  for (const QString& line : ResultLines())
    EXPECT_TRUE(QRegularExpression("^\\d+$").match(line).hasMatch()) << line.toStdString();

  window_.mnuOptionsShowDice->trigger();
  EXPECT_TRUE(window_.mnuOptionsShowDice->isChecked());
  window_.cmdRollDice_Click();
  const QStringList lines = ResultLines();
  ASSERT_EQ(lines.size(), 5);
  const QRegularExpression shape("^(\\d+) \\[(\\(?\\d\\)? ?){4}\\]$");
  for (int i = 0; i < lines.size(); ++i) {
    const QRegularExpressionMatch match = shape.match(lines[i]);
    ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
    EXPECT_EQ(lines[i].count('('), 1) << lines[i].toStdString();
    EXPECT_EQ(match.captured(1).toInt(), window_.LastBatch()[static_cast<size_t>(i)]);
  }
  // A line longer than the box shows whole where the pointer rests on it.
  QTextCursor second(window_.txtResults->document()->findBlockByNumber(1));
  EXPECT_EQ(window_.ResultLineAt(window_.txtResults->cursorRect(second).center()), lines[1]);
  EXPECT_EQ(window_.ResultLineAt(QPoint(5, window_.txtResults->viewport()->height() - 2)), "");
}

// A result wider than the narrow results box stays on one line (a second line
// would read as a second roll); the box scrolls sideways instead.
TEST_F(DiceWindowTest, LongResultsStayOnOneLineEach) {
  Show();
  SetCode("-2000000000-100000000", "2");
  window_.cmdRollDice_Click();
  ASSERT_EQ(ResultLines(), QStringList({"-2100000000", "-2100000000"}));
  QTextDocument* document = window_.txtResults->document();
  ASSERT_EQ(document->blockCount(), 2);
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
  EXPECT_EQ(window_.txtResults->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_GT(window_.txtResults->horizontalScrollBar()->maximum(), 0);
}

// A code the rules cannot read wholly rolls as the rules say, and a hint under
// the controls tells where its reading stops; no control moves for it, and
// a code read wholly, or a new code, takes the hint away.
TEST_F(DiceWindowTest, UnreadableCodeShowsWhereItsReadingStops) {
  Show();
  const QPoint rollAt = window_.cmdRollDice->mapTo(&window_, QPoint(0, 0));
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
    window_.cmdRollDice_Click();
    EXPECT_EQ(ResultLines(), QStringList({c.result, c.result})) << c.code;
    EXPECT_EQ(window_.lblCodeHint->isVisible(), *c.hint != '\0') << c.code;
    if (*c.hint == '\0') continue;
    EXPECT_EQ(window_.lblCodeHint->text(), c.hint);
    EXPECT_TRUE(window_.lblCodeHint->toolTip().contains("cannot be read at character"))
        << window_.lblCodeHint->toolTip().toStdString();
    EXPECT_EQ(window_.cmdRollDice->mapTo(&window_, QPoint(0, 0)), rollAt);
    EXPECT_GT(window_.height(), height);
  }
  EXPECT_EQ(window_.height(), height);
  SetCode("abc", "1");
  window_.cmdRollDice_Click();
  ASSERT_TRUE(window_.lblCodeHint->isVisible());
  window_.txtDiceCode->setText("3d6");
  EXPECT_FALSE(window_.lblCodeHint->isVisible());
}

// A term that fails counts 0, as the rules say, and the hint says so: in how
// many rolls, and in its tip which term and why.
TEST_F(DiceWindowTest, AFailedTermIsToldInTheHint) {
  Show();
  SetCode("5+1d6/0", "3");
  window_.cmdRollDice_Click();
  EXPECT_EQ(ResultLines(), QStringList({"5", "5", "5"}));
  ASSERT_TRUE(window_.lblCodeHint->isVisible());
  EXPECT_EQ(window_.lblCodeHint->text(), "A term failed in 3 of 3 rolls");
  EXPECT_LE(window_.lblCodeHint->fontMetrics().horizontalAdvance(window_.lblCodeHint->text()),
            window_.lblCodeHint->width());
  EXPECT_TRUE(window_.lblCodeHint->toolTip().contains("term 2 (\"+1d6/0\"): a division by 0"))
      << window_.lblCodeHint->toolTip().toStdString();
  SetCode("3d6", "1");
  window_.cmdRollDice_Click();
  EXPECT_FALSE(window_.lblCodeHint->isVisible());
}

// Enter in the code or the repeat box rolls; Escape closes the window as
// "Close" does.
TEST_F(DiceWindowTest, EnterRollsAndEscapeCloses) {
  Show();
  for (QLineEdit* box : {window_.txtDiceCode, window_.txtRep}) {
    SetCode("2d6", "3");
    window_.txtResults->clear();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ResultLines().size(), 3) << box->objectName().toStdString();
  }
  QTest::keyClick(window_.txtDiceCode, Qt::Key_Escape);
  EXPECT_TRUE(window_.isHidden());
  EXPECT_EQ(window_.txtDiceCode->text(), "2d6");  // hidden, not dropped
}

TEST_F(DiceWindowTest, RepeatThatRollsNothingEmptiesTheResults) {
  for (const char* repeat : {"0", "-2", "", "many"}) {
    SetCode("3d6", "2");
    window_.cmdRollDice_Click();
    ASSERT_EQ(ResultLines().size(), 2);
    window_.txtRep->setText(repeat);
    window_.cmdRollDice_Click();
    EXPECT_EQ(window_.txtResults->toPlainText(), "") << repeat;
  }
}

TEST_F(DiceWindowTest, QuickButtonsBuildTheCode) {
  Show();
  window_.mnuOptionsQuickButtons->trigger();

  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(window_.cmdQuickCode[3], Qt::LeftButton);
  EXPECT_EQ(window_.txtDiceCode->text(), "d6+d6+d6");

  window_.txtDiceCode->clear();
  QTest::keyClicks(window_.txtDiceCode, "3");
  QTest::mouseClick(window_.cmdQuickCode[3], Qt::LeftButton);
  EXPECT_EQ(window_.txtDiceCode->text(), "3+d6");

  window_.txtDiceCode->setText("d6");
  QTest::mouseClick(window_.cmdQuickMD[3], Qt::LeftButton);
  QTest::mouseClick(window_.cmdQuickBP[1], Qt::LeftButton);
  EXPECT_EQ(window_.txtDiceCode->text(), "d6*10+2");

  // A multiplier on an empty code makes a code that rolls 0; a bonus one that
  // rolls the bonus.
  QTest::mouseClick(window_.cmdClearDiceCode, Qt::LeftButton);
  QTest::mouseClick(window_.cmdQuickMD[0], Qt::LeftButton);
  EXPECT_EQ(window_.txtDiceCode->text(), "*2");
  window_.txtRep->setText("1");
  window_.cmdRollDice_Click();
  EXPECT_EQ(window_.txtResults->toPlainText(), "0");

  window_.txtDiceCode->clear();
  QTest::mouseClick(window_.cmdQuickBP[0], Qt::LeftButton);
  window_.cmdRollDice_Click();
  EXPECT_EQ(window_.txtResults->toPlainText(), "1");
}

TEST_F(DiceWindowTest, ClearEmptiesOnlyTheCode) {
  SetCode("2d4", "2");
  window_.cmdRollDice_Click();
  const QString results = window_.txtResults->toPlainText();
  window_.cmdClearDiceCode_Click();
  EXPECT_EQ(window_.txtDiceCode->text(), "");
  EXPECT_EQ(window_.txtResults->toPlainText(), results);
}

TEST_F(DiceWindowTest, TypingStopsAtTheBoxLimits) {
  Show();
  window_.txtRep->clear();
  QTest::keyClicks(window_.txtRep, "12345");
  EXPECT_EQ(window_.txtRep->text(), "1234");
  window_.txtDiceCode->setText(QString(249, 'd'));
  window_.txtDiceCode->end(false);
  QTest::keyClicks(window_.txtDiceCode, "66");
  EXPECT_EQ(window_.txtDiceCode->text().size(), 250);
}

TEST_F(DiceWindowTest, ClosingOnlyHidesAndKeepsTheContents) {
  Show();
  SetCode("d20", "2");
  window_.cmdRollDice_Click();
  const QString results = window_.txtResults->toPlainText();

  // As the window manager asks.
  QCloseEvent request;
  QApplication::sendEvent(&window_, &request);
  EXPECT_FALSE(request.isAccepted());
  EXPECT_TRUE(window_.isHidden());

  Show();
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(window_.isHidden());

  Show();
  QTest::mouseClick(window_.cmdQuit, Qt::LeftButton);
  EXPECT_TRUE(window_.isHidden());

  Show();
  window_.mnuFileQuit->trigger();
  EXPECT_TRUE(window_.isHidden());

  EXPECT_EQ(window_.txtDiceCode->text(), "d20");
  EXPECT_EQ(window_.txtRep->text(), "2");
  EXPECT_EQ(window_.txtResults->toPlainText(), results);
}

}  // namespace
}  // namespace korvath

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir cacheFolder;  // pictures cached by the windows, not in the user's folder
  if (cacheFolder.isValid()) qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheFolder.path()));
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
