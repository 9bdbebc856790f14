// A frame in the program's gold around the text box, list or table that has
// the keyboard focus. The boxes are flat white-on-black fields without a
// border, where a text cursor alone is easy to miss; buttons show the focus
// with their own gold edge and get no ring.
#pragma once

class QApplication;
class QWidget;

namespace korvath::look {

// Watches the application's focus from now on: the box that has it shows the
// ring. Installing it again changes nothing.
void InstallFocusRing(QApplication& application);

// Whether `widget` shows the ring while it has the focus (for the tests).
bool ShowsFocusRing(const QWidget* widget);

}  // namespace korvath::look
