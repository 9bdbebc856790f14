// The program's windows: the set that creates them, shows them and ends the
// program.
//
// Each window exists at most once and is built, whole, on first use: an
// accessor such as Main() builds the window when it is not loaded and returns
// it. Hiding a window keeps it loaded with all its contents. Unloading drops
// the instance; the next use builds a fresh one.
//
// What closing a window does is the window's own affair (the dice roller hides,
// the special-ability window refuses, the race window cancels, the sheet
// window ends the program). The about, help, options, print and both odds
// windows are unloaded when the window manager closes them.
//
// The odds window follows the dice roller (its code and its batches) while both
// are loaded, and the dice roller's "Odds..." entry shows it.
//
// The set is the sheet window's host: it shows the race and special-ability
// windows and the tool windows for it, and ends the program.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gui/app/first_placement.h"
#include "gui/app/program_end.h"
#include "gui/app/window_id.h"
#include "gui/sheet/sheet_host.h"

namespace korvath {

struct GameData;
struct Settings;
class Random;
class SheetSession;

class SheetWindow;
class RaceWindow;
class AbilitiesWindow;
class AboutWindow;
class HelpWindow;
class OptionsWindow;
class DiceRollerWindow;
class OddsWindow;
class ClassOddsWindow;
class PrintWindow;
class SplashScreen;

class WindowSet : public QObject, public SheetHost {
 public:
  WindowSet(GameData& gameData, Settings& settings, Random& random, SheetSession& session,
            std::string startupFolder);
  ~WindowSet() override;
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  // The working folder as it was when the program started.
  const std::string& startupFolder() const { return startupFolder_; }

  // The windows, loaded on first use.
  SheetWindow& Main();
  RaceWindow& SelectRace();
  AbilitiesWindow& SelectSpecialAbilities();
  AboutWindow& About();
  HelpWindow& Help();
  OptionsWindow& Options();
  DiceRollerWindow& Dice();
  PrintWindow& Print();
  OddsWindow& Odds();
  ClassOddsWindow& ClassOdds();

  // Loads a window without showing it (nothing happens when it is loaded).
  QWidget& Load(WindowId id);
  bool IsLoaded(WindowId id) const;
  // Drops a loaded window (hidden at once, deleted when control returns to the
  // event loop); a window that is not loaded is left alone.
  void Unload(WindowId id);

  // Shows a dialog of the set modally, centred over the sheet window when that
  // is shown (on the screen otherwise) the first time, and returns its result
  // once it is hidden or unloaded, or the program ends (then 0).
  int ShowModal(WindowId id);
  // Shows a window modelessly and brings it to the front; centred over the
  // sheet window the first time it is shown.
  void ShowModeless(WindowId id);

  // The splash window, shown during start-up only.
  SplashScreen& ShowSplash();
  // Where the sheet window opens: centred on the screen, moved by what
  // `offset` gives when the window is placed (a second program's sheet sits
  // beside the first's).
  void SetStartOffset(std::function<QPoint()> offset) { placement_.SetStartOffset(std::move(offset)); }
  void UnloadSplash();
  SplashScreen* splash() const { return splash_; }
  // Draws the splash's progress strip for step `step` of `total` (nothing when
  // the splash is not shown).
  void ShowLoadProgress(int16_t step, int16_t total);

  // The fatal stop and the normal end: the message of `reason` (for a data
  // file, with `detail` below it; see ShowEndMessage), then every loaded
  // window is unloaded (in kShutdownUnloadOrder, the splash last) and the
  // program ends with ExitStatusFor(reason). When an event loop runs it is
  // told to quit with that status; during start-up the caller sees Ended()
  // and returns the status. A second call while ending does nothing.
  void End(EndReason reason, const std::string& fileName = {}, const QString& detail = {});
  bool Ended() const { return ended_; }
  int ExitStatus() const { return exitStatus_; }

  // SheetHost: what the sheet window asks for.
  std::optional<int> AskRace() override;
  void AskAbilities(AbilityChoice& choice, const CharacterRecord& character) override;
  void ShowTool(Tool tool) override;
  void EndProgram() override { End(EndReason::Quit); }
  bool Ending() const override { return ended_; }

 private:
  QWidget* Create(WindowId id);
  // Lets the odds window follow the dice roller once both are loaded.
  void FollowDiceRoller();
  QPointer<QWidget>& Slot(WindowId id) { return windows_[static_cast<int>(id)]; }
  QWidget* Slot(WindowId id) const { return windows_[static_cast<int>(id)]; }

  GameData& gameData_;
  Settings& settings_;
  Random& random_;
  SheetSession& session_;
  std::string startupFolder_;

  std::array<QPointer<QWidget>, kWindowCount> windows_{};
  FirstPlacement placement_;
  SplashScreen* splash_ = nullptr;
  bool ended_ = false;
  int exitStatus_ = 0;
};

}  // namespace korvath
