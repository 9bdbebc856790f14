#include "toolkit/focus_ring.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "toolkit/look.h"

namespace korvath::look {

namespace {

// The ring: a child of the box, over its edge, letting every press through.
class FocusRing final : public QWidget {
 public:
  explicit FocusRing(QWidget* box) : QWidget(box) {
    setObjectName("focusRing");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    Fit();
  }

  void Fit() {
    setGeometry(parentWidget()->rect());
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(kFocusColour);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) Fit();
    return false;
  }
};

// The widget that stands for `widget` when it has the focus: a scroll area's
// viewport stands for its area, a combo box's line for the box.
QWidget* BoxOf(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<QComboBox*>(w) != nullptr) return w;
    if (w != widget) break;
  }
  if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QAbstractScrollArea*>(widget) != nullptr)
    return widget;
  return nullptr;
}

bool Ringed(const QWidget* box) {
  // The lists inside a combo box's popup are the popup's own affair.
  if (box == nullptr || box->window()->windowType() == Qt::Popup) return false;
  return true;
}

void Show(QWidget* widget, bool on) {
  QWidget* box = BoxOf(widget);
  if (!Ringed(box)) return;
  auto* ring = box->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
  if (on) {
    if (ring == nullptr) ring = new FocusRing(box);
    ring->Fit();
    ring->show();
  } else if (ring != nullptr) {
    ring->hide();
  }
}

}  // namespace

void InstallFocusRing(QApplication& application) {
  if (application.property("korvathFocusRing").toBool()) return;
  application.setProperty("korvathFocusRing", true);
  QObject::connect(&application, &QApplication::focusChanged, &application, [](QWidget* old, QWidget* now) {
    if (old != nullptr) Show(old, false);
    if (now != nullptr) Show(now, true);
  });
}

bool ShowsFocusRing(const QWidget* widget) {
  const auto* ring = widget->findChild<const FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
  return ring != nullptr && ring->isVisible();
}

}  // namespace korvath::look
