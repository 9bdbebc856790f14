// The style sheets of the program's boxes, frames, tables and group boxes.
#pragma once

#include <QColor>
#include <QString>

#include "gui/toolkit/colours.h"

class QAbstractButton;
class QGroupBox;

namespace korvath::look {

// "rgb(r, g, b)", a colour in a style sheet.
QString Rgb(const QColor& colour);

// Flat white-on-black boxes without a border, for the selectors
// "QLineEdit, QPlainTextEdit, QTextEdit, QListWidget, QComboBox" (and the
// lists of the combo boxes); a disabled combo box is grey on slate. The drop-down
// lists draw this look themselves (FlatComboBox) and take the style sheet only
// for bench/startup.sh to measure the difference.
QString BoxStyleSheet();
// Added to BoxStyleSheet() for a list box whose choice no longer holds: its
// text greyed as the list greys the choices it does not allow.
QString UnmetComboStyleSheet();

// A text box inside a one-pixel line: white on black with a dark bronze line
// unless told otherwise.
struct FramedBox {
  QColor text = kBoxTextColour;
  QColor background = kBoxColour;
  QColor line = kBronzeDark;
  bool padded = false;        // one pixel of padding left and right
  bool selection = true;      // the program's selection colour (else the palette's)
  bool selectedText = false;  // selected text in kBoxTextColour
};
// The style sheet of `widgetClass` ("QLineEdit", "QPlainTextEdit" ...) drawn
// as `box`.
QString FramedBoxStyleSheet(const char* widgetClass, const FramedBox& box);

// A frame of one bronze line around a group of controls, its title in the
// label colour over the line.
void StyleGroupBox(QGroupBox* box);
// A radio button in such a frame: its caption in the label colour, its ring
// drawn in the dark of the backdrop (the frame's style sheet would give it the
// light default window colour).
void StyleRadioButton(QAbstractButton* button);
// A bronze line around a transparent area.
QString FrameStyleSheet();
// A table (`widgetClass`: "QTableView", "QTableWidget") in white on black with
// faintly banded rows inside a dark bronze line, its header in slate.
QString TableStyleSheet(const char* widgetClass);
// Tabs that choose a view of a table below them: slate tabs edged in dark
// bronze, the chosen one black with its caption in the title colour.
QString TabBarStyleSheet();

}  // namespace korvath::look
