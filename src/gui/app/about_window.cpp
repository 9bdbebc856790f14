#include "gui/app/about_window.h"

#include <QLabel>
#include <QMouseEvent>

#include "core/common/version.h"
#include "gui/toolkit/look.h"

namespace korvath {

namespace {
constexpr QSize kAboutSize{265, 335};
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setWindowTitle("About");
  setFont(look::WindowFont());
  setFixedSize(kAboutSize);
  look::SetBackgroundPicture(this, [] { return AboutPicture(kAboutSize); });

  lblVersion = new QLabel(this);
  lblVersion->setGeometry(80, 136, 105, 17);
  lblVersion->setAlignment(Qt::AlignCenter);
  lblVersion->setAttribute(Qt::WA_TranslucentBackground);
  look::SetCaptionColour(lblVersion, look::kLabelColour);
  lblVersion->setAutoFillBackground(false);
  // Clicks on the label are the label's own: they do not reach the window.
  lblVersion->installEventFilter(this);
}

void AboutWindow::Form_Load() {
  lblVersion->setText(QString("v") + kVersionText);
}

void AboutWindow::Form_Click() {
  hide();
}
void AboutWindow::Form_DblClick() {
  hide();
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (rect().contains(event->position().toPoint())) Form_Click();
}

void AboutWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  Form_DblClick();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblVersion) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace korvath
