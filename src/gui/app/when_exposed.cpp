#include "gui/app/when_exposed.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace korvath {

WhenExposed::WhenExposed(QWindow* window, std::function<void()> then)
    : QObject(window), then_(std::move(then)) {
  if (window->isExposed())
    RunSoon();
  else
    window->installEventFilter(this);
}

bool WhenExposed::eventFilter(QObject* watched, QEvent* event) {
  // The window paints itself while this event is handled, before what is
  // queued here runs.
  if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
    watched->removeEventFilter(this);
    RunSoon();
  }
  return false;
}

void WhenExposed::RunSoon() {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(then_));
  deleteLater();
}

}  // namespace korvath
