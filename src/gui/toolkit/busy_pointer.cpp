/*
 * Each constructor pushes an application-wide override cursor onto Qt's stack and its destructor
 * pops it, so lifetimes should nest.
 */
#include "gui/toolkit/busy_pointer.h"

#include <QApplication>

namespace korvath::look {

BusyPointer::BusyPointer() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyPointer::~BusyPointer() {
  QApplication::restoreOverrideCursor();
}

// busy_ records whether an override was up, so the destructor pops only the arrow this object
// pushed.
NormalPointer::NormalPointer() : busy_(QApplication::overrideCursor() != nullptr) {
  if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
}
NormalPointer::~NormalPointer() {
  if (busy_) QApplication::restoreOverrideCursor();
}

}  // namespace korvath::look
