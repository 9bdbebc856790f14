// The window texts in German: the program started under LANG=de_DE.UTF-8
// shows German captions; under English nothing is loaded.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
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
#include "gui/diceroller/dice_roller_window.h"
#include "gui/diceroller/odds_window.h"
#include "gui/sheet/class_odds_window.h"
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

// What a button, a label or a menu entry shows.
QString Caption(const QObject* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* action = qobject_cast<const QAction*>(control)) return action->text();
  return QStringLiteral("(no caption)");
}

TEST(Translations, GermanCaptionsOfTheDiceRollerAndTheOddsWindow) {
  ASSERT_TRUE(InstallTranslations(*qApp));
  testing::Program program;
  QWidget& dice = program.windows->Dice();
  QWidget& odds = program.windows->Odds();
  const struct {
    QWidget* window;
    const char* control;
    const char* text;
  } captions[] = {
      {&dice, "lblDiceCode", "Würfelcode"},
      {&dice, "cmdClearDiceCode", "Neu"},
      {&dice, "lblResults", "Würfe"},
      {&dice, "cmdRollDice", "Würfeln"},
      {&dice, "mnuOptionsOdds", "&Chancen..."},
      {&dice, "mnuOptionsHistory", "&Verlauf..."},
      {&dice, "mnuOptionsSaveCode", "Code &speichern..."},
      {&odds, "lblAgainst", "Gegen"},
      {&odds, "lblCompare", "Vergleich"},
      {&odds, "chkWholeRange", "Gesamtbereich"},
      {&odds, "cmdCopyTable", "Kopieren"},
      {&odds, "cmdClose", "Schließen"},
  };
  for (const auto& caption : captions) {
    const QObject* control = caption.window->findChild<QObject*>(QLatin1String(caption.control));
    ASSERT_NE(control, nullptr) << caption.control;
    EXPECT_EQ(Caption(control).toStdString(), caption.text) << caption.control;
  }
  EXPECT_EQ(odds.windowTitle().toStdString(), "Würfelchancen");
  // The English text has a quote before a hex letter ("\u201cFireball"),
  // which the gathering of the texts must read as the program does.
  EXPECT_EQ(dice.findChild<QAction*>(QStringLiteral("mnuOptionsSaveCode"))->toolTip().toStdString(),
            "Den Code unter einem Namen ablegen, etwa \u201eFeuerball: 8d6\u201c");
}

// German words run longer than English ones: every caption of these fixed
// layouts must still fit its button or label.
TEST(Translations, GermanCaptionsFitTheirControls) {
  ASSERT_TRUE(InstallTranslations(*qApp));
  testing::Program program;
  for (QWidget* window :
       {static_cast<QWidget*>(&program.windows->Dice()), static_cast<QWidget*>(&program.windows->Odds()),
        static_cast<QWidget*>(&program.windows->ClassOdds())}) {
    window->show();  // polished: each control has the font it is drawn in
    for (const QWidget* control : window->findChildren<QWidget*>()) {
      const auto* button = qobject_cast<const QAbstractButton*>(control);
      const auto* label = qobject_cast<const QLabel*>(control);
      if ((button == nullptr && label == nullptr) || (label != nullptr && label->wordWrap())) continue;
      const QString text = Caption(control).remove(u'&');
      if (text.isEmpty()) continue;
      // A button's text sits inside its 1-pixel border, beside its icon.
      const int needed =
          control->fontMetrics().horizontalAdvance(text) +
          (button != nullptr ? 2 + (button->icon().isNull() ? 0 : button->iconSize().width()) : 0);
      EXPECT_LE(needed, control->width())
          << window->objectName().toStdString() << "/" << control->objectName().toStdString() << ": "
          << text.toStdString();
    }
    window->hide();
  }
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
