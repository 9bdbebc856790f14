/*
 * Starts a mouse move of a borderless window. It asks the window manager first, and otherwise
 * creates a filter object that follows the pointer and deletes itself when the button is up.
 */
#include "gui/toolkit/drag_window.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace korvath {

namespace {

// Where the window manager offers no interactive move, the window follows the
// pointer itself until the button is released.
class PointerDrag : public QObject {
 public:
  explicit PointerDrag(QWidget* window)
      : QObject(window), window_(window), grabPoint_(QCursor::pos()), startPos_(window->pos()) {
    // Application-wide, so moves still arrive once the pointer leaves the window.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        // A move with no button held means the release was missed, so the drag ends here.
        if (move->buttons() == Qt::NoButton) {
          deleteLater();
          return false;
        }
        // The window keeps its offset from the pointer: grabbed at (500,300) with the window at
        // (100,100), a pointer at (520,310) puts it at (120,110).
        window_->move(startPos_ + (move->globalPosition().toPoint() - grabPoint_));
        return true;
      }
      case QEvent::MouseButtonRelease:
        deleteLater();
        return false;
      default:
        return false;
    }
  }

 private:
  QWidget* window_;
  QPoint grabPoint_;
  QPoint startPos_;
};

}  // namespace

void DragWindow(QWidget* window) {
  if (window == nullptr) return;
  // Another widget's grab would keep the mouse from the window manager or the filter.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QWidget* top = window->window();
  QWindow* handle = top->windowHandle();
  // False where the platform offers no system move.
  if (handle != nullptr && handle->startSystemMove()) return;
  // Parented to the window, so it goes when the window goes.
  new PointerDrag(top);
}

}  // namespace korvath
