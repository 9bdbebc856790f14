// The backdrop every picture of the program is drawn on: a vertical gradient
// with a faint woven texture, drawn whole or a band of rows at a time.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <algorithm>
#include <cstdint>

namespace korvath {

// A band of rows of a picture: `count` rows from row `first` (all the rows
// from `first` when count is negative). When `within` is not empty, only its
// pixels (in the picture's coordinates) are drawn in the band and the others
// are left undefined: a window draws what it shows and no more. Those pixels
// may be a level of colour off the whole picture's where a gradient crosses them.
struct PictureRows {
  int first = 0;
  int count = -1;
  QRegion within = {};
};

// A vertical gradient between two colours with a faint woven texture: every
// pixel lighter or darker by a grain of -3 to 3 levels (its blue one level
// more), two levels more along a diagonal weave every fourth pixel. The
// texture of every backdrop; `salt` gives each picture its own grain. `part`
// picks the rectangle of the fill to make (the whole fill when it is empty):
// the same pixels as that rectangle of the whole fill.
QImage TexturedFill(QSize size, const QColor& top, const QColor& bottom, uint32_t salt, QRect part = {});

// Fills the pixels of `part` (in the coordinates of a picture of `size`) of
// `image`, whose first pixel is the picture's pixel `origin`, with the
// textured fill of TexturedFill.
void FillTexture(QImage& image, QPoint origin, QSize size, const QColor& top, const QColor& bottom,
                 uint32_t salt, QRect part);

// The rows `rows` of a picture of `size`, painted by `paint` in the picture's
// coordinates over the textured fill from `top` to `bottom`. Whole rows, never
// a picture moved sideways: a gradient drawn from another column than the
// picture's first can come out one level different in some pixels. (So can a
// gradient clipped to `rows.within` where a clipped span starts: a level that
// no eye tells apart, for a quarter of the pixels to draw.)
template <typename Paint>
QImage DrawRows(QSize size, const PictureRows& rows, const QColor& top, const QColor& bottom, uint32_t salt,
                Paint paint) {
  const int first = std::clamp(rows.first, 0, size.height());
  const int count = rows.count < 0 ? size.height() - first : std::clamp(rows.count, 0, size.height() - first);
  const QRect band(0, first, size.width(), count);
  if (rows.within.isEmpty()) {
    QImage image = TexturedFill(size, top, bottom, salt, band);
    if (image.isNull()) return image;
    QPainter p(&image);
    p.translate(0, -first);
    paint(p);
    return image;
  }
  // Only the pixels asked for: the same drawing, clipped.
  QImage image(band.size(), QImage::Format_RGB32);
  if (image.isNull()) return image;
  const QRegion part = rows.within & band;
  for (const QRect& rect : part)
    FillTexture(image, band.topLeft(), size, top, bottom, salt, rect);
  QPainter p(&image);
  p.translate(0, -first);
  p.setClipRegion(part);
  paint(p);
  return image;
}

}  // namespace korvath
