/*
 * Wraps every event delivery in a try block: an exception from a handler is shown in a critical
 * message box instead of escaping into the event loop.
 */
#include "gui/app/application.h"

#include <QMessageBox>
#include <exception>

#include "core/common/version.h"
#include "gui/toolkit/qt_text.h"

namespace korvath {

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    Report(ToQ(error.what()));
  } catch (...) {
    Report(tr("unknown error"));
  }
  // After a report the event counts as not handled and the loop carries on.
  return false;
}

void Application::Report(const QString& what) {
  QMessageBox message(QMessageBox::Critical, ToQ(kProgramName), tr("Unexpected error: %1").arg(what),
                      QMessageBox::Ok);
  message.exec();
}

}  // namespace korvath
