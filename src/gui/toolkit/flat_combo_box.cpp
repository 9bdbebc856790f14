/*
 * A drop-down list that either paints its own closed face and recolours its popup, or leaves the
 * drawing to a style sheet. A startup switch, read on each call, chooses which. The constructor
 * sets the palette that paintEvent reads. showPopup recolours the list each time it opens.
 * SetUnmet stores a flag that paintEvent turns into the unmet text colour, or it swaps the style
 * sheet when the switch is off.
 */
#include "gui/toolkit/flat_combo_box.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include "gui/toolkit/colours.h"
#include "gui/toolkit/startup_switches.h"
#include "gui/toolkit/style_sheets.h"

namespace korvath {

namespace {

// The arrow: 8 pixels wide and 4 high, 4 pixels in from the right edge.
constexpr double kArrowWidth = 8;
constexpr double kArrowHeight = 4;
constexpr double kArrowMargin = 4;
// The choice's text starts this far in from the left edge.
constexpr int kTextMargin = 4;

const QColor kArrowColour{160, 160, 160};
const QColor kDisabledArrowColour{88, 90, 92};

// Read on every call, never cached, so each path asks the switch afresh.
bool DrawnBySelf() {
  return StartupWorkOn(StartupWork::kComboLook);
}

}  // namespace

FlatComboBox::FlatComboBox(QWidget* parent) : QComboBox(parent) {
  if (!DrawnBySelf()) {
    setStyleSheet(look::BoxStyleSheet());
    return;
  }
  // Both enabled and disabled colours are set, because paintEvent picks the group by isEnabled.
  QPalette colours = palette();
  colours.setColor(QPalette::Text, look::kBoxTextColour);
  colours.setColor(QPalette::Base, look::kBoxColour);
  colours.setColor(QPalette::Disabled, QPalette::Text, look::kDisabledTextColour);
  colours.setColor(QPalette::Disabled, QPalette::Base, look::kDisabledFaceColour);
  setPalette(colours);
}

void FlatComboBox::showPopup() {
  if (DrawnBySelf()) {
    // The list in the box's colours. Its frame is given the palette of menus
    // again whenever the list box's style or palette changes, so the colours
    // are set each time the list opens.
    QPalette colours = view()->palette();
    for (auto role : {QPalette::Window, QPalette::Base})
      colours.setColor(role, look::kBoxColour);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      colours.setColor(role, look::kBoxTextColour);
    colours.setColor(QPalette::Highlight, look::kSelectionColour);
    colours.setColor(QPalette::HighlightedText, look::kBoxTextColour);
    // The popup's frame is the view's parent, and it is recoloured together with the view.
    if (QWidget* frame = view()->parentWidget()) frame->setPalette(colours);
    view()->setPalette(colours);
  }
  QComboBox::showPopup();
}

void FlatComboBox::SetUnmet(bool unmet) {
  unmet_ = unmet;
  if (!DrawnBySelf()) {
    // The unmet rule is appended so that it overrides the box sheet's text colour.
    setStyleSheet(unmet ? look::BoxStyleSheet() + look::UnmetComboStyleSheet() : look::BoxStyleSheet());
    return;
  }
  // Only a repaint is needed, since paintEvent reads unmet_.
  update();
}

void FlatComboBox::paintEvent(QPaintEvent* event) {
  if (!DrawnBySelf()) {
    QComboBox::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const bool enabled = isEnabled();
  painter.fillRect(rect(), palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Base));

  // For a box 100 by 20, left is 100-4-8 = 88 and top is (20-4)/2 = 8, so the arrow runs from
  // (88,8) to (96,8) with its tip at (92,12).
  const double left = width() - kArrowMargin - kArrowWidth;
  const double top = (height() - kArrowHeight) / 2;
  QPainterPath arrow;
  arrow.moveTo(left, top);
  arrow.lineTo(left + kArrowWidth, top);
  arrow.lineTo(left + kArrowWidth / 2, top + kArrowHeight);
  arrow.closeSubpath();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillPath(arrow, enabled ? kArrowColour : kDisabledArrowColour);
  painter.setRenderHint(QPainter::Antialiasing, false);

  const QString text = currentText();
  if (text.isEmpty()) return;
  // The text keeps clear of the arrow and both of its margins: in a box 100 wide it spans x 4 to
  // 84, 80 pixels, and is cut with an ellipsis beyond that.
  const QRect place = rect().adjusted(kTextMargin, 0, -static_cast<int>(kArrowWidth + 2 * kArrowMargin), 0);
  // Disabled wins over unmet, which wins over the normal text colour.
  painter.setPen(!enabled ? palette().color(QPalette::Disabled, QPalette::Text)
                 : unmet_ ? look::kUnmetColour
                          : palette().color(QPalette::Active, QPalette::Text));
  painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text, Qt::ElideRight, place.width()));
}

}  // namespace korvath
