// The windows' given places are in twips: 15 twips make one pixel at 96 dots
// per inch (Qt's high-DPI scaling does the rest). A window keeps one table of
// its places and converts them here, nowhere else.
#pragma once

#include <QRect>
#include <QSize>
#include <cmath>
#include <span>

class QWidget;

namespace korvath {

namespace look {

inline int Px(double twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace look

// One row of a window's table of given places: a control by its object name,
// or the window itself by its own (then only the size counts), and its place
// in twips.
struct GivenPlace {
  const char* name;
  int left;
  int top;
  int width;
  int height;

  QRect pixels() const { return look::TwipsRect(left, top, width, height); }
};

// Puts each control of `window` named in `places` at its place, and gives the
// window the fixed size of its own row when it has one. A name that is
// neither the window's nor one of its controls' is passed over with a
// warning in the log.
void PlaceControls(QWidget& window, std::span<const GivenPlace> places);

}  // namespace korvath
