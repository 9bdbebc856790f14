// The options window: loading the settings into it, the text normalised when
// the box loses the focus, and storing with "Close".
#include <QAction>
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

// The options window's controls, found by their names.
QLineEdit* MinimumBox(const OptionsWindow& options) {
  return testing::Find<QLineEdit>(options, "txtOption0");
}
QCheckBox* EnforceBox(const OptionsWindow& options) {
  return testing::Find<QCheckBox>(options, "chkOption0");
}
QPushButton* CloseButton(const OptionsWindow& options) {
  return testing::Find<QPushButton>(options, "cmdClose");
}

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
    QLineEdit* box = MinimumBox(options);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  State state;
};

TEST_F(OptionsTest, Layout) {
  OptionsWindow& options = state.windows->Options();
  EXPECT_EQ(options.objectName(), "frmOptions");
  EXPECT_EQ(options.windowTitle(), "Options");
  EXPECT_EQ(options.size(), QSize(249, 57));
  EXPECT_EQ(EnforceBox(options)->text(), "Enforce Minimum Stat");
  EXPECT_EQ(testing::Find<QAction>(options, "cmdClose")->text(), "Close");
  EXPECT_EQ(CloseButton(options)->text(), "Close");
  EXPECT_FALSE(CloseButton(options)->icon().isNull());

  // Every control where the window was laid out, in pixels at 96 dots per inch.
  const struct {
    const char* name;
    QRect place;
  } places[] = {
      {"chkOption0", {8, 8, 129, 17}},
      {"txtOption0", {96, 32, 33, 21}},
      {"cmdClose", {152, 8, 89, 41}},
  };
  for (const auto& control : places)
    EXPECT_EQ(testing::Find<QWidget>(options, control.name)->geometry(), control.place) << control.name;

  // The label at least 65 wide, and wide enough for its caption, left of the box.
  auto* label = testing::Find<QLabel>(options, "Label1");
  EXPECT_EQ(label->text(), "Minimum Stat");
  EXPECT_EQ(label->geometry().topLeft(), QPoint(24, 32));
  EXPECT_EQ(label->height(), 17);
  EXPECT_GE(label->width(), 65);
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance("Minimum Stat"));
  EXPECT_LT(label->geometry().right(), MinimumBox(options)->x());
}

TEST_F(OptionsTest, OpeningShowsTheSettingsAndCloseKeepsThem) {
  state.settings.EnforceMinStat = true;
  state.settings.MinStat = 3;
  OptionsWindow& options = Open();
  EXPECT_TRUE(EnforceBox(options)->isChecked());
  EXPECT_EQ(MinimumBox(options)->text(), " 3");

  QTest::mouseClick(CloseButton(options), Qt::LeftButton);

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
  QTest::keyClick(MinimumBox(options), Qt::Key_Escape);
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
  EXPECT_EQ(MinimumBox(Open())->text(), "-2");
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
    EnforceBox(options)->setFocus();  // the box loses the focus
    EXPECT_EQ(MinimumBox(options)->text(), c.shown) << c.typed;

    QTest::mouseClick(CloseButton(options), Qt::LeftButton);

    EXPECT_EQ(state.settings.MinStat, c.stored) << c.typed;
  }
}

TEST_F(OptionsTest, TheBoxRefusesAFifthTypedCharacter) {
  OptionsWindow& options = Open();
  QLineEdit* box = MinimumBox(options);
  Type(options, "12345");
  EXPECT_EQ(box->text(), "1234");
  // A longer text the program wrote can still be edited down.
  Type(options, "1e9");
  EnforceBox(options)->setFocus();
  box->setFocus();
  box->end(false);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "100000000");
  QTest::keyClick(box, Qt::Key_5);
  EXPECT_EQ(box->text(), "100000000");
}

TEST_F(OptionsTest, UncheckingStopsEnforcingTheMinimum) {
  state.settings.EnforceMinStat = true;
  OptionsWindow& options = Open();
  QTest::mouseClick(EnforceBox(options), Qt::LeftButton);
  EXPECT_FALSE(EnforceBox(options)->isChecked());
  QTest::mouseClick(CloseButton(options), Qt::LeftButton);
  EXPECT_FALSE(state.settings.EnforceMinStat);
}

// Edits not closed with "Close" are dropped when the window is activated again.
TEST_F(OptionsTest, ActivationReloadsTheSettings) {
  state.settings.MinStat = 3;
  OptionsWindow& options = Open();
  Type(options, "9");
  Open();
  EXPECT_EQ(MinimumBox(options)->text(), " 3");
  EXPECT_EQ(state.settings.MinStat, 3);
}

// The window manager's close unloads the window without storing.
TEST_F(OptionsTest, WindowManagerCloseStoresNothing) {
  state.settings.MinStat = 3;
  state.settings.EnforceMinStat = false;
  OptionsWindow& options = Open();
  Type(options, "8");
  QTest::mouseClick(EnforceBox(options), Qt::LeftButton);

  options.close();

  EXPECT_FALSE(state.windows->IsLoaded(WindowId::Options));
  EXPECT_EQ(state.settings.MinStat, 3);
  EXPECT_FALSE(state.settings.EnforceMinStat);
  // The next opening is a fresh window showing the settings.
  EXPECT_EQ(MinimumBox(Open())->text(), " 3");
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
