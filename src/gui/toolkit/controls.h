// The labels and value boxes the windows are made of, in the program's look.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace korvath::look {

// A transparent static text at a place given in pixels.
QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font,
                 const QColor& colour);

// A sheet box: white on black, flat, no border. A read-only box takes the
// focus from a click only, never from Tab.
QLineEdit* AddBox(QWidget* parent, const QRect& place, bool readOnly, bool rightAligned, int maxLength);

}  // namespace korvath::look
