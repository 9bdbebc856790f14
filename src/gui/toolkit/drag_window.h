// Moving a borderless window with the mouse.
#pragma once

class QWidget;

namespace korvath {

// Lets the user move `window` with the mouse: hands it to the window manager's
// own interactive move, as a press on its title bar would. Called from a mouse
// press on the background of a borderless window. Where the window manager
// offers no interactive move, the window follows the pointer itself until the
// button is released.
void DragWindow(QWidget* window);

}  // namespace korvath
