/*
 * Shows one label reading "Korvath" and returns the Qt event loop's exit status.
 */
#include "app/app.h"

#include <QApplication>
#include <QLabel>

namespace korvath::app {

int Run(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label("Korvath");
  label.show();
  return application.exec();
}

}  // namespace korvath::app
