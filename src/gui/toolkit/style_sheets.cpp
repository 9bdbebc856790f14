/*
 * Builds Qt style sheets from the program's colours, each written as an rgb() triple by Rgb. Most
 * functions return a sheet for the caller to set. StyleGroupBox and StyleRadioButton style a
 * widget directly. FramedBoxStyleSheet builds its single rule piece by piece from a FramedBox's
 * flags.
 */
#include "gui/toolkit/style_sheets.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLatin1String>

#include "gui/toolkit/palettes.h"

namespace korvath::look {

QString Rgb(const QColor& colour) {
  // Alpha is dropped, so a translucent colour comes out opaque: QColor(255, 128, 0, 100) gives
  // "rgb(255, 128, 0)".
  return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString BoxStyleSheet() {
  // %1 is used twice, so selected text keeps the box text colour. The three-argument arg fills %1
  // to %3 in one pass, so a substituted colour string is never scanned again for placeholders.
  return QStringLiteral(
             "QLineEdit, QPlainTextEdit, QTextEdit, QListWidget, QComboBox {"
             " color: %1; background-color: %2; border: none;"
             " selection-background-color: %3; selection-color: %1; }"
             "QComboBox QAbstractItemView {"
             " color: %1; background-color: %2; selection-background-color: %3; }"
             "QComboBox:disabled { color: rgb(120, 120, 120); background-color: rgb(34, 39, 46); }")
      .arg(Rgb(kBoxTextColour), Rgb(kBoxColour), Rgb(kSelectionColour));
}

QString UnmetComboStyleSheet() {
  return QStringLiteral("QComboBox { color: %1; }").arg(Rgb(kUnmetColour));
}

QString FramedBoxStyleSheet(const char* widgetClass, const FramedBox& box) {
  // The rule's brace is left open so the optional declarations below can be appended; the return
  // adds the closing " }".
  QString sheet = QStringLiteral("%1 { color: %2; background-color: %3; border: 1px solid %4;")
                      .arg(QLatin1String(widgetClass), Rgb(box.text), Rgb(box.background), Rgb(box.line));
  if (box.padded) sheet += QLatin1String(" padding: 0px 1px;");
  // The declaration is only present when the flag is set. Without it, the widget's own palette
  // decides the selection background.
  if (box.selection) sheet += QStringLiteral(" selection-background-color: %1;").arg(Rgb(kSelectionColour));
  if (box.selectedText) sheet += QStringLiteral(" selection-color: %1;").arg(Rgb(kBoxTextColour));
  return sheet + QLatin1String(" }");
}

void StyleGroupBox(QGroupBox* box) {
  SetCaptionColourUnderStyleSheet(box, kLabelColour);
  // The 7px top margin leaves room above the border. Because of subcontrol-origin: margin, the
  // title sits in that strip, 7px in from the left and padded 2px each side.
  box->setStyleSheet(
      QStringLiteral("QGroupBox { color: %1; border: 1px solid %2; margin-top: 7px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0px 2px; }")
          .arg(Rgb(kLabelColour), Rgb(kBronze)));
}

void StyleRadioButton(QAbstractButton* button) {
  // Only the caption colour is set; the button gets no style sheet of its own.
  SetCaptionColourUnderStyleSheet(button, kLabelColour);
}

QString FrameStyleSheet() {
  return QStringLiteral("QFrame { border: 1px solid %1; background: transparent; }").arg(Rgb(kBronze));
}

QString TableStyleSheet(const char* widgetClass) {
  // %2 is also the selection text colour, and %4 draws both the outer line and the header section
  // dividers. The alternate row colour is fixed here, not taken from the palette.
  return QStringLiteral(
             "%1 { color: %2; background-color: %3; alternate-background-color: rgb(16, 20, 27);"
             " border: 1px solid %4; selection-background-color: %5; selection-color: %2; }"
             " QHeaderView::section { color: %6; background-color: %7; border: none;"
             " border-right: 1px solid %4; border-bottom: 1px solid %4; padding: 1px 4px; }")
      .arg(QLatin1String(widgetClass), Rgb(kBoxTextColour), Rgb(kBoxColour), Rgb(kBronzeDark),
           Rgb(kSelectionColour), Rgb(kMenuTextColour), Rgb(kSlateColour));
}

QString TabBarStyleSheet() {
  // Tabs have no bottom border, so they meet the pane below. The hover colour applies only to
  // unselected tabs, so the chosen tab keeps its title colour.
  return QStringLiteral(
             "QTabBar::tab { color: %1; background-color: %2; border: 1px solid %3; border-bottom: none;"
             " padding: 3px 12px; margin-right: 2px; }"
             " QTabBar::tab:selected { color: %4; background-color: %5; }"
             " QTabBar::tab:hover:!selected { color: %6; }")
      .arg(Rgb(kMenuTextColour), Rgb(kSlateColour), Rgb(kBronzeDark), Rgb(kTitleColour), Rgb(kBoxColour),
           Rgb(kLabelColour));
}

}  // namespace korvath::look
