// The dice roller and print windows as the window set creates them.
#pragma once

#include <QWidget>
#include <memory>

namespace korvath {

class WindowSet;

// The dice roller window ("Kobix") and the print window ("Print"), loaded
// (their load handler run) and not shown.
std::unique_ptr<QWidget> CreateDiceWindow(WindowSet& windows);
std::unique_ptr<QWidget> CreatePrintWindow(WindowSet& windows);

}  // namespace korvath
