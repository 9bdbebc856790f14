// Small helpers the sheet's windows share: layout in twips, the fonts and
// colours of the sheet, and the look of its boxes and labels.
#pragma once

#include "app/window_layer.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cmath>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QWidget;

namespace korvath::sheetui {

// 15 twips make one pixel at 96 dots per inch.
inline int Px(double twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

inline const QColor kYellow{255, 255, 0};
inline const QColor kCyan{0, 255, 255};
inline const QColor kRed{255, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};

QFont Font(const char* family, double points, bool bold = false, bool italic = false);
inline QFont WindowFont() {
  return Font("Arial", 8.25);
}

// Text colour and, unless transparent, background colour of a widget.
void SetColours(QWidget* widget, const QColor& text, const QColor& background, bool transparent = false);

// A scroll bar in the dark look: slate, with light arrows.
void SetScrollBarLook(QWidget* scrollBar);

// A transparent static text at a place given in twips.
QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font,
                 const QColor& colour);

// A sheet box: white on black, flat, no border.
QLineEdit* AddBox(QWidget* parent, const QRect& place, bool readOnly, bool rightAligned, int maxLength);

// The busy pointer over the program while it lives.
class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

// The normal pointer back while it lives, when a busy pointer is up: for a
// dialog or message box shown in the middle of busy work.
class NormalPointer {
 public:
  NormalPointer();
  ~NormalPointer();
  NormalPointer(const NormalPointer&) = delete;
  NormalPointer& operator=(const NormalPointer&) = delete;

 private:
  bool busy_;
};

inline QString ToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQ(const QString& text) {
  return text.toStdString();
}

}  // namespace korvath::sheetui
