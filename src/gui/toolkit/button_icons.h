// The small pictures on the buttons, drawn in code.
#pragma once

#include <QIcon>

namespace korvath {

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
