// The dice roller and the print window, created and loaded for the window set.
#include "app/tool_windows.h"

#include "diceroller/frmDice.h"
#include "export/frmPrint.h"

namespace korvath {

std::unique_ptr<QWidget> CreateDiceWindow(WindowSet& windows) {
  auto window = std::make_unique<frmDice>(windows);
  window->Form_Load();
  return window;
}

std::unique_ptr<QWidget> CreatePrintWindow(WindowSet& windows) {
  auto window = std::make_unique<frmPrint>(windows);
  window->Form_Load();
  return window;
}

}  // namespace korvath
