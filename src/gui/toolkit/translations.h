// The window texts in the player's language. The program's own translations
// (resources/translations/korvath_LANG.ts, made with Qt's lupdate and
// lrelease) are built into the program; Qt's own, for the buttons of its
// dialogs, are taken from Qt's folder where they are installed. The game data,
// the sheet text and the file formats are never translated.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace korvath {

// Installs the translations for `locale`'s languages into `application`: the
// first of its languages the program has, and Qt's own for it. A locale whose
// first language is English (the language of the texts), or C, loads
// nothing. True when the program's translation was installed.
bool InstallTranslations(QCoreApplication& application, const QLocale& locale = QLocale());

}  // namespace korvath
