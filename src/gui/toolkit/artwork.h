// The pictures of the program, drawn in code: backgrounds of the windows and
// the sheet's sections, the splash and about pictures (the buttons' small
// pictures are in gui/toolkit/button_icons.h). gui/toolkit/backgrounds.h puts
// them on the windows.
//
// The style is dark: a near-black blue-grey backdrop with a faint woven texture,
// section panels of dark slate edged by a thin bronze bevel, so that yellow
// titles (255, 255, 0), cyan labels (0, 255, 255) and white-on-black boxes read
// well on every background. Every picture is drawn the same way each time (no
// randomness), so a picture of a given size is always the same picture.
#pragma once

#include "gui/toolkit/backdrop.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>

namespace korvath {

// The sheet window's background (640 x 480). `rows` picks the rows to draw: the
// image holds the same pixels as those rows of the whole picture, so that the
// window can draw only the rows it shows.
QImage SheetBackground(QSize size, const PictureRows& rows = {});
// The background of one section panel of the sheet; sectionIndex 0 to 8 picks
// its accent (the panels of the sheet are told apart by a small ornament).
// Drawn in bands of rows as SheetBackground is.
QImage SectionBackground(QSize size, int sectionIndex, const PictureRows& rows = {});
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
QImage ToolWindowBackground(QSize size, const PictureRows& rows = {});

}  // namespace korvath
