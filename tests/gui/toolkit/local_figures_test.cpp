// The odds windows' figures in the player's number format.
#include "gui/toolkit/local_figures.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace korvath {
namespace {

TEST(LocalFigures, ThePlayersDecimalPointGroupsAndPercent) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale italian(QLocale::Italian, QLocale::Italy);
  struct Case {
    const char* text;
    const QLocale& locale;
    QString shown;
  };
  const Case cases[] = {
      {"16.67%", german, QString::fromUtf8("16,67\u00a0%")},
      {"16.67%", english, "16.67%"},
      {"16.67%", italian, "16,67%"},  // Italian keeps the sign beside the number
      {"1,048,576", german, "1.048.576"},
      {"-4.25", german, "-4,25"},
      {"Least 3    Greatest 18    Mean 10.5", german, "Least 3    Greatest 18    Mean 10,5"},
      {"1.23e-05%", german, QString::fromUtf8("1,23e-05\u00a0%")},
      {"> 99.99%", german, QString::fromUtf8("> 99,99\u00a0%")},
      {"unknown", german, "unknown"},
      {"3d6.", german, "3d6."},  // a point after a figure is no decimal point
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocalFigures(c.text, c.locale), c.shown) << c.text;
  EXPECT_EQ(LocalCount(1048576, german), "1.048.576");
}

}  // namespace
}  // namespace korvath
