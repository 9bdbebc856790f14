// The look of the program's windows in one place: layout in twips, colours,
// fonts, palettes and style sheets of the controls, the background pictures of
// the windows, and the busy pointer.
//
// The style is dark: a near-black blue-grey backdrop with a faint woven
// texture, panels of dark slate edged by a thin bronze bevel (the pictures of
// app/artwork.h), yellow titles, cyan labels and white-on-black boxes, dark
// slate buttons with a bronze edge.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cmath>
#include <functional>

#include "gui/toolkit/artwork.h"
#include "gui/toolkit/button_icons.h"

class QAbstractButton;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QMenuBar;
class QWidget;

namespace korvath::look {

// ---- Layout -------------------------------------------------------------------

// 15 twips make one pixel at 96 dots per inch.
inline int Px(double twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

// ---- Colours ------------------------------------------------------------------

inline const QColor kTitleColour{255, 255, 0};      // section and window titles
inline const QColor kLabelColour{0, 255, 255};      // field labels and captions
inline const QColor kWarningColour{255, 0, 0};      // the count of choices left
inline const QColor kBoxTextColour{255, 255, 255};  // text in boxes and on buttons
inline const QColor kBoxColour{0, 0, 0};            // boxes and lists
inline const QColor kPaperColour{255, 255, 255};    // the print preview's page
inline const QColor kInkColour{0, 0, 0};            // and its text
inline const QColor kBronze{164, 118, 58};          // edges of buttons and frames
inline const QColor kBronzeDark{92, 62, 28};        // edges of framed boxes
inline const QColor kSelectionColour{40, 90, 140};  // selected text and list rows
inline const QColor kSlateColour{44, 53, 66};       // scroll bars and menu bars
inline const QColor kScrollArrowColour{220, 225, 235};
inline const QColor kMenuTextColour{230, 232, 238};
inline const QColor kUnmetColour{130, 130, 130};         // a class the character does not qualify for
inline const QColor kFocusColour{236, 196, 96};          // the frame around the box with the focus
inline const QColor kDisabledTextColour{120, 120, 120};  // text of disabled buttons and lists
inline const QColor kDisabledFaceColour{34, 39, 46};     // the face of disabled buttons and lists

// The pictures': the backdrop's dark gradient, slate panels, bright bronze,
// and teal.
inline const QColor kBackdropTop{22, 27, 36};
inline const QColor kBackdropBottom{12, 15, 21};
inline const QColor kSlateLight{44, 54, 68};
inline const QColor kSlateDark{28, 35, 45};
inline const QColor kBronzeLight{214, 168, 96};
inline const QColor kTeal{46, 140, 150};

// The odds chart's: bars in teal, the batch's marks in amber, the mean in the
// yellow of the titles, the axis in bronze.
inline const QColor& kChartBackground = kBoxColour;
inline const QColor& kChartEdge = kBronzeDark;
inline const QColor& kBarColour = kTeal;
inline const QColor kBarTopColour{120, 205, 214};
inline const QColor kObservedColour{255, 170, 60};
inline const QColor& kMeanColour = kTitleColour;
inline const QColor& kAxisColour = kBronze;
inline const QColor kGridColour{60, 60, 60};
inline const QColor kFaintTextColour{170, 170, 170};
inline const QColor kWorkingColour{230, 190, 110};

// ---- Fonts --------------------------------------------------------------------

// A font of the windows, in full hinting (crisp at these small sizes).
QFont Font(const char* family, double points, bool bold = false, bool italic = false);
// The font of every window and of its boxes and buttons.
inline QFont WindowFont() {
  return Font("Arial", 8.25);
}

// ---- Palettes -----------------------------------------------------------------

// Text colour and, unless transparent, background colour of a widget.
void SetColours(QWidget* widget, const QColor& text, const QColor& background, bool transparent = false);
// The colour of a label's or check box's caption.
void SetCaptionColour(QWidget* widget, const QColor& colour);
// A scroll bar in the dark look: slate, with light arrows.
void SetScrollBarLook(QWidget* scrollBar);
// A menu bar in the slate of the buttons, with light captions.
void SetMenuBarLook(QMenuBar* menuBar);

// ---- The application ------------------------------------------------------------

// The program's dark palette for everything that has no look of its own:
// message boxes, file dialogs, menus and tips. Applying it again changes
// nothing.
void ApplyProgramPalette();

// ---- Style sheets -------------------------------------------------------------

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

// Gives a button the program's dark look (and the picture of `kind`, when
// given): a slate face with a bronze edge, white text, a lighter face when
// hovered, a gold edge with the focus, grey text when disabled.
void StyleButton(QAbstractButton* button);
void StyleButton(QAbstractButton* button, ButtonKind kind);
// A small button whose caption fills it: the dark look without the padding of
// the larger buttons.
void StyleSmallButton(QAbstractButton* button);

// ---- Backgrounds --------------------------------------------------------------

// Gives `widget` a whole background picture, drawn by `draw` the first time the
// widget is shown (a window that is never shown never draws it) and put in its
// palette as the Window brush; children keep their own look.
void SetBackgroundPicture(QWidget* widget, std::function<QImage()> draw);

// The same for a panel inside a window: the picture is drawn at the panel's
// first paint (a panel out of view draws nothing) and kept; the panel paints
// it under its children and counts as opaque.
void SetPaintedBackground(QWidget* widget, std::function<QImage()> draw);

// For a large picture of which little shows (hidden under opaque children or
// out of view): no picture is kept, and each paint draws only the bands of
// rows being painted, with `drawRows`. The widget counts as opaque.
void SetPaintedBackgroundRows(QWidget* widget, std::function<QImage(PictureRows rows)> drawRows);

// ---- Controls -----------------------------------------------------------------

// A transparent static text at a place given in pixels.
QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font,
                 const QColor& colour);

// A sheet box: white on black, flat, no border. A read-only box takes the
// focus from a click only, never from Tab.
QLineEdit* AddBox(QWidget* parent, const QRect& place, bool readOnly, bool rightAligned, int maxLength);

// ---- Pointer ------------------------------------------------------------------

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

}  // namespace korvath::look
