/*
 * Builds the borderless about window: a background picture drawn at the window's size and a
 * centred, transparent version label, both placed from twips. A mouse release inside the window, a
 * double click or Escape (through reject) hides it via dismiss. The event filter swallows presses,
 * releases and double clicks on the label, so only clicks off the label hide the window.
 */
#include "gui/app/about_window.h"

#include <QLabel>
#include <QMouseEvent>

#include "core/common/version.h"
#include "gui/toolkit/artwork.h"
#include "gui/toolkit/backgrounds.h"
#include "gui/toolkit/colours.h"
#include "gui/toolkit/fonts.h"
#include "gui/toolkit/palettes.h"
#include "gui/toolkit/qt_text.h"
#include "gui/toolkit/twips.h"

namespace korvath {

namespace {

// The window and its label where they stand, in twips.
constexpr GivenPlace kPlaces[] = {
    {"frmAbout", 0, 0, 3975, 5025},
    {"lblVersion", 1200, 2040, 1575, 255},
};

}  // namespace

std::span<const GivenPlace> AboutWindow::Places() {
  return kPlaces;
}

// FramelessWindowHint leaves no title bar or close box, so the mouse handlers and Escape are the
// only ways shown here to hide the window.
AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(tr("About"));
  setFont(look::WindowFont());
  // The lambda reads size() each time it is called, so the picture matches the window's size at
  // that moment rather than at construction.
  look::SetBackgroundPicture(this, [this] { return AboutPicture(size()); });

  versionLabel_ = new QLabel(tr("v%1").arg(ToQ(kVersionText)), this);
  versionLabel_->setObjectName(QStringLiteral("lblVersion"));
  versionLabel_->setAlignment(Qt::AlignCenter);
  versionLabel_->setAttribute(Qt::WA_TranslucentBackground);
  look::SetCaptionColour(versionLabel_, look::kLabelColour);
  versionLabel_->setAutoFillBackground(false);
  // Clicks on the label are the label's own: they do not reach the window.
  versionLabel_->installEventFilter(this);

  PlaceControls(*this, kPlaces);
}

void AboutWindow::dismiss() {
  hide();
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A press dragged off the window and released outside is still accepted but does not hide it.
  if (rect().contains(event->position().toPoint())) dismiss();
}

void AboutWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  dismiss();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == versionLabel_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        // Returning true stops the event at the label, so none of these three reach the window's
        // own mouse handlers.
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace korvath
