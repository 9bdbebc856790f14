#include "gui/toolkit/flat_combo_box.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "gui/toolkit/look.h"

namespace korvath {
namespace {

// The columns of `image` that hold a pixel of `colour`, from the first to the
// last (-1, -1 when none does).
std::pair<int, int> ColumnsOf(const QImage& image, const QColor& colour) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixelColor(x, y) == colour) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// What the player sees of a list: its face, the arrow at the right, and the
// choice in the colour of its state, cut short before the arrow.
TEST(FlatComboBox, ShowsTheChoiceInTheColourOfItsState) {
  struct Case {
    const char* name;
    bool enabled;
    bool unmet;
    QColor face, text, arrow;
  };
  const Case cases[] = {
      {"enabled", true, false, look::kBoxColour, look::kBoxTextColour, QColor(160, 160, 160)},
      {"unmet", true, true, look::kBoxColour, look::kUnmetColour, QColor(160, 160, 160)},
      {"disabled", false, false, look::kDisabledFaceColour, look::kDisabledTextColour, QColor(88, 90, 92)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatComboBox list;
    // The windows' own font: the machine's default face may draw no pixel in
    // the text's exact colour where a stem is not on whole pixels.
    list.setFont(look::WindowFont());
    list.resize(113, 22);
    list.addItem(QString("Drifter of the Long Roads and the Far Shore"));
    list.setEnabled(c.enabled);
    list.SetUnmet(c.unmet);
    EXPECT_EQ(list.Unmet(), c.unmet);
    const QImage image = list.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), c.face);
    EXPECT_EQ(image.pixelColor(1, 20), c.face);
    // The arrow: 8 pixels wide, 4 high, 4 in from the right edge, centred.
    EXPECT_EQ(image.pixelColor(105, 9), c.arrow);
    EXPECT_EQ(image.pixelColor(105, 11), c.arrow);
    EXPECT_EQ(image.pixelColor(105, 13), c.face);
    // The text: from 4 pixels in, stopping short of the arrow.
    const auto [first, last] = ColumnsOf(image, c.text);
    EXPECT_GE(first, 4);
    EXPECT_LE(first, 7);
    EXPECT_LT(last, 113 - 16);
  }
}

// An empty list (no choice yet) shows only its face and the arrow.
TEST(FlatComboBox, AnEmptyListShowsNoText) {
  FlatComboBox list;
  list.resize(113, 22);
  const QImage image = list.grab().toImage();
  EXPECT_EQ(ColumnsOf(image, look::kBoxTextColour).first, -1);
  EXPECT_EQ(image.pixelColor(105, 10), QColor(160, 160, 160));
}

}  // namespace
}  // namespace korvath
