// Where a tool window opens the first time: beside the sheet window, where
// the screen has room, clear of the sheet and of the other tool windows.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace korvath {

// The top-left corner for a window of outer size `window` next to `sheet`
// (its outer frame) on the screen area `screen`, overlapping neither the sheet
// nor any of `taken` (the tool windows already shown). The right side of the
// sheet comes first, then the left, below and above, each tried from the
// sheet's top (or left) edge onwards. When no place is clear, the window is
// centred over the sheet, kept on the screen.
QPoint PlaceBeside(const QRect& sheet, const QSize& window, const QRect& screen, const QList<QRect>& taken);

}  // namespace korvath
