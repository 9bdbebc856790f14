/*
 * Positions windows the first time each is shown after loading. PlaceFirstTime marks the window as
 * placed, then puts a tool window beside a visible sheet, the sheet itself centred on the screen
 * moved by the start offset, and any other window centred over the sheet; Forget clears the mark
 * so the next showing places it again.
 */
#include "gui/app/first_placement.h"

#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "gui/toolkit/window_placement.h"

namespace korvath {

namespace {

bool IsToolWindow(WindowId id) {
  return std::find(kToolWindows.begin(), kToolWindows.end(), id) != kToolWindows.end();
}

}  // namespace

void Centre(QWidget& window, const QWidget* over, QPoint offset) {
  QRect area;
  if (over != nullptr && over->isVisible()) {
    area = over->frameGeometry();
  } else {
    const QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
    // With no screen to measure, the window is left where it is.
    if (screen == nullptr) return;
    area = screen->availableGeometry();
  }
  const QSize size = window.frameGeometry().size();
  QPoint corner = area.center() - QPoint(size.width() / 2, size.height() / 2) + offset;
  // Only an offset window is clamped into the area; a plain centred window larger than the area
  // may hang over its edges.
  if (!offset.isNull()) {
    // QRect::right is the last pixel column, hence +1: for an area 0 to 1919 and width 800 the
    // corner's x is at most 1120.
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - size.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - size.height())));
  }
  window.move(corner);
}

void FirstPlacement::PlaceFirstTime(WindowId id, QWidget& window) {
  bool& placed = placed_[static_cast<int>(id)];
  if (placed) return;
  // Marked before placing, so a window that could not be moved is not tried again until Forget.
  placed = true;
  const QWidget* sheet = loaded_(WindowId::Main);
  // The sheet's screen is checked because PlaceBesideSheet uses its available geometry; otherwise
  // a tool window is centred over the sheet.
  const bool besideSheet =
      IsToolWindow(id) && sheet != nullptr && sheet->isVisible() && sheet->screen() != nullptr;
  if (besideSheet)
    PlaceBesideSheet(id, window, *sheet);
  else if (id == WindowId::Main)
    Centre(window, nullptr, startOffset_ ? startOffset_() : QPoint());
  else
    Centre(window, sheet);
}

void FirstPlacement::PlaceBesideSheet(WindowId id, QWidget& window, const QWidget& sheet) const {
  QList<QRect> taken;
  for (WindowId other : kToolWindows) {
    const QWidget* tool = loaded_(other);
    if (other != id && tool != nullptr && tool->isVisible()) taken << tool->frameGeometry();
  }
  // A window not yet shown has no frame: allow for the title bar and borders
  // the window manager is likely to add.
  const QSize outer = window.frameGeometry().size() == window.size()
                          ? window.size().grownBy(QMargins(4, 28, 4, 4))
                          : window.frameGeometry().size();
  window.move(PlaceBeside(sheet.frameGeometry(), outer, sheet.screen()->availableGeometry(), taken));
}

}  // namespace korvath
