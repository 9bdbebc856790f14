// Where the tool windows open: beside the sheet, clear of it and of each other.
#include "gui/toolkit/window_placement.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

const QRect kScreen(0, 0, 1920, 1080);
// The sheet's right() is 739, which leaves 1180 columns of the screen to its right.
const QRect kSheet(100, 100, 640, 480);

TEST(PlaceBeside, RightOfTheSheetFirstThenBelowTheOthers) {
  const QRect dice(PlaceBeside(kSheet, QSize(185, 260), kScreen, {}), QSize(185, 260));
  // The first window opens at x 739 + 9 = 748, level with the sheet's top at 100.
  EXPECT_EQ(dice.topLeft(), QPoint(kSheet.right() + 9, kSheet.top()));
  // The window already placed is passed in, so this one must keep clear of it as well as of the
  // sheet.
  const QRect options(PlaceBeside(kSheet, QSize(257, 90), kScreen, {dice}), QSize(257, 90));
  EXPECT_FALSE(options.intersects(dice));
  EXPECT_FALSE(options.intersects(kSheet));
  EXPECT_GT(options.left(), kSheet.right());
}

TEST(PlaceBeside, EveryPlaceIsClearAndOnTheScreen) {
  struct Case {
    const char* what;
    QRect sheet;
    QSize window;
  };
  // Each case leaves room on the named side: a sheet spanning 1200 to 1839 leaves only 80 columns
  // on its right but 1200 on its left.
  const Case cases[] = {
      {"room on the right", kSheet, QSize(600, 500)},
      {"sheet at the right edge: the left side", QRect(1200, 100, 640, 480), QSize(600, 500)},
      {"sheet filling the width: below", QRect(0, 0, 1900, 480), QSize(600, 500)},
      {"sheet at the bottom: above", QRect(0, 560, 1900, 480), QSize(600, 500)},
  };
  for (const Case& c : cases) {
    const QRect place(PlaceBeside(c.sheet, c.window, kScreen, {}), c.window);
    // These checks test the two rules, not which side was chosen.
    EXPECT_TRUE(kScreen.contains(place)) << c.what;
    EXPECT_FALSE(place.intersects(c.sheet)) << c.what;
  }
}

TEST(PlaceBeside, NoRoomAnywhereCentresOverTheSheetOnTheScreen) {
  const QRect small(0, 0, 800, 600);
  const QRect sheet(0, 0, 700, 560);
  const QPoint corner = PlaceBeside(sheet, QSize(600, 500), small, {});
  // Neither 100 free columns nor 40 free rows fit 600 by 500, so the corner is the sheet's centre
  // (349, 279) less half the size: (49, 29).
  EXPECT_EQ(corner, sheet.center() - QPoint(300, 250));
  // A window larger than the screen starts at its corner.
  EXPECT_EQ(PlaceBeside(QRect(0, 0, 700, 560), QSize(900, 700), small, {}), QPoint(0, 0));
}

}  // namespace
}  // namespace korvath
