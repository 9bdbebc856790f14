#include "gui/toolkit/focus_ring.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "gui/toolkit/colours.h"

namespace korvath::look {

namespace {

QWidget* BoxOf(QWidget* widget);

// The ring: a child of the box, over its edge, letting every press through.
// Once made it stays shown and paints itself only while its box has the
// focus: hiding and showing widgets while the focus moves would move the
// focus again.
class FocusRing final : public QWidget {
 public:
  explicit FocusRing(QWidget* box) : QWidget(box) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
    for (QObject* part : box->children())
      Watch(part);
    Fit();
  }

  void Fit() {
    setGeometry(parentWidget()->rect());
    raise();
  }

  bool Lit() const { return BoxOf(QApplication::focusWidget()) == parentWidget(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!Lit()) return;
    QPainter painter(this);
    painter.setPen(kFocusColour);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget()) {
      if (event->type() == QEvent::Resize) Fit();
      if (event->type() == QEvent::ChildAdded) Watch(static_cast<QChildEvent*>(event)->child());
    } else if (event->type() == QEvent::ZOrderChange) {
      // A part of the box went to the top: a scroll area raises its scroll
      // bars each time it lays them out (as its contents change). The ring
      // goes back over them.
      raise();
    }
    return false;
  }

 private:
  // The box's own parts (viewport, scroll bars, a list's popup), watched for
  // being raised over the ring.
  void Watch(QObject* part) {
    if (part != this && part->isWidgetType()) part->installEventFilter(this);
  }
};

// The widget that stands for `widget` when it has the focus: a combo box for
// its own parts, a line or text box, list or table for itself. The lists of a
// combo box's popup are the popup's affair.
QWidget* BoxOf(QWidget* widget) {
  if (widget == nullptr || widget->window()->windowType() == Qt::Popup) return nullptr;
  if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget())) return combo;
  if (qobject_cast<QComboBox*>(widget) != nullptr || qobject_cast<QLineEdit*>(widget) != nullptr ||
      qobject_cast<QAbstractScrollArea*>(widget) != nullptr)
    return widget;
  return nullptr;
}

// The ring of `box`, or nothing before its first focus. FocusRing has no
// meta-object of its own, so findChild<FocusRing*> would take any child
// widget for it (a list's viewport, a drop-down list's popup): look it up by
// its C++ type.
FocusRing* RingOf(const QWidget* box) {
  for (QObject* child : box->children())
    if (auto* ring = dynamic_cast<FocusRing*>(child)) return ring;
  return nullptr;
}

// Repaints the ring of the box `widget` stands for, making it the first time
// the box takes the focus.
void Refresh(QWidget* widget, bool focused) {
  QWidget* box = BoxOf(widget);
  if (box == nullptr) return;
  FocusRing* ring = RingOf(box);
  if (ring == nullptr) {
    if (!focused) return;
    ring = new FocusRing(box);
    ring->show();
  }
  ring->update();
}

}  // namespace

void InstallFocusRing(QApplication& application) {
  if (application.property("korvathFocusRing").toBool()) return;
  application.setProperty("korvathFocusRing", true);
  QObject::connect(&application, &QApplication::focusChanged, &application, [](QWidget* old, QWidget* now) {
    Refresh(old, false);
    Refresh(now, true);
  });
}

bool ShowsFocusRing(const QWidget* widget) {
  const FocusRing* ring = RingOf(widget);
  return ring != nullptr && ring->isVisible() && ring->Lit();
}

}  // namespace korvath::look
