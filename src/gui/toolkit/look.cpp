#include "gui/toolkit/look.h"
#include "gui/toolkit/startup_switches.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace korvath::look {

namespace {

constexpr QPalette::ColorGroup kAllGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

QFont Font(const char* family, double points, bool bold, bool italic) {
  QFont font{QString::fromLatin1(family)};
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  // Drawn with the faces' own full hinting. The windows' layouts were made for
  // hinted widths, which the Liberation faces keep for the faces they stand in
  // for; and a hinted glyph is rasterized once, not at each of four sub-pixel
  // offsets.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background, bool transparent) {
  QPalette palette = widget->palette();
  for (auto group : kAllGroups) {
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Text, text);
    if (!transparent) {
      palette.setColor(group, QPalette::Window, background);
      palette.setColor(group, QPalette::Base, background);
    }
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(!transparent && !qobject_cast<QLineEdit*>(widget));
}

void SetCaptionColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

namespace {

// The caption colour, and the dark of the backdrop as the window colour: a
// widget under a style sheet takes the default palette for the colours it does
// not set itself, and radio buttons draw their rings in the window colour.
void SetCaptionColourUnderStyleSheet(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Window, kBoxColour);
  widget->setPalette(palette);
}

}  // namespace

void SetScrollBarLook(QWidget* scrollBar) {
  QPalette palette = scrollBar->palette();
  for (auto group : kAllGroups) {
    palette.setColor(group, QPalette::Window, kSlateColour);
    palette.setColor(group, QPalette::Button, kSlateColour);
    palette.setColor(group, QPalette::WindowText, kScrollArrowColour);
    palette.setColor(group, QPalette::ButtonText, kScrollArrowColour);
  }
  scrollBar->setPalette(palette);
}

void SetMenuBarLook(QMenuBar* menuBar) {
  QPalette palette = menuBar->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Window, kSlateColour);
    palette.setColor(group, QPalette::Button, kSlateColour);
    palette.setColor(group, QPalette::WindowText, kMenuTextColour);
    palette.setColor(group, QPalette::ButtonText, kMenuTextColour);
  }
  menuBar->setPalette(palette);
  menuBar->setAutoFillBackground(true);
}

QString Rgb(const QColor& colour) {
  return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString BoxStyleSheet() {
  return QStringLiteral(
             "QLineEdit, QPlainTextEdit, QTextEdit, QListWidget, QComboBox {"
             " color: %1; background-color: %2; border: none;"
             " selection-background-color: %3; selection-color: %1; }"
             "QComboBox QAbstractItemView {"
             " color: %1; background-color: %2; selection-background-color: %3; }"
             "QComboBox:disabled { color: rgb(120, 120, 120); background-color: rgb(34, 39, 46); }")
      .arg(Rgb(kBoxTextColour), Rgb(kBoxColour), Rgb(kSelectionColour));
}

void ApplyProgramPalette() {
  QPalette palette;
  const QColor dimText(140, 145, 155);
  for (QPalette::ColorGroup group : kAllGroups) {
    const bool off = group == QPalette::Disabled;
    palette.setColor(group, QPalette::Window, kSlateDark);
    palette.setColor(group, QPalette::WindowText, off ? dimText : kMenuTextColour);
    palette.setColor(group, QPalette::Base, kBoxColour);
    palette.setColor(group, QPalette::AlternateBase, QColor(18, 22, 28));
    palette.setColor(group, QPalette::Text, off ? dimText : kBoxTextColour);
    palette.setColor(group, QPalette::PlaceholderText, dimText);
    palette.setColor(group, QPalette::Button, kSlateColour);
    palette.setColor(group, QPalette::ButtonText, off ? dimText : kBoxTextColour);
    palette.setColor(group, QPalette::BrightText, kTitleColour);
    palette.setColor(group, QPalette::Highlight, kSelectionColour);
    palette.setColor(group, QPalette::HighlightedText, kBoxTextColour);
    palette.setColor(group, QPalette::Link, kBronzeLight);
    palette.setColor(group, QPalette::LinkVisited, kBronze);
    palette.setColor(group, QPalette::ToolTipBase, kSlateDark);
    palette.setColor(group, QPalette::ToolTipText, kMenuTextColour);
    palette.setColor(group, QPalette::Light, kSlateLight);
    palette.setColor(group, QPalette::Midlight, kSlateColour);
    palette.setColor(group, QPalette::Mid, kBronzeDark);
    palette.setColor(group, QPalette::Dark, QColor(16, 20, 26));
    palette.setColor(group, QPalette::Shadow, Qt::black);
  }
  if (QApplication::palette() != palette) QApplication::setPalette(palette);
  if (QToolTip::palette() != palette) QToolTip::setPalette(palette);
}

QString UnmetComboStyleSheet() {
  return QStringLiteral("QComboBox { color: %1; }").arg(Rgb(kUnmetColour));
}

QString FramedBoxStyleSheet(const char* widgetClass, const FramedBox& box) {
  QString sheet = QString::fromLatin1(widgetClass) + " { color: " + Rgb(box.text) +
                  "; background-color: " + Rgb(box.background) + "; border: 1px solid " + Rgb(box.line) + ";";
  if (box.padded) sheet += " padding: 0px 1px;";
  if (box.selection) sheet += " selection-background-color: " + Rgb(kSelectionColour) + ";";
  if (box.selectedText) sheet += " selection-color: " + Rgb(kBoxTextColour) + ";";
  return sheet + " }";
}

void StyleGroupBox(QGroupBox* box) {
  SetCaptionColourUnderStyleSheet(box, kLabelColour);
  box->setStyleSheet(
      QStringLiteral("QGroupBox { color: %1; border: 1px solid %2; margin-top: 7px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0px 2px; }")
          .arg(Rgb(kLabelColour), Rgb(kBronze)));
}

void StyleRadioButton(QAbstractButton* button) {
  SetCaptionColourUnderStyleSheet(button, kLabelColour);
}

QString FrameStyleSheet() {
  return QStringLiteral("QFrame { border: 1px solid %1; background: transparent; }").arg(Rgb(kBronze));
}

QString TableStyleSheet(const char* widgetClass) {
  return QString::fromLatin1(widgetClass) + " { color: " + Rgb(kBoxTextColour) +
         "; background-color: " + Rgb(kBoxColour) +
         "; alternate-background-color: rgb(16, 20, 27); border: 1px solid " + Rgb(kBronzeDark) +
         "; selection-background-color: " + Rgb(kSelectionColour) +
         "; selection-color: " + Rgb(kBoxTextColour) +
         "; } QHeaderView::section { color: " + Rgb(kMenuTextColour) +
         "; background-color: " + Rgb(kSlateColour) + "; border: none; border-right: 1px solid " +
         Rgb(kBronzeDark) + "; border-bottom: 1px solid " + Rgb(kBronzeDark) + "; padding: 1px 4px; }";
}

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

}  // namespace

// The same look as a style sheet, for bench/startup.sh to measure the style
// against.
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
      .arg(Rgb(kBoxTextColour), Rgb(kBronze), small ? "0px" : "1px 4px");
}

void StyleButton(QAbstractButton* button) {
  if (!StartupWorkOn(StartupWork::kButtonStyle)) {
    button->setStyleSheet(ButtonStyleSheet(false));
    return;
  }
  button->setStyle(ButtonStyle(false));
}

void StyleButton(QAbstractButton* button, ButtonKind kind) {
  StyleButton(button);
  button->setIcon(ButtonIcon(kind));
  button->setIconSize(QSize(16, 16));
}

void StyleSmallButton(QAbstractButton* button) {
  if (!StartupWorkOn(StartupWork::kButtonStyle)) {
    button->setStyleSheet(ButtonStyleSheet(true));
    return;
  }
  button->setStyle(ButtonStyle(true));
}

namespace {

void PutBackground(QWidget* widget, QImage picture) {
  QPalette palette = widget->palette();
  // The pixmap takes the image's pixels over rather than copying them.
  palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(std::move(picture))));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Draws the background picture of a widget when the widget is first shown:
// after its children have been shown, before anything is painted.
class BackgroundOnFirstShow : public QObject {
 public:
  BackgroundOnFirstShow(QWidget* widget, std::function<QImage()> draw)
      : QObject(widget), draw_(std::move(draw)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && draw_) {
      watched->removeEventFilter(this);
      PutBackground(static_cast<QWidget*>(watched), std::exchange(draw_, nullptr)());
      deleteLater();
    }
    return false;
  }

 private:
  std::function<QImage()> draw_;
};

// Paints a widget's background before the widget paints itself: from a
// picture drawn at the first paint and kept, or from bands of rows drawn for
// each paint.
class PaintedBackground : public QObject {
 public:
  PaintedBackground(QWidget* widget, std::function<QImage()> draw,
                    std::function<QImage(PictureRows)> drawRows)
      : QObject(widget), draw_(std::move(draw)), drawRows_(std::move(drawRows)) {
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAutoFillBackground(false);
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QPainter painter(widget);
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    if (draw_) {
      if (picture_.isNull()) picture_ = draw_();
      for (const QRect& rect : region)
        painter.drawImage(rect.topLeft(), picture_, rect);
      return false;
    }
    // Band by band of rows: each band is drawn once for the rects in it.
    constexpr int kBandRows = 64;
    const QRect bounds = region.boundingRect() & widget->rect();
    for (int y = bounds.top(); y <= bounds.bottom(); y += kBandRows) {
      const QRegion inBand = region & QRect(0, y, widget->width(), kBandRows);
      if (inBand.isEmpty()) continue;
      const QRect rows = inBand.boundingRect();
      const QImage band = drawRows_({rows.top(), rows.height(), inBand});
      for (const QRect& rect : inBand)
        painter.drawImage(rect.topLeft(), band, rect.translated(0, -rows.top()));
    }
    return false;
  }

 private:
  std::function<QImage()> draw_;
  std::function<QImage(PictureRows)> drawRows_;
  QImage picture_;
};

}  // namespace

void SetBackgroundPicture(QWidget* widget, std::function<QImage()> draw) {
  if (widget->isVisible())
    PutBackground(widget, draw());
  else
    new BackgroundOnFirstShow(widget, std::move(draw));
}

void SetPaintedBackground(QWidget* widget, std::function<QImage()> draw) {
  new PaintedBackground(widget, std::move(draw), nullptr);
}

void SetPaintedBackgroundRows(QWidget* widget, std::function<QImage(PictureRows rows)> drawRows) {
  if (!StartupWorkOn(StartupWork::kBandBackgrounds)) {
    new PaintedBackground(
        widget, [drawRows = std::move(drawRows)] { return drawRows({}); }, nullptr);
    return;
  }
  new PaintedBackground(widget, nullptr, std::move(drawRows));
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font,
                 const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
  if (maxLength > 0) box->setMaxLength(maxLength);
  SetColours(box, kBoxTextColour, kBoxColour);
  return box;
}

BusyPointer::BusyPointer() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyPointer::~BusyPointer() {
  QApplication::restoreOverrideCursor();
}

NormalPointer::NormalPointer() : busy_(QApplication::overrideCursor() != nullptr) {
  if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
}
NormalPointer::~NormalPointer() {
  if (busy_) QApplication::restoreOverrideCursor();
}

}  // namespace korvath::look
