// Until the print window is built, the window set gives it an empty window of
// its caption, so the sheet's button opens something.
#include "app/tool_windows.h"

#include <QFont>

#include "app/artwork.h"
#include "diceroller/frmDice.h"

namespace korvath {

namespace {

std::unique_ptr<QWidget> EmptyWindow(const char* caption, QSize size) {
  auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
  window->setWindowTitle(caption);
  QFont font("Arial");
  font.setPointSizeF(8.25);
  window->setFont(font);
  window->setFixedSize(size);
  SetBackgroundPicture(window.get(), ToolWindowBackground(size));
  return window;
}

}  // namespace

std::unique_ptr<QWidget> CreateDiceWindow(WindowSet& windows) {
  auto window = std::make_unique<frmDice>(windows);
  window->Form_Load();
  return window;
}

std::unique_ptr<QWidget> CreatePrintWindow(WindowSet&) {
  return EmptyWindow("Print", QSize(600, 440));
}

}  // namespace korvath
