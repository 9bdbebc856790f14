#include "gui/toolkit/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace korvath {

bool InstallTranslations(QCoreApplication& application, const QLocale& locale) {
  // The texts are written in English: nothing to read or look for then, and
  // no cost to the start.
  if (locale.language() == QLocale::English || locale.language() == QLocale::C) return false;
  auto* own = new QTranslator(&application);
  if (!own->load(locale, QStringLiteral("korvath"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
    delete own;
    return false;
  }
  QCoreApplication::installTranslator(own);
  auto* qt = new QTranslator(&application);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  return true;
}

}  // namespace korvath
