/*
 * Applies a window's table of twip places. A row named like the window fixes its size, a row
 * naming a child sets that child's geometry, and any other row is logged.
 */
#include "gui/toolkit/twips.h"

#include <QLatin1String>
#include <QWidget>

#include "gui/toolkit/logging.h"

namespace korvath {

void PlaceControls(QWidget& window, std::span<const GivenPlace> places) {
  for (const GivenPlace& place : places) {
    const QLatin1String name(place.name);
    if (window.objectName() == name) {
      window.setFixedSize(place.pixels().size());
    } else if (auto* control = window.findChild<QWidget*>(name)) {
      control->setGeometry(place.pixels());
    } else {
      qCWarning(lcKorvath, "%s has no control %s to place", qUtf8Printable(window.objectName()), place.name);
    }
  }
}

}  // namespace korvath
