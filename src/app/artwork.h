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
#include <QPixmap>
#include <QSize>
#include <QString>

namespace korvath {

// The sheet window's background (640 x 480).
QPixmap SheetBackground(QSize size);
// The background of one section panel of the sheet; sectionIndex 0 to 8 picks
// its accent (the panels of the sheet are told apart by a small ornament).
QPixmap SectionBackground(QSize size, int sectionIndex);
// The background of the small borderless choice windows (race selection,
// special abilities).
QPixmap DialogBackground(QSize size);
// The splash picture (341 x 382); the progress strip sits at 80, 320,
// 177 x 17, on a framed slot drawn for it.
QPixmap SplashPicture(QSize size);
// The about picture (265 x 335); the version label sits at 80, 136, 105 x 17,
// on a dark band left free for it.
QPixmap AboutPicture(QSize size);
// The background of the framed tool windows (help, options, dice roller,
// print): a plain dark fill with the backdrop's texture.
QPixmap ToolWindowBackground(QSize size);

// The small pictures on buttons.
enum class ButtonKind {
  Close,         // a cross
  RollDice,      // a die
  Print,         // a sheet of paper with lines
  Printer,       // a printer
  RichTextFile,  // a page with a folded corner and a "R"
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
