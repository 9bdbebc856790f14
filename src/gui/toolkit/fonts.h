// The fonts of the windows, asked for by their given names ("Arial", "Times
// New Roman"); the Liberation faces stand in for them on Linux.
#pragma once

#include <QFont>

namespace korvath::look {

// A font of the windows, in full hinting (crisp at these small sizes).
QFont Font(const char* family, double points, bool bold = false, bool italic = false);
// The font of every window and of its boxes and buttons.
inline QFont WindowFont() {
  return Font("Arial", 8.25);
}

}  // namespace korvath::look
