#include "gui/toolkit/artwork.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/common/version.h"
#include "gui/toolkit/colours.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

namespace {

using look::kBackdropBottom;
using look::kBackdropTop;
using look::kBronze;
using look::kBronzeDark;
using look::kBronzeLight;
using look::kSlateDark;
using look::kSlateLight;
using look::kTeal;

// The translation context of the pictures' lettering.
struct Artwork {
  Q_DECLARE_TR_FUNCTIONS(Artwork)
};

// Darkens the edges of a picture a little, so that it reads as lit from the
// middle.
void Vignette(QPainter& p, QSize size, int strength) {
  QRadialGradient shade(QPointF(size.width() / 2.0, size.height() / 2.0),
                        std::hypot(size.width(), size.height()) / 2.0);
  shade.setColorAt(0.0, QColor(0, 0, 0, 0));
  shade.setColorAt(0.6, QColor(0, 0, 0, 0));
  shade.setColorAt(1.0, QColor(0, 0, 0, strength));
  p.fillRect(QRect(QPoint(0, 0), size), shade);
}

// A bevelled frame inside `r`: a light edge top and left, a dark one bottom and
// right, `width` pixels wide, in the given metal.
void Bevel(QPainter& p, const QRect& r, const QColor& light, const QColor& dark, int width = 1) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < width; ++i) {
    const QRect f = r.adjusted(i, i, -i, -i);
    p.setPen(light);
    p.drawLine(f.topLeft(), f.topRight());
    p.drawLine(f.topLeft(), f.bottomLeft());
    p.setPen(dark);
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.drawLine(f.topRight(), f.bottomRight());
  }
  p.restore();
}

// The program's frame: an outer bronze bevel, a dark gap and an inner fine line.
void BronzeFrame(QPainter& p, const QRect& r) {
  Bevel(p, r, kBronzeLight, kBronzeDark, 2);
  Bevel(p, r.adjusted(2, 2, -2, -2), QColor(8, 10, 14), QColor(8, 10, 14));
  Bevel(p, r.adjusted(3, 3, -3, -3), kBronzeDark, kBronze);
}

// A small diamond, the ornament of the frames.
void Diamond(QPainter& p, QPointF c, double r, const QColor& fill) {
  QPolygonF d;
  d << QPointF(c.x(), c.y() - r) << QPointF(c.x() + r, c.y()) << QPointF(c.x(), c.y() + r)
    << QPointF(c.x() - r, c.y());
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kBronzeDark, 1));
  p.setBrush(fill);
  p.drawPolygon(d);
  p.restore();
}

// A rivet in a corner of a panel.
void Rivet(QPainter& p, QPointF c) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient g(c - QPointF(0.8, 0.8), 2.6);
  g.setColorAt(0, kBronzeLight);
  g.setColorAt(1, kBronzeDark);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, 2.2, 2.2);
  p.restore();
}

// A horizontal rule that fades out at both ends, with a diamond at its middle.
void Rule(QPainter& p, int y, int left, int right, bool ornament) {
  QLinearGradient g(left, 0, right, 0);
  g.setColorAt(0.0, QColor(kBronze.red(), kBronze.green(), kBronze.blue(), 0));
  g.setColorAt(0.2, kBronze);
  g.setColorAt(0.8, kBronze);
  g.setColorAt(1.0, QColor(kBronze.red(), kBronze.green(), kBronze.blue(), 0));
  p.fillRect(QRect(left, y, right - left, 1), g);
  if (ornament) Diamond(p, QPointF((left + right) / 2.0, y + 0.5), 3.0, kBronzeLight);
}

// The emblem of the program: a twenty-sided die seen from the front (a
// hexagon with its inner triangle), in bronze on a dark disc, with the given
// size around a centre.
void Emblem(QPainter& p, QPointF c, double radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient glow(c, radius * 1.5);
  glow.setColorAt(0.0, QColor(kTeal.red(), kTeal.green(), kTeal.blue(), 70));
  glow.setColorAt(1.0, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(c, radius * 1.5, radius * 1.5);

  QPolygonF hexagon;
  for (int i = 0; i < 6; ++i) {
    const double a = (-90.0 + 60.0 * i) * std::numbers::pi / 180.0;
    hexagon << QPointF(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
  }
  QLinearGradient face(c.x(), c.y() - radius, c.x(), c.y() + radius);
  face.setColorAt(0, QColor(58, 70, 86));
  face.setColorAt(1, QColor(26, 32, 42));
  p.setBrush(face);
  p.setPen(QPen(kBronzeLight, 2.0));
  p.drawPolygon(hexagon);

  // The inner triangle and the facets that join it to the rim.
  const double ri = radius * 0.55;
  QPolygonF triangle;
  for (int i = 0; i < 3; ++i) {
    const double a = (-90.0 + 120.0 * i) * std::numbers::pi / 180.0;
    triangle << QPointF(c.x() + ri * std::cos(a), c.y() + ri * std::sin(a) + radius * 0.08);
  }
  QLinearGradient tface(c.x(), c.y() - ri, c.x(), c.y() + ri);
  tface.setColorAt(0, QColor(80, 96, 116));
  tface.setColorAt(1, QColor(40, 50, 64));
  p.setBrush(tface);
  p.setPen(QPen(kBronze, 1.4));
  p.drawPolygon(triangle);
  p.setPen(QPen(kBronzeDark, 1.2));
  for (int i = 0; i < 3; ++i) {
    p.drawLine(triangle[i], hexagon[qsizetype{i} * 2]);
    p.drawLine(triangle[i], hexagon[(i * 2 + 1) % 6]);
    p.drawLine(triangle[i], hexagon[(i * 2 + 5) % 6]);
  }
  // The top face's number.
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(std::max(6, static_cast<int>(ri * 0.75)));
  f.setBold(true);
  p.setFont(f);
  p.setPen(look::kTitleColour);
  const QRectF tr = triangle.boundingRect();
  p.drawText(tr.adjusted(0, tr.height() * 0.25, 0, 0), Qt::AlignCenter, QStringLiteral("20"));
  p.restore();
}

// A title in gold letters with a dark shadow, centred in `r`.
void GoldTitle(QPainter& p, const QRect& r, const QString& text, int pixelSize, bool italic = false) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(pixelSize);
  f.setBold(true);
  f.setItalic(italic);
  f.setLetterSpacing(QFont::PercentageSpacing, 108);
  p.setFont(f);
  p.setPen(QColor(0, 0, 0, 200));
  p.drawText(r.translated(2, 2), Qt::AlignCenter, text);
  QLinearGradient g(0, r.top(), 0, r.bottom());
  g.setColorAt(0.0, QColor(255, 236, 150));
  g.setColorAt(0.55, QColor(226, 176, 82));
  g.setColorAt(1.0, QColor(150, 100, 40));
  p.setPen(QPen(QBrush(g), 1));
  p.drawText(r, Qt::AlignCenter, text);
  p.restore();
}

void PlainText(QPainter& p, const QRect& r, const QString& text, int pixelSize, const QColor& colour,
               int flags = Qt::AlignCenter, bool italic = false) {
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(pixelSize);
  f.setItalic(italic);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, flags, text);
  p.restore();
}

// A dark slot sunk into the picture, for a control that sits on it.
void Slot(QPainter& p, const QRect& inner) {
  const QRect outer = inner.adjusted(-3, -3, 3, 3);
  p.fillRect(outer, QColor(6, 8, 11));
  Bevel(p, outer, kBronzeDark, kBronzeLight);
  Bevel(p, outer.adjusted(1, 1, -1, -1), QColor(4, 5, 7), QColor(40, 48, 60));
  p.fillRect(inner, Qt::black);
}

// The picture's backdrop: the dark texture, darker towards the edges.
template <typename Paint>
QImage DrawOnBackdrop(QSize size, const PictureRows& rows, uint32_t salt, Paint paint) {
  return DrawRows(size, rows, kBackdropTop, kBackdropBottom, salt, [&](QPainter& p) {
    p.save();
    Vignette(p, size, 110);
    p.restore();
    paint(p);
  });
}

}  // namespace

QImage SheetBackground(QSize size, const PictureRows& rows) {
  // What lies wholly outside the rows drawn is left out.
  const int end = rows.count < 0 ? size.height() : rows.first + rows.count;
  auto inRows = [&](int top, int bottom) { return top < end && bottom > rows.first; };
  return DrawOnBackdrop(size, rows, 1, [&](QPainter& p) {
    const QRect all(QPoint(0, 0), size);
    BronzeFrame(p, all);
    // The name of the program in the top band, left of the command row's space.
    if (size.height() >= 48 && inRows(0, 48)) {
      GoldTitle(p, QRect(0, 6, size.width(), 36), ToQ(kProgramName), 26);
      Rule(p, 44, 12, size.width() - 12, false);
    }
    for (QPointF c : {QPointF(8, 8), QPointF(size.width() - 9, 8), QPointF(8, size.height() - 9),
                      QPointF(size.width() - 9, size.height() - 9)})
      if (inRows(static_cast<int>(c.y()) - 4, static_cast<int>(c.y()) + 5)) Rivet(p, c);
  });
}

QImage SectionBackground(QSize size, int sectionIndex, const PictureRows& rows) {
  return DrawRows(
      size, rows, kSlateLight, kSlateDark, 100 + static_cast<uint32_t>(sectionIndex), [&](QPainter& p) {
        const QRect all(QPoint(0, 0), size);
        Vignette(p, size, 70);
        // A darker band behind the section title (at 8, 8, 25 high), fading
        // downwards; a shade a row, so that any band of rows gets the same.
        if (size.height() > 40) {
          for (int y = 6; y < 36; ++y) {
            const double t = (y + 0.5 - 6) / 30;
            p.fillRect(QRect(4, y, size.width() - 8, 1),
                       QColor(0, 0, 0, static_cast<int>(std::lround(90 - 70 * t))));
          }
          Rule(p, 36, 10, size.width() - 10, true);
        }
        Bevel(p, all, kBronzeLight, kBronzeDark);
        Bevel(p, all.adjusted(1, 1, -1, -1), QColor(10, 12, 16), QColor(10, 12, 16));
        // Every other panel gets a teal inner line, so neighbouring panels differ.
        const QColor inner = (sectionIndex % 2 == 0)
                                 ? QColor(kBronze.red(), kBronze.green(), kBronze.blue(), 110)
                                 : QColor(kTeal.red(), kTeal.green(), kTeal.blue(), 120);
        Bevel(p, all.adjusted(2, 2, -2, -2), inner, inner);
        for (QPointF c : {QPointF(6, 6), QPointF(size.width() - 7, 6), QPointF(6, size.height() - 7),
                          QPointF(size.width() - 7, size.height() - 7)})
          Rivet(p, c);
      });
}

QImage DialogBackground(QSize size) {
  return DrawOnBackdrop(size, {}, 7, [&](QPainter& p) {
    const QRect all(QPoint(0, 0), size);
    BronzeFrame(p, all);
    // A tall narrow window (the race choice) holds its controls in the upper
    // third: the program's name above them and the emblem below fill it.
    if (size.height() >= 2 * size.width() && size.width() >= 100) {
      GoldTitle(p, QRect(0, 18, size.width(), 40), QStringLiteral("KORVATH"), std::max(12, size.width() / 7));
      Rule(p, 62, 14, size.width() - 14, true);
      const double radius = std::min(size.width() * 0.3, size.height() * 0.12);
      Emblem(p, QPointF(size.width() / 2.0, size.height() * 0.74), radius);
    }
    for (QPointF c : {QPointF(8, 8), QPointF(size.width() - 9, 8), QPointF(8, size.height() - 9),
                      QPointF(size.width() - 9, size.height() - 9)})
      Rivet(p, c);
  });
}

QImage ToolWindowBackground(QSize size, const PictureRows& rows) {
  return DrawOnBackdrop(size, rows, 11, [](QPainter&) {});
}

QImage SplashPicture(QSize size) {
  return DrawOnBackdrop(size, {}, 3, [&](QPainter& p) {
    const QRect all(QPoint(0, 0), size);
    const double sx = size.width() / 341.0;
    const double sy = size.height() / 382.0;
    auto at = [&](int x, int y, int w, int h) {
      return QRect(static_cast<int>(x * sx), static_cast<int>(y * sy), static_cast<int>(w * sx),
                   static_cast<int>(h * sy));
    };
    BronzeFrame(p, all);
    GoldTitle(p, at(0, 22, 341, 52), QStringLiteral("KORVATH"), static_cast<int>(44 * sy));
    PlainText(p, at(0, 74, 341, 18), Artwork::tr("Character Generator"), static_cast<int>(13 * sy),
              look::kLabelColour);
    Rule(p, static_cast<int>(100 * sy), static_cast<int>(40 * sx), static_cast<int>(301 * sx), true);
    Emblem(p, QPointF(170.5 * sx, 190 * sy), 62 * std::min(sx, sy));
    Rule(p, static_cast<int>(272 * sy), static_cast<int>(40 * sx), static_cast<int>(301 * sx), false);
    PlainText(p, at(0, 282, 341, 18), Artwork::tr("Loading game data..."), static_cast<int>(12 * sy),
              QColor(200, 200, 200), Qt::AlignCenter, true);
    Slot(p, at(80, 320, 177, 17));
    PlainText(p, at(0, 350, 341, 16), Artwork::tr("v%1").arg(ToQ(kVersionText)), static_cast<int>(11 * sy),
              QColor(150, 150, 150));
    for (QPointF c : {QPointF(9, 9), QPointF(size.width() - 10, 9), QPointF(9, size.height() - 10),
                      QPointF(size.width() - 10, size.height() - 10)})
      Rivet(p, c);
  });
}

QImage AboutPicture(QSize size) {
  return DrawOnBackdrop(size, {}, 5, [&](QPainter& p) {
    const QRect all(QPoint(0, 0), size);
    const double sx = size.width() / 265.0;
    const double sy = size.height() / 335.0;
    auto at = [&](int x, int y, int w, int h) {
      return QRect(static_cast<int>(x * sx), static_cast<int>(y * sy), static_cast<int>(w * sx),
                   static_cast<int>(h * sy));
    };
    BronzeFrame(p, all);
    GoldTitle(p, at(0, 18, 265, 44), QStringLiteral("KORVATH"), static_cast<int>(36 * sy));
    PlainText(p, at(0, 62, 265, 16), Artwork::tr("Character Generator"), static_cast<int>(12 * sy),
              look::kLabelColour);
    Rule(p, static_cast<int>(86 * sy), static_cast<int>(30 * sx), static_cast<int>(235 * sx), true);
    PlainText(p, at(0, 104, 265, 18), Artwork::tr("Version"), static_cast<int>(12 * sy),
              QColor(190, 190, 190));
    // The band of the version label (80, 136, 105 x 17).
    Slot(p, at(80, 136, 105, 17));
    Emblem(p, QPointF(132.5 * sx, 214 * sy), 40 * std::min(sx, sy));
    Rule(p, static_cast<int>(266 * sy), static_cast<int>(30 * sx), static_cast<int>(235 * sx), false);
    PlainText(p, at(0, 274, 265, 16), Artwork::tr("by %1").arg(ToQ(kAuthorName)), static_cast<int>(12 * sy),
              QColor(220, 220, 220));
    PlainText(p, at(0, 306, 265, 14), Artwork::tr("Click to close"), static_cast<int>(10 * sy),
              QColor(130, 130, 130), Qt::AlignCenter, true);
    for (QPointF c : {QPointF(9, 9), QPointF(size.width() - 10, 9), QPointF(9, size.height() - 10),
                      QPointF(size.width() - 10, size.height() - 10)})
      Rivet(p, c);
  });
}

}  // namespace korvath
