// The colours of widgets set through their palettes: the program's palette
// for everything without a look of its own, and the palettes of captions,
// scroll bars and menu bars.
#pragma once

#include <QColor>
#include <QPalette>

class QMenuBar;
class QWidget;

namespace korvath::look {

// The colour groups a look sets alike.
inline constexpr QPalette::ColorGroup kAllGroups[] = {QPalette::Active, QPalette::Inactive,
                                                      QPalette::Disabled};

// The program's dark palette for everything that has no look of its own:
// message boxes, file dialogs, menus and tips. Applying it again changes
// nothing.
void ApplyProgramPalette();

// Text colour and, unless transparent, background colour of a widget.
void SetColours(QWidget* widget, const QColor& text, const QColor& background, bool transparent = false);
// The colour of a label's or check box's caption.
void SetCaptionColour(QWidget* widget, const QColor& colour);
// The caption colour of a widget under a style sheet, with the dark of the
// backdrop as its window colour: such a widget takes the default palette for
// the colours it does not set itself, and radio buttons draw their rings in
// the window colour.
void SetCaptionColourUnderStyleSheet(QWidget* widget, const QColor& colour);
// A scroll bar in the dark look: slate, with light arrows.
void SetScrollBarLook(QWidget* scrollBar);
// A menu bar in the slate of the buttons, with light captions.
void SetMenuBarLook(QMenuBar* menuBar);

}  // namespace korvath::look
