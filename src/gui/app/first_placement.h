// Where the windows of the set open, each the first time it is shown after it
// was loaded: the sheet window centred on the screen (moved by the start
// offset), the tool windows beside the sheet window, clear of it and of each
// other, and the other windows centred over the sheet window.
#pragma once

#include <QPoint>
#include <array>
#include <functional>
#include <utility>

#include "gui/app/window_id.h"

class QWidget;

namespace korvath {

class FirstPlacement {
 public:
  // `loaded` gives a window of the set when it is loaded, else nullptr.
  explicit FirstPlacement(std::function<QWidget*(WindowId)> loaded) : loaded_(std::move(loaded)) {}

  // Where the sheet window opens: centred on the screen, moved by what
  // `offset` gives when the window is placed (a second program's sheet sits
  // beside the first's).
  void SetStartOffset(std::function<QPoint()> offset) { startOffset_ = std::move(offset); }

  // Places `window`, the set's window `id`, unless it was placed since it was
  // last loaded.
  void PlaceFirstTime(WindowId id, QWidget& window);
  // The window `id` was loaded anew: it is placed again when it is shown.
  void Forget(WindowId id) { placed_[static_cast<int>(id)] = false; }

 private:
  // Beside the sheet window, clear of the tool windows on screen.
  void PlaceBesideSheet(WindowId id, QWidget& window, const QWidget& sheet) const;

  std::function<QWidget*(WindowId)> loaded_;
  std::function<QPoint()> startOffset_;
  std::array<bool, kWindowCount> placed_{};
};

// Places `window` centred over `over` when that is shown, else on the screen,
// then moved by `offset`, as far as the screen has room.
void Centre(QWidget& window, const QWidget* over, QPoint offset = {});

}  // namespace korvath
