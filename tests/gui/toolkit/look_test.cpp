// The look module: background pictures drawn at first showing, and the
// backdrop texture they are made of.
#include "gui/toolkit/look.h"

#include <QBrush>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/toolkit/artwork.h"
#include "sheet/window_test_support.h"
#include "toolkit/logged_warnings.h"

namespace korvath {
namespace {

TEST(BackgroundPicture, IsDrawnWhenTheWidgetIsFirstShownAndOnlyThen) {
  QWidget window;
  window.resize(40, 30);
  QWidget* panel = new QWidget(&window);
  panel->setGeometry(5, 5, 20, 10);
  int drawnWindow = 0;
  int drawnPanel = 0;
  look::SetBackgroundPicture(&window, [&] {
    ++drawnWindow;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
  });
  look::SetBackgroundPicture(panel, [&] {
    ++drawnPanel;
    return QImage(20, 10, QImage::Format_RGB32);
  });
  // A window that is never shown never draws its pictures.
  EXPECT_EQ(drawnWindow + drawnPanel, 0);
  EXPECT_FALSE(window.autoFillBackground());

  window.show();
  EXPECT_EQ(drawnWindow, 1);
  EXPECT_EQ(drawnPanel, 1);
  EXPECT_TRUE(window.autoFillBackground());
  const QBrush brush = window.palette().brush(QPalette::Window);
  EXPECT_EQ(brush.style(), Qt::TexturePattern);
  EXPECT_EQ(brush.texture().toImage().pixel(0, 0), qRgb(255, 0, 0));
  // The panel keeps its own picture; the window's reaches the children that
  // have none.
  EXPECT_EQ(panel->palette().brush(QPalette::Window).texture().size(), QSize(20, 10));

  window.hide();
  window.show();
  EXPECT_EQ(drawnWindow, 1);

  // A widget already on screen gets its picture at once.
  QWidget* late = new QWidget(&window);
  late->show();
  int drawnLate = 0;
  look::SetBackgroundPicture(late, [&] {
    ++drawnLate;
    return QImage(4, 4, QImage::Format_RGB32);
  });
  EXPECT_EQ(drawnLate, 1);
  EXPECT_TRUE(late->autoFillBackground());
}

TEST(PaintedBackground, AKeptPictureIsDrawnAtTheFirstPaint) {
  QWidget panel;
  panel.resize(30, 20);
  int drawn = 0;
  look::SetPaintedBackground(&panel, [&] {
    ++drawn;
    QImage picture(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        picture.setPixel(x, y, qRgb(x, y, 7));
    return picture;
  });
  EXPECT_TRUE(panel.testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(panel.grab(QRect(10, 5, 8, 4)).toImage().pixel(7, 3), qRgb(17, 8, 7));
  EXPECT_EQ(panel.grab().toImage().pixel(29, 19), qRgb(29, 19, 7));
  EXPECT_EQ(drawn, 1);
}

TEST(PaintedBackground, RowsAreDrawnForWhatIsPaintedOnly) {
  QWidget window;
  window.resize(30, 200);
  std::vector<std::pair<int, int>> bands;
  QRegion asked;
  look::SetPaintedBackgroundRows(&window, [&](PictureRows rows) {
    bands.emplace_back(rows.first, rows.count);
    asked += rows.within;
    QImage image(30, rows.count, QImage::Format_RGB32);
    for (int y = 0; y < rows.count; ++y)
      for (int x = 0; x < 30; ++x)
        image.setPixel(x, y, qRgb(x, rows.first + y, 7));
    return image;
  });
  EXPECT_TRUE(window.testAttribute(Qt::WA_OpaquePaintEvent));
  const QImage shown = window.grab(QRect(10, 150, 8, 40)).toImage();
  // Only the rows painted, in bands of at most 64 rows.
  EXPECT_EQ(bands, (std::vector<std::pair<int, int>>{{150, 40}}));
  // Of those rows, only the pixels painted are asked for.
  EXPECT_EQ(asked, QRegion(10, 150, 8, 40));
  EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 150, 7));
  EXPECT_EQ(shown.pixel(7, 39), qRgb(17, 189, 7));

  bands.clear();
  const QImage whole = window.grab().toImage();
  EXPECT_EQ(bands, (std::vector<std::pair<int, int>>{{0, 64}, {64, 64}, {128, 64}, {192, 8}}));
  for (int y : {0, 63, 64, 130, 199})
    EXPECT_EQ(whole.pixel(29, y), qRgb(29, y, 7)) << y;
}

// Where two images differ: "" when they are the same.
std::string Difference(const QImage& got, const QImage& want) {
  if (got.size() != want.size()) return "size differs";
  const QImage a = got.convertToFormat(QImage::Format_RGB32);
  const QImage b = want.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  std::string first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
        first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                QColor(a.pixel(x, y)).name().toStdString() + " for " +
                QColor(b.pixel(x, y)).name().toStdString();
  return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

bool WithinOneLevel(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
         std::abs(qBlue(a) - qBlue(b)) <= 1;
}

// The pictures a window draws band by band: any band of rows has the same
// pixels as those rows of the whole picture, text and gradients included.
TEST(Pictures, ABandOfRowsIsThoseRowsOfTheWhole) {
  struct Case {
    const char* name;
    QSize size;
    std::function<QImage(PictureRows)> draw;
  };
  const Case cases[] = {
      {"sheet", QSize(640, 480), [](PictureRows rows) { return SheetBackground(QSize(640, 480), rows); }},
      {"sheet's backdrop", QSize(609, 936),
       [](PictureRows rows) { return ToolWindowBackground(QSize(609, 936), rows); }},
      {"section panel", QSize(257, 449),
       [](PictureRows rows) { return SectionBackground(QSize(257, 449), 0, rows); }},
      {"teal section panel", QSize(329, 161),
       [](PictureRows rows) { return SectionBackground(QSize(329, 161), 1, rows); }},
  };
  for (const Case& c : cases) {
    const QImage whole = c.draw({});
    ASSERT_EQ(whole.size(), c.size) << c.name;
    const int h = c.size.height();
    // Through the title and the rivets, single rows, the last rows, and a
    // band asked for past the end.
    for (PictureRows rows :
         {PictureRows{0, 64}, PictureRows{5, 3}, PictureRows{17, 40}, PictureRows{h / 2, 1},
          PictureRows{h - 64, 64}, PictureRows{h - 9, 30}, PictureRows{100, -1}}) {
      const int count = rows.count < 0 ? h - rows.first : std::min(rows.count, h - rows.first);
      EXPECT_EQ(Difference(c.draw(rows), whole.copy(0, rows.first, c.size.width(), count)), "")
          << c.name << " rows " << rows.first << " + " << rows.count;
    }
    // Part of a band: what a window shows around the panels on it. Its pixels
    // are the whole picture's, but for rounding: a gradient clipped to start
    // in another column can come out a level different.
    const int w = c.size.width();
    const QRegion within = QRegion(0, 0, w, 50) + QRegion(0, 0, 9, h) + QRegion(w - 23, 0, 23, h) +
                           QRegion(0, h - 7, w, 7) + QRegion(300, 60, 5, 2);
    for (PictureRows rows : {PictureRows{0, 64, within}, PictureRows{40, 64, within},
                             PictureRows{h - 64, 64, within}, PictureRows{0, -1, within}}) {
      const QImage band = c.draw(rows);
      const int count = rows.count < 0 ? h : rows.count;
      ASSERT_EQ(band.size(), QSize(w, count)) << c.name;
      int differ = 0;
      for (const QRect& rect : within& QRect(0, rows.first, w, count))
        for (int y = rect.top(); y <= rect.bottom(); ++y)
          for (int x = rect.left(); x <= rect.right(); ++x)
            differ += !WithinOneLevel(band.pixel(x, y - rows.first), whole.pixel(x, y));
      EXPECT_EQ(differ, 0) << c.name << " rows " << rows.first << " + " << rows.count
                           << " within a region: pixels more than a level off";
    }
  }
}

// The texture is the gradient from the top colour to the bottom one, each row
// of one level, with a fine grain that no row is without and that averages
// out: what the eye sees, whatever numbers make the grain.
TEST(TexturedFill, TheGradientWithAFineGrain) {
  struct Case {
    QColor top, bottom;
    QSize size;
  };
  const Case cases[] = {
      {QColor(22, 27, 36), QColor(12, 15, 21), QSize(64, 23)},       // the backdrop
      {QColor(0, 1, 2), QColor(3, 4, 5), QSize(19, 9)},              // near black
      {QColor(255, 250, 249), QColor(251, 254, 255), QSize(9, 19)},  // near white
      {QColor(0, 128, 255), QColor(255, 128, 0), QSize(64, 64)},     // both, row by row
      {QColor(10, 10, 10), QColor(200, 200, 200), QSize(1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top.name().toStdString() + " to " + c.bottom.name().toStdString());
    const QImage image = TexturedFill(c.size, c.top, c.bottom, 11);
    ASSERT_EQ(image.size(), c.size);
    const int h = c.size.height(), w = c.size.width();
    for (int y = 0; y < h; ++y) {
      const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
      const QColor level(
          static_cast<int>(std::lround(c.top.red() + (c.bottom.red() - c.top.red()) * t)),
          static_cast<int>(std::lround(c.top.green() + (c.bottom.green() - c.top.green()) * t)),
          static_cast<int>(std::lround(c.top.blue() + (c.bottom.blue() - c.top.blue()) * t)));
      double sum = 0;
      std::set<QRgb> seen;
      for (int x = 0; x < w; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        seen.insert(pixel.rgb());
        // The grain moves a channel a few levels at most.
        for (const auto& [got, want] :
             {std::pair{pixel.red(), level.red()}, std::pair{pixel.green(), level.green()},
              std::pair{pixel.blue(), level.blue()}})
          ASSERT_LE(std::abs(got - want), 6) << x << "," << y;
        sum += pixel.green();
      }
      // It averages out along a row (the clamped ends aside), and shows in
      // every row wide enough to show it.
      if (w >= 16 && level.green() > 8 && level.green() < 247) {
        EXPECT_NEAR(sum / w, level.green(), 1.5) << "row " << y;
      }
      if (w >= 8) {
        EXPECT_GT(seen.size(), 1u) << "row " << y;
      }
    }
  }
  // The same grain for the same salt, another for another.
  const QSize size(40, 30);
  EXPECT_EQ(TexturedFill(size, Qt::gray, Qt::darkGray, 5), TexturedFill(size, Qt::gray, Qt::darkGray, 5));
  EXPECT_NE(TexturedFill(size, Qt::gray, Qt::darkGray, 5), TexturedFill(size, Qt::gray, Qt::darkGray, 6));
}

// A window's table of places: its own row fixes its size, each control's row
// puts the control there (15 twips a pixel), and a row that names nothing of
// the window is passed over with a warning.
TEST(GivenPlaces, PutTheWindowAndItsControlsInPlace) {
  QWidget window;
  window.setObjectName(QStringLiteral("frmTest"));
  auto* box = new QWidget(&window);
  box->setObjectName(QStringLiteral("txtBox"));
  auto* inner = new QWidget(box);
  inner->setObjectName(QStringLiteral("picInner"));
  constexpr GivenPlace kPlaces[] = {
      {"frmTest", 0, 0, 3000, 1500},
      {"txtBox", 120, 240, 1500, 375},
      {"picInner", 15, 22, 600, 300},  // 1.47 pixels down: rounded to 1
      {"cmdGone", 0, 0, 150, 150},
  };
  testing::LoggedWarnings warnings;

  PlaceControls(window, kPlaces);

  EXPECT_EQ(window.size(), QSize(200, 100));
  EXPECT_EQ(window.minimumSize(), QSize(200, 100));
  EXPECT_EQ(window.maximumSize(), QSize(200, 100));
  EXPECT_EQ(box->geometry(), QRect(8, 16, 100, 25));
  EXPECT_EQ(inner->geometry(), QRect(1, 1, 40, 20));
  ASSERT_EQ(warnings.logged.size(), 1);
  EXPECT_TRUE(warnings.logged[0].contains(QStringLiteral("cmdGone"))) << warnings.logged[0].toStdString();
}

}  // namespace
}  // namespace korvath

KORVATH_GUI_TEST_MAIN()
