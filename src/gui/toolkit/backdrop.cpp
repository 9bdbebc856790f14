#include "gui/toolkit/backdrop.h"

#include <cmath>

namespace korvath {

namespace {

int Clamp255(int v) {
  return std::clamp(v, 0, 255);
}

}  // namespace

QImage TexturedFill(QSize size, const QColor& top, const QColor& bottom, uint32_t salt, QRect part) {
  part = part.isEmpty() ? QRect(QPoint(0, 0), size) : part & QRect(QPoint(0, 0), size);
  QImage image(part.size(), QImage::Format_RGB32);
  if (!image.isNull()) FillTexture(image, part.topLeft(), size, top, bottom, salt, part);
  return image;
}

void FillTexture(QImage& image, QPoint origin, QSize size, const QColor& top, const QColor& bottom,
                 uint32_t salt, QRect part) {
  part &= QRect(origin, image.size()) & QRect(QPoint(0, 0), size);
  const int h = std::max(1, size.height());
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
    const int r = static_cast<int>(std::lround(top.red() + (bottom.red() - top.red()) * t));
    const int g = static_cast<int>(std::lround(top.green() + (bottom.green() - top.green()) * t));
    const int b = static_cast<int>(std::lround(top.blue() + (bottom.blue() - top.blue()) * t));
    QRgb* const line = reinterpret_cast<QRgb*>(image.scanLine(y - origin.y())) + (part.left() - origin.x());
    const int left = part.left();
    const int width = part.width();
    // The grain d of a pixel: a repeatable hash of its position (no random
    // generator), -3 to 3, and 2 more on the weave's lines.
    const uint32_t rowHash = static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
    auto grain = [&](int x) {
      uint32_t hash = static_cast<uint32_t>(x) * 374761393u + rowHash;
      hash = (hash ^ (hash >> 13)) * 1274126177u;
      hash ^= hash >> 16;
      const int weave = (((x + y) & 3) == 0 || ((x - y) & 7) == 0) ? 2 : 0;
      return static_cast<int>(hash % 7) - 3 + weave;
    };
    if (r >= 3 && r <= 250 && g >= 3 && g <= 250 && b >= 2 && b <= 249) {
      // No channel can leave 0 to 255: the grain is added to all three at once
      // (a loop the compiler can run on several pixels at a time).
      const uint32_t base = qRgb(r, g, b + 1);
      for (int i = 0; i < width; ++i)
        line[i] = base + static_cast<uint32_t>(grain(left + i)) * 0x010101u;
    } else {
      for (int i = 0; i < width; ++i) {
        const int d = grain(left + i);
        line[i] = qRgb(Clamp255(r + d), Clamp255(g + d), Clamp255(b + d + 1));
      }
    }
  }
}

}  // namespace korvath
