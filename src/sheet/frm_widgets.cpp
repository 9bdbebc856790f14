/*
 * Helpers that build the sheet's widgets. Font makes fonts. SetColours and SetScrollBarLook
 * recolour widgets through their palettes. AddLabel and AddBox create children at a given
 * rectangle. BusyPointer and NormalPointer swap the mouse pointer for their lifetime through the
 * application's override-cursor stack.
 */
#include "sheet/frm_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace korvath::sheetui {

QFont Font(const char* family, double points, bool bold, bool italic) {
  // Fractional sizes such as 9.75 points are kept, since setPointSizeF takes a double.
  QFont font{QString::fromLatin1(family)};
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background, bool transparent) {
  QPalette palette = widget->palette();
  // All three colour groups are set, so the colours stay the same when the window is inactive or
  // the widget disabled.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Text, text);
    // A transparent widget keeps its palette's Window and Base colours, and the background
    // argument is not used.
    if (!transparent) {
      palette.setColor(group, QPalette::Window, background);
      palette.setColor(group, QPalette::Base, background);
    }
  }
  widget->setPalette(palette);
  // Only an opaque widget fills its background. A QLineEdit is left out because it paints its own
  // Base colour.
  widget->setAutoFillBackground(!transparent && !qobject_cast<QLineEdit*>(widget));
}

void SetScrollBarLook(QWidget* scrollBar) {
  // Slate, with light arrows, in place of the light default.
  QPalette palette = scrollBar->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, QColor(44, 53, 66));
    palette.setColor(group, QPalette::Button, QColor(44, 53, 66));
    palette.setColor(group, QPalette::WindowText, QColor(220, 225, 235));
    palette.setColor(group, QPalette::ButtonText, QColor(220, 225, 235));
  }
  scrollBar->setPalette(palette);
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font,
                 const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The colour Qt::transparent is not used here, since transparent=true keeps the palette's
  // background roles as they are.
  SetColours(label, colour, Qt::transparent, true);
  return label;
}

QLineEdit* AddBox(QWidget* parent, const QRect& place, bool readOnly, bool rightAligned, int maxLength) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(place);
  box->setFrame(false);
  box->setTextMargins(1, 0, 1, 0);
  box->setReadOnly(readOnly);
  box->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  // A length of zero or less keeps QLineEdit's default limit.
  if (maxLength > 0) box->setMaxLength(maxLength);
  SetColours(box, kWhite, kBlack);
  return box;
}

BusyPointer::BusyPointer() {
  // Each BusyPointer pushes one wait cursor and its destructor pops it, so nested ones unwind in
  // order.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyPointer::~BusyPointer() {
  QApplication::restoreOverrideCursor();
}

// An arrow is pushed only over an active override cursor. The destructor pops only what was
// pushed, bringing the busy cursor back.
NormalPointer::NormalPointer() : busy_(QApplication::overrideCursor() != nullptr) {
  if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
}
NormalPointer::~NormalPointer() {
  if (busy_) QApplication::restoreOverrideCursor();
}

}  // namespace korvath::sheetui
