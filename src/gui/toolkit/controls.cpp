/*
 * Builds the two basic widgets placed at fixed pixel rectangles: a plain-text label over its
 * parent's background, and a frameless one-line box in the box colours, both owned by the parent
 * given.
 */
#include "gui/toolkit/controls.h"

#include <QLabel>
#include <QLineEdit>

#include "gui/toolkit/colours.h"
#include "gui/toolkit/palettes.h"

namespace korvath::look {

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font,
                 const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setFont(font);
  // Plain text, so characters that look like markup show as typed.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // With transparent set, only the text colours change and no background is filled, so the parent
  // shows through.
  SetColours(label, colour, Qt::transparent, true);
  return label;
}

QLineEdit* AddBox(QWidget* parent, const QRect& place, bool readOnly, bool rightAligned, int maxLength) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(place);
  box->setFrame(false);
  box->setTextMargins(1, 0, 1, 0);
  box->setReadOnly(readOnly);
  // A value box is read, not typed into: Tab passes it by, a click still
  // selects its text.
  if (readOnly) box->setFocusPolicy(Qt::ClickFocus);
  box->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  // Zero or less keeps the line box's own default limit.
  if (maxLength > 0) box->setMaxLength(maxLength);
  SetColours(box, kBoxTextColour, kBoxColour);
  return box;
}

}  // namespace korvath::look
