#include "gui/toolkit/button_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>

#include "gui/toolkit/colours.h"
#include "gui/toolkit/palettes.h"
#include "gui/toolkit/startup_switches.h"
#include "gui/toolkit/style_sheets.h"

namespace korvath::look {

namespace {

// The dark buttons, drawn by a style of their own rather than a style sheet:
// a style sheet is read and matched again for every button it is set on, a
// fifth of the time to build the sheet window for its eleven buttons. Over
// the application's style, it draws the face and the edge and leaves the
// caption and the picture to that style, inside the edge and the padding.
class ButtonLook final : public QProxyStyle {
 public:
  explicit ButtonLook(QMargins padding) : padding_(padding) {}

  void polish(QWidget* widget) override {
    QProxyStyle::polish(widget);
    widget->setAttribute(Qt::WA_Hover);  // repainted as the pointer comes and goes
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || button == nullptr) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const bool enabled = button->state & State_Enabled;
    DrawFace(*button, painter);
    // The caption in white (grey when disabled); no focus frame: the edge
    // shows the focus.
    QStyleOptionButton caption(*button);
    caption.rect = subElementRect(SE_PushButtonContents, button, widget);
    for (auto group : kAllGroups)
      caption.palette.setColor(group, QPalette::ButtonText, enabled ? kBoxTextColour : kDisabledTextColour);
    proxy()->drawControl(CE_PushButtonLabel, &caption, painter, widget);
  }

  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    if (element == SE_PushButtonContents || element == SE_PushButtonFocusRect)
      return option->rect.marginsRemoved(padding_ + QMargins(1, 1, 1, 1));
    return QProxyStyle::subElementRect(element, option, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (type == CT_PushButton) return size.grownBy(padding_ + QMargins(1, 1, 1, 1));
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

 private:
  // A slate face, lighter while hovered, dark while pressed, flat grey when
  // disabled, in a bronze edge (gold with the focus) with rounded corners.
  static void DrawFace(const QStyleOptionButton& button, QPainter* painter) {
    const QRect& r = button.rect;
    QBrush face;
    QColor edge = kBronze;
    if (!(button.state & State_Enabled)) {
      face = kDisabledFaceColour;
      edge = QColor(80, 62, 40);
    } else {
      if (button.state & (State_Sunken | State_On)) {
        face = QColor(24, 29, 37);
      } else {
        const bool hovered = button.state & State_MouseOver;
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, hovered ? QColor(84, 99, 118) : QColor(66, 78, 94));
        gradient.setColorAt(1, hovered ? QColor(44, 53, 66) : QColor(34, 41, 52));
        face = gradient;
      }
      if (button.state & State_HasFocus) edge = QColor(230, 190, 110);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(edge, 1));
    painter->setBrush(face);
    painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->restore();
  }

  QMargins padding_;
};

// One style for each size of button, for the whole run; a button whose style
// is gone falls back to the application's.
QStyle* ButtonStyle(bool small) {
  static QPointer<QStyle> styles[2];
  QPointer<QStyle>& style = styles[small ? 1 : 0];
  if (style.isNull()) {
    style = new ButtonLook(small ? QMargins() : QMargins(4, 1, 4, 1));
    style->setParent(qApp);
  }
  return style;
}

// The same look as a style sheet, for bench/startup.sh to measure the style
// against ("button-style").
QString ButtonStyleSheet(bool small) {
  return QStringLiteral(
             "QPushButton { color: %1;"
             " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(66, 78, 94),"
             " stop:1 rgb(34, 41, 52));"
             " border: 1px solid %2; border-radius: 3px; padding: %3; }"
             "QPushButton:hover { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
             " stop:0 rgb(84, 99, 118), stop:1 rgb(44, 53, 66)); }"
             "QPushButton:pressed { background-color: rgb(24, 29, 37); }"
             "QPushButton:focus { border: 1px solid rgb(230, 190, 110); }"
             "QPushButton:disabled { color: rgb(120, 120, 120); border-color: rgb(80, 62, 40);"
             " background-color: rgb(34, 39, 46); }")
      .arg(Rgb(kBoxTextColour), Rgb(kBronze), small ? QLatin1String("0px") : QLatin1String("1px 4px"));
}

void Style(QAbstractButton* button, bool small) {
  if (!StartupWorkOn(StartupWork::kButtonStyle)) {
    button->setStyleSheet(ButtonStyleSheet(small));
    return;
  }
  button->setStyle(ButtonStyle(small));
}

}  // namespace

void StyleButton(QAbstractButton* button) {
  Style(button, false);
}

void StyleButton(QAbstractButton* button, ButtonKind kind) {
  StyleButton(button);
  button->setIcon(ButtonIcon(kind));
  button->setIconSize(QSize(16, 16));
}

void StyleSmallButton(QAbstractButton* button) {
  Style(button, true);
}

}  // namespace korvath::look
