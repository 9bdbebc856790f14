/*
 * Reports when a window is activated from another program window: the constructor hooks the
 * application's focus-change signal and filters the window's events. Each focus change records
 * whether the new focus window belongs to the watched one; a Hide resets that record.
 */
#include "gui/toolkit/activation_watcher.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace korvath {

ActivationWatcher::ActivationWatcher(QWidget* window, std::function<void()> activated)
    : QObject(window), window_(window), activated_(std::move(activated)) {
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
          [this](QWindow* now) { FocusWindowChanged(now); });
  window_->installEventFilter(this);
}

bool ActivationWatcher::Owns(const QWindow* candidate) const {
  const QWindow* mine = window_->windowHandle();
  // Climbs transient parents, so a dialog's own message box still counts.
  for (const QWindow* w = candidate; w != nullptr && mine != nullptr; w = w->transientParent())
    if (w == mine) return true;
  return false;
}

void ActivationWatcher::FocusWindowChanged(QWindow* now) {
  if (now == nullptr) return;  // the program went to the background
  // Read before it is overwritten, since the previous focus window decides whether this activation
  // counts.
  const bool cameFromElsewhere = !focusWasMine_;
  focusWasMine_ = Owns(now);
  if (now == window_->windowHandle() && cameFromElsewhere && activated_) activated_();
}

bool ActivationWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Hide) focusWasMine_ = false;
  return QObject::eventFilter(watched, event);
}

}  // namespace korvath
