#include "gui/toolkit/window_placement.h"

#include <algorithm>

namespace korvath {

namespace {

constexpr int kGap = 8;

bool IsClear(const QRect& place, const QRect& screen, const QRect& sheet, const QList<QRect>& taken) {
  if (!screen.contains(place)) return false;
  if (place.intersects(sheet)) return false;
  return std::none_of(taken.begin(), taken.end(),
                      [&](const QRect& other) { return place.intersects(other); });
}

}  // namespace

QPoint PlaceBeside(const QRect& sheet, const QSize& window, const QRect& screen, const QList<QRect>& taken) {
  // Each side of the sheet: the first corner, and the step along the side.
  struct Side {
    QPoint first;
    QPoint step;
  };
  const int w = window.width(), h = window.height();
  const Side sides[] = {
      {QPoint(sheet.right() + 1 + kGap, sheet.top()), QPoint(0, 1)},    // right
      {QPoint(sheet.left() - kGap - w, sheet.top()), QPoint(0, 1)},     // left
      {QPoint(sheet.left(), sheet.bottom() + 1 + kGap), QPoint(1, 0)},  // below
      {QPoint(sheet.left(), sheet.top() - kGap - h), QPoint(1, 0)},     // above
  };
  for (const Side& side : sides) {
    // Slide along the side in small steps, as far as the sheet reaches and a
    // little beyond, until the window fits.
    const int reach = side.step.y() != 0 ? sheet.height() : sheet.width();
    for (int along = 0; along <= reach; along += kGap) {
      const QRect place(side.first + side.step * along, window);
      if (IsClear(place, screen, sheet, taken)) return place.topLeft();
    }
  }
  QPoint centred = sheet.center() - QPoint(w / 2, h / 2);
  centred.setX(std::clamp(centred.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - w)));
  centred.setY(std::clamp(centred.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - h)));
  return centred;
}

}  // namespace korvath
