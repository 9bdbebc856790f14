// What the sheet window tests share: a small world of game data held in memory,
// the program state around one window set, and a way to act inside a modal
// window once it is shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/character/character.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_session.h"
#include "gui/app/window_set.h"
#include "gui/toolkit/look.h"

namespace korvath::testing {

// Two races: "Human" without special abilities, and "Elf", whose player picks
// from three abilities (two of them at a time) and who gets one modification.
// Codes are plain numbers, so every roll is known. Classes: "Fighter" for
// everyone, "Sage" that needs an Intelligence of 18 (Elves roll 14, Humans 10),
// "Ranger" for Elves only.
inline GameData SmallWorld() {
  GameData data;
  InitStatNames(data);

  auto race = [](std::string name, std::string statCode) {
    RaceRecord r;
    r.name = std::move(name);
    r.bodyPointTotalCode = "40";
    r.statCodes.fill(statCode);
    r.statCodes[3] = statCode == "10" ? "10" : "14";  // Intelligence
    r.saveCodes.fill("5");
    r.poolAndStrikeCodes.fill("3");
    r.specialSkillCodes.fill("2");
    r.probabilityCodes.fill("7");
    for (auto& p : r.bodyPointPercents)
      p = 10.0;
    r.otherLocationName = "Tail";
    r.abilitiesFile = "None";
    r.playerChoosesAbilities = "False";
    r.abilityCountCode = "0";
    r.modificationsFile = "None";
    r.modificationCountCode = "0";
    return r;
  };

  RaceRecord human = race("Human", "10");
  human.otherLocationName = "Other";
  data.Races.Add(human);

  RaceRecord elf = race("Elf", "12");
  elf.otherLocationName = "Wings";
  elf.abilitiesFile = "elf_abilities.dat";
  elf.playerChoosesAbilities = "True";
  elf.abilityCountCode = "2";
  auto ability = [](std::string name, std::string description, std::string strength) {
    RaceAbility a;
    a.name = std::move(name);
    a.description = std::move(description);
    a.bodyPointBonus.fill("0");
    a.statBonus.fill("0");
    a.statBonus[0] = std::move(strength);
    a.saveBonus.fill("0");
    a.poolAndStrikeBonus.fill("0");
    a.specialSkillBonus.fill("0");
    return a;
  };
  elf.abilities.Add(ability("Night Sight", "Sees in the dark.", "0"));
  elf.abilities.Add(ability("Giant Grip", "Strong hands.", "3"));
  elf.abilities.Add(ability("Keen Ears", "Hears a whisper across a hall.", "0"));
  elf.modificationsFile = "elf_mods.dat";
  elf.modificationCountCode = "1";
  elf.modifications.Add(RaceModification{"Ears", "Pointed"});
  data.Races.Add(elf);

  data.Alignments.Add("Lawful");
  data.Alignments.Add("Chaotic");
  data.EducationLevels.Add(EducationLevel{"Schooled", 1, 100});

  auto cls = [](std::string name, std::string wealth) {
    ClassRecord c;
    c.name = std::move(name);
    c.wealth = std::move(wealth);
    c.bodyPointBonusCode = "4";
    c.statBonusCodes.fill("1");
    c.saveBonuses.fill("2");
    c.poolAndStrikeBonuses.fill("1");
    c.minimumStats.fill("");
    c.minimumEducationLevel = "0";
    c.allowedRaces.Add("All");
    return c;
  };
  data.Classes.Add(cls("Fighter", "1500"));
  ClassRecord sage = cls("Sage", "300");
  sage.minimumStats[3] = "18";
  data.Classes.Add(sage);
  ClassRecord ranger = cls("Ranger", "700");
  ranger.allowedRaces = NumberedList<std::string>{"Elf"};
  data.Classes.Add(ranger);
  return data;
}

// The program's state and its window set, as start-up builds them.
struct Program {
  explicit Program(int maxReroll = 2, GameData gameData = SmallWorld(), uint64_t seed = 12345)
      : data(std::move(gameData)), random(seed), session(data, settings, random) {
    settings.MaxReroll = maxReroll;
    windows = std::make_unique<WindowSet>(data, settings, random, session, ".");
  }
  ~Program() {
    windows.reset();
    // Windows dropped by the set are deleted once events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  const CharacterRecord& character() const { return session.Character(); }

  GameData data;
  Settings settings;
  Random random;
  SheetSession session;
  std::unique_ptr<WindowSet> windows;
};

// A control of a window by its object name ("txtStat0"); fails the test when
// there is none.
template <typename Control = QWidget>
Control* Find(const QWidget& window, const QString& name) {
  auto* control = window.findChild<Control*>(name);
  EXPECT_NE(control, nullptr) << "no control " << name.toStdString();
  return control;
}

// Whether `box`, as drawn on the screen, shows the focus ring: its whole edge
// in the ring's gold.
inline bool ShowsGoldEdge(QWidget* box) {
  const QImage image = box->grab().toImage();
  const int right = image.width() - 1;
  const int bottom = image.height() - 1;
  for (const QPoint at :
       {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom), QPoint(right / 2, 0),
        QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(right / 2, bottom)})
    if (image.pixelColor(at) != look::kFocusColour) return false;
  return true;
}

// Runs `action` once `find()` returns a visible window, polling from the event
// loop (a modal window runs its own). Gives up after about five seconds; the
// caller checks that the action ran.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> action, int tries = 500) {
  QTimer::singleShot(10, [find = std::move(find), action = std::move(action), tries]() mutable {
    QWidget* window = find();
    if (window != nullptr && window->isVisible()) {
      action(window);
    } else if (tries > 0) {
      WhenShown(std::move(find), std::move(action), tries - 1);
    }
  });
}

// The modal window on top (a message box, a choice window).
inline QWidget* ActiveModal() {
  return QApplication::activeModalWidget();
}

// Runs `action` on the next modal window (a message box, a dialog).
inline void WhenModal(std::function<void(QWidget*)> action) {
  WhenShown(ActiveModal, std::move(action));
}

}  // namespace korvath::testing

// The window tests run under the offscreen platform unless told otherwise,
// and keep the pictures they cache, the recent files and the recovery copies
// in folders of their own, not the user's.
#define KORVATH_GUI_TEST_MAIN()                                                                  \
  int main(int argc, char** argv) {                                                              \
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");  \
    QTemporaryDir cacheFolder;                                                                   \
    if (cacheFolder.isValid()) qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheFolder.path())); \
    QTemporaryDir stateFolder;                                                                   \
    if (stateFolder.isValid()) qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder.path())); \
    QApplication application(argc, argv);                                                        \
    ::testing::InitGoogleTest(&argc, argv);                                                      \
    return RUN_ALL_TESTS();                                                                      \
  }
