// The window texts in German: the program started under LANG=de_DE.UTF-8
// shows German captions; under English nothing is loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <clocale>
#include <cstdlib>
#include <string>

#include "gui/app/window_set.h"
#include "gui/sheet/race_window.h"
#include "gui/sheet/sheet_window.h"
#include "gui/toolkit/translations.h"
#include "sheet/window_test_support.h"

namespace korvath {
namespace {

TEST(Translations, GermanCaptionsUnderAGermanLanguage) {
  ASSERT_EQ(QLocale().language(), QLocale::German) << QLocale().name().toStdString();
  ASSERT_TRUE(InstallTranslations(*qApp));
  testing::Program program;
  SheetWindow& sheet = program.windows->Main();
  const struct {
    const char* control;
    const char* text;
  } captions[] = {
      {"cmdNewCharacter", "&Neuer Charakter!"},
      {"cmdPrint", "&Drucken"},
      {"cmdHelp", "&Hilfe"},
      {"cmdQuit", "B&eenden"},
      {"cmdOpen", "Ö&ffnen..."},
      {"lblSectionTitle0", "Allgemeines"},
      {"lblStat0", "Körperkraft"},
      {"lblClass", "&Klasse"},
  };
  for (const auto& caption : captions) {
    auto* control = testing::Find<QWidget>(sheet, caption.control);
    ASSERT_NE(control, nullptr);
    auto* button = qobject_cast<QPushButton*>(control);
    auto* label = qobject_cast<QLabel*>(control);
    EXPECT_EQ((button != nullptr ? button->text() : label->text()).toStdString(), caption.text);
  }
  EXPECT_EQ(testing::Find<QPushButton>(sheet, "cmdNewCharacter")->toolTip().toStdString(),
            "Einen neuen Charakter einer gewählten Rasse würfeln (Strg+N)");
  EXPECT_EQ(testing::Find<QPushButton>(program.windows->SelectRace(), "cmdCreate")->text().toStdString(),
            "Erschaffen!");
}

// English is the language of the texts: nothing is looked for or loaded, so
// the start costs nothing; a language the program lacks loads nothing either.
TEST(Translations, EnglishAndUnknownLanguagesLoadNothing) {
  QCoreApplication& application = *qApp;
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::C),
                                QLocale(QLocale::Japanese, QLocale::Japan)}) {
    const int before = application.findChildren<QTranslator*>().size();
    EXPECT_FALSE(InstallTranslations(application, locale)) << locale.name().toStdString();
    EXPECT_EQ(application.findChildren<QTranslator*>().size(), before);
  }
}

}  // namespace
}  // namespace korvath

// The program starts as a German player's would: LANG=de_DE.UTF-8 and no
// other language setting. The C library's German locale is made for the run
// (localedef) when the machine has none, so that Qt starts in it as it would.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
    qunsetenv(variable);
  qputenv("LANG", "de_DE.UTF-8");
  QTemporaryDir localeFolder;
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && localeFolder.isValid()) {
    const std::string command = "localedef -c -i de_DE -f UTF-8 '" + localeFolder.path().toStdString() +
                                "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) qputenv("LOCPATH", QFile::encodeName(localeFolder.path()));
  }
  std::setlocale(LC_ALL, "C");
  QTemporaryDir cacheFolder;
  if (cacheFolder.isValid()) qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheFolder.path()));
  QTemporaryDir stateFolder;
  if (stateFolder.isValid()) qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder.path()));
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
