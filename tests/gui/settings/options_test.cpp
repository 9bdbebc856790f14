// The options window: loading the settings into it, the text normalised when
// the box loses the focus, and storing with "Close".
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "app/app_test_support.h"
#include "gui/export/print_window.h"
#include "gui/settings/options_window.h"

namespace korvath {
namespace {

using apptest::State;

class OptionsTest : public ::testing::Test {
 protected:
  // Shows the window as "&Options" does from the active sheet window (here the
  // print window stands in for it) and waits until it is active.
  OptionsWindow& Open() {
    state.windows->ShowModeless(WindowId::Print);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&state.windows->Print()));
    state.windows->ShowModeless(WindowId::Options);
    OptionsWindow& options = state.windows->Options();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&options));
    return options;
  }
  // Replaces the text of the box by typing.
  void Type(OptionsWindow& options, const QString& text) {
    QLineEdit* box = options.txtOption[0];
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  State state;
};

TEST_F(OptionsTest, Layout) {
  OptionsWindow& options = state.windows->Options();
  EXPECT_EQ(options.windowTitle(), "Options");
  EXPECT_EQ(options.size(), QSize(249, 57));
  EXPECT_EQ(options.chkOption[0]->text(), "Enforce Minimum Stat");
  EXPECT_EQ(options.chkOption[0]->geometry(), QRect(8, 8, 129, 17));
  EXPECT_EQ(options.Label1->text(), "Minimum Stat");
  EXPECT_EQ(options.Label1->geometry().topLeft(), QPoint(24, 32));
  EXPECT_EQ(options.Label1->height(), 17);
  // At least 65 wide, and wide enough for its caption, left of the box.
  EXPECT_GE(options.Label1->width(), 65);
  EXPECT_GE(options.Label1->width(), options.Label1->fontMetrics().horizontalAdvance("Minimum Stat"));
  EXPECT_LT(options.Label1->geometry().right(), options.txtOption[0]->x());
  EXPECT_EQ(options.txtOption[0]->geometry(), QRect(96, 32, 33, 21));
  EXPECT_EQ(options.cmdClose->text(), "Close");
  EXPECT_EQ(options.cmdClose->geometry(), QRect(152, 8, 89, 41));
  EXPECT_FALSE(options.cmdClose->icon().isNull());
}

TEST_F(OptionsTest, OpeningShowsTheSettingsAndCloseKeepsThem) {
  state.settings.EnforceMinStat = true;
  state.settings.MinStat = 3;
  OptionsWindow& options = Open();
  EXPECT_TRUE(options.chkOption[0]->isChecked());
  EXPECT_EQ(options.txtOption[0]->text(), " 3");

  QTest::mouseClick(options.cmdClose, Qt::LeftButton);

  EXPECT_EQ(state.settings.MinStat, 3);
  EXPECT_TRUE(state.settings.EnforceMinStat);
  EXPECT_FALSE(options.isVisible());
  EXPECT_TRUE(state.windows->IsLoaded(WindowId::Options));
}

// Escape closes the options window as "Close" does (storing the options),
// and the print window as its "Close" does (keeping it loaded).
TEST_F(OptionsTest, EscapeClosesAsCloseDoes) {
  OptionsWindow& options = Open();
  Type(options, "7");
  QTest::keyClick(options.txtOption[0], Qt::Key_Escape);
  EXPECT_FALSE(options.isVisible());
  EXPECT_EQ(state.settings.MinStat, 7);
  EXPECT_TRUE(state.windows->IsLoaded(WindowId::Options));

  PrintWindow& print = state.windows->Print();
  print.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&print));
  QTest::keyClick(testing::Find<QTextEdit>(print, "rtfPreview"), Qt::Key_Escape);
  EXPECT_FALSE(print.isVisible());
  EXPECT_TRUE(state.windows->IsLoaded(WindowId::Print));
}

TEST_F(OptionsTest, NegativeMinimumHasNoLeadingBlank) {
  state.settings.MinStat = -2;
  EXPECT_EQ(Open().txtOption[0]->text(), "-2");
}

TEST(OptionText, NormalisedToTheShortestDecimalOfItsLeadingNumber) {
  struct Case {
    const char* typed;
    const char* text;
  };
  for (const Case c : {Case{" 3", "3"}, Case{"2.5", "2.5"}, Case{"abc", "0"}, Case{"", "0"}, Case{"7x", "7"},
                       Case{"-2", "-2"}, Case{"&H10", "16"}, Case{"1e9", "1000000000"}, Case{"0.50", ".5"}})
    EXPECT_EQ(NormalisedOptionText(c.typed), c.text) << c.typed;
}

// What the player types, the text after the box loses the focus, and the
// minimum stored by "Close".
TEST_F(OptionsTest, TypedTextIsNormalisedOnFocusLossAndStoredOnClose) {
  struct Case {
    const char* typed;
    const char* shown;
    int32_t stored;
  };
  for (const Case c : {Case{"abc", "0", 0}, Case{"2.5", "2.5", 2}, Case{"3.5", "3.5", 4}, Case{"7x", "7", 7},
                       Case{"-1.5", "-1.5", -2}, Case{"1e9", "1000000000", 1000000000},
                       // beyond the 32-bit range: the minimum becomes 0
                       Case{"1e10", "10000000000", 0}, Case{"9D99", "9E+99", 0}}) {
    state.settings.MinStat = 5;
    OptionsWindow& options = Open();
    Type(options, c.typed);
    options.chkOption[0]->setFocus();  // the box loses the focus
    EXPECT_EQ(options.txtOption[0]->text(), c.shown) << c.typed;

    QTest::mouseClick(options.cmdClose, Qt::LeftButton);

    EXPECT_EQ(state.settings.MinStat, c.stored) << c.typed;
  }
}

TEST_F(OptionsTest, TheBoxRefusesAFifthTypedCharacter) {
  OptionsWindow& options = Open();
  Type(options, "12345");
  EXPECT_EQ(options.txtOption[0]->text(), "1234");
  // A longer text the program wrote can still be edited down.
  Type(options, "1e9");
  options.chkOption[0]->setFocus();
  options.txtOption[0]->setFocus();
  options.txtOption[0]->end(false);
  QTest::keyClick(options.txtOption[0], Qt::Key_Backspace);
  EXPECT_EQ(options.txtOption[0]->text(), "100000000");
  QTest::keyClick(options.txtOption[0], Qt::Key_5);
  EXPECT_EQ(options.txtOption[0]->text(), "100000000");
}

TEST_F(OptionsTest, UncheckingStopsEnforcingTheMinimum) {
  state.settings.EnforceMinStat = true;
  OptionsWindow& options = Open();
  QTest::mouseClick(options.chkOption[0], Qt::LeftButton);
  EXPECT_FALSE(options.chkOption[0]->isChecked());
  QTest::mouseClick(options.cmdClose, Qt::LeftButton);
  EXPECT_FALSE(state.settings.EnforceMinStat);
}

// Edits not closed with "Close" are dropped when the window is activated again.
TEST_F(OptionsTest, ActivationReloadsTheSettings) {
  state.settings.MinStat = 3;
  OptionsWindow& options = Open();
  Type(options, "9");
  Open();
  EXPECT_EQ(options.txtOption[0]->text(), " 3");
  EXPECT_EQ(state.settings.MinStat, 3);
}

// The window manager's close unloads the window without storing.
TEST_F(OptionsTest, WindowManagerCloseStoresNothing) {
  state.settings.MinStat = 3;
  state.settings.EnforceMinStat = false;
  OptionsWindow& options = Open();
  Type(options, "8");
  QTest::mouseClick(options.chkOption[0], Qt::LeftButton);

  options.close();

  EXPECT_FALSE(state.windows->IsLoaded(WindowId::Options));
  EXPECT_EQ(state.settings.MinStat, 3);
  EXPECT_FALSE(state.settings.EnforceMinStat);
  // The next opening is a fresh window showing the settings.
  EXPECT_EQ(Open().txtOption[0]->text(), " 3");
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
