// The program's dark buttons: a slate face with a bronze edge, white text, a
// lighter face when hovered, a gold edge with the focus, grey text when
// disabled.
#pragma once

#include "gui/toolkit/button_icons.h"

class QAbstractButton;

namespace korvath::look {

// Gives a button the dark look (and the picture of `kind`, when given).
void StyleButton(QAbstractButton* button);
void StyleButton(QAbstractButton* button, ButtonKind kind);
// A small button whose caption fills it: the dark look without the padding of
// the larger buttons.
void StyleSmallButton(QAbstractButton* button);

}  // namespace korvath::look
