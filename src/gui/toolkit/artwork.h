// The pictures of the program, drawn in code: backgrounds of the windows and
// the sheet's sections, the splash and about pictures, the small button
// pictures. app/look.h puts them on the windows.
//
// The style is dark: a near-black blue-grey backdrop with a faint woven texture,
// section panels of dark slate edged by a thin bronze bevel, so that yellow
// titles (255, 255, 0), cyan labels (0, 255, 255) and white-on-black boxes read
// well on every background. Every picture is drawn the same way each time (no
// randomness), so a picture of a given size is always the same picture.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>

namespace korvath {

// A band of rows of a picture: `count` rows from row `first` (all the rows
// from `first` when count is negative). When `within` is not empty, only its
// pixels (in the picture's coordinates) are drawn in the band and the others
// are left undefined: a window draws what it shows and no more. Those pixels
// may be a level of colour off the whole picture's where a gradient crosses them.
struct PictureRows {
  int first = 0;
  int count = -1;
  QRegion within = {};
};

// The sheet window's background (640 x 480). `rows` picks the rows to draw: the
// image holds the same pixels as those rows of the whole picture, so that the
// window can draw only the rows it shows.
QImage SheetBackground(QSize size, PictureRows rows = {});
// The background of one section panel of the sheet; sectionIndex 0 to 8 picks
// its accent (the panels of the sheet are told apart by a small ornament).
QImage SectionBackground(QSize size, int sectionIndex);
// The background of the small borderless choice windows (race selection,
// special abilities).
QImage DialogBackground(QSize size);
// The splash picture (341 x 382); the progress strip sits at 80, 320,
// 177 x 17, on a framed slot drawn for it.
QImage SplashPicture(QSize size);
// The about picture (265 x 335); the version label sits at 80, 136, 105 x 17,
// on a dark band left free for it.
QImage AboutPicture(QSize size);
// The background of the framed tool windows (help, options, dice roller,
// print) and of the sheet under its panels: the backdrop alone. `rows` as for
// SheetBackground.
QImage ToolWindowBackground(QSize size, PictureRows rows = {});

// A vertical gradient between two colours with a faint woven texture: every
// pixel lighter or darker by a grain of -3 to 3 levels (its blue one level
// more), two levels more along a diagonal weave every fourth pixel. The
// texture of every backdrop; `salt` gives each picture its own grain. `part`
// picks the rectangle of the fill to make (the whole fill when it is empty):
// the same pixels as that rectangle of the whole fill.
QImage TexturedFill(QSize size, const QColor& top, const QColor& bottom, uint32_t salt, QRect part = {});

// The small pictures on buttons.
enum class ButtonKind {
  Close,         // a cross
  RollDice,      // a die
  Print,         // a sheet of paper with lines
  Printer,       // a printer
  RichTextFile,  // a page with a folded corner and a "R"
  PdfFile,       // a page with a folded corner and a "P"
  Create,        // a star
  Done,          // a tick
  Help,          // a question mark
  Options,       // a small gear
  About,         // an "i" in a circle
  Quit,          // an open door
};
// A 24 x 24 icon (with a 16 x 16 size as well).
QIcon ButtonIcon(ButtonKind kind);

}  // namespace korvath
