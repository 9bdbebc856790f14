// Tells a window when the player comes to it from another window of the
// program: the window's own dialogs and message boxes do not count, and
// neither does the whole program coming back from the background.
#pragma once

#include <QObject>
#include <functional>

class QWidget;
class QWindow;

namespace korvath {

class ActivationWatcher : public QObject {
 public:
  // Calls `activated` each time `window` becomes the program's focus window
  // after another window of the program had the focus (or none had it yet).
  // A window that `window` owns (its dialogs and message boxes, and theirs)
  // counts as `window` itself. Hiding `window` starts afresh: shown again, it
  // is activated anew.
  ActivationWatcher(QWidget* window, std::function<void()> activated);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FocusWindowChanged(QWindow* now);
  // Whether `candidate` is the watched window or one of the windows it owns.
  bool Owns(const QWindow* candidate) const;

  QWidget* window_;
  std::function<void()> activated_;
  // Whether the program window that had the focus last was the watched window
  // or one of its own. Decided when the focus moves, since a message box is
  // gone by the time its owner is activated again.
  bool focusWasMine_ = false;
};

}  // namespace korvath
