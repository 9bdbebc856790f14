// The program's windows: their creation and their end.
//
// Each window exists at most once and is created on first use: an accessor
// such as Main() creates the window when it is not loaded, runs its
// Form_Load() and returns it. Hiding a window keeps it loaded with all its
// contents. Unloading drops the instance; the next use creates a fresh one and
// runs its load again.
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
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

// The windows of the set, in no particular order.
enum class WindowId : int {
  Main,
  SelectRace,
  SelectSpecialAbilities,
  About,
  Help,
  Options,
  Dice,
  Print,
  Odds,       // loaded on first use only
  ClassOdds,  // loaded on first use only
};
inline constexpr int kWindowCount = 10;

// The windows' steps of start-up's progress strip (8 to 15), in order. Start-up
// builds only the sheet window; the others are built on their first use.
inline constexpr std::array<WindowId, 8> kStartupLoadOrder = {
    WindowId::Options, WindowId::SelectRace, WindowId::About, WindowId::Print,
    WindowId::Main,    WindowId::Dice,       WindowId::Help,  WindowId::SelectSpecialAbilities,
};
// The order in which ending the program unloads them.
inline constexpr std::array<WindowId, kWindowCount> kShutdownUnloadOrder = {
    WindowId::SelectRace, WindowId::About,     WindowId::Options,
    WindowId::Print,      WindowId::ClassOdds, WindowId::Odds,
    WindowId::Dice,       WindowId::Help,      WindowId::SelectSpecialAbilities,
    WindowId::Main,
};

// Exit status of the program after a data error (and any reason other than 0).
inline constexpr int kDataErrorExitStatus = 1;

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
  // Which window of the set `widget` is; false when it is none of them.
  bool Identify(const QWidget* widget, WindowId& id) const;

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
  void SetStartOffset(std::function<QPoint()> offset) { startOffset_ = std::move(offset); }
  void UnloadSplash();
  SplashScreen* splash() const { return splash_; }
  // Draws the splash's progress strip for step `step` of `total` (nothing when
  // the splash is not shown).
  void ShowLoadProgress(int16_t step, int16_t total);

  // The fatal stop and the normal end. Reason 1 shows "Missing Data File",
  // reason 2 "Corrupt Data File" (critical icon, OK button), other reasons no
  // message; then every loaded window is unloaded (in kShutdownUnloadOrder,
  // the splash last) and the program ends: with status 0 for reason 0 and
  // kDataErrorExitStatus otherwise. When an event loop runs it is told to quit
  // with that status; during start-up the caller sees Ended() and returns the
  // status. A second call while ending does nothing.
  void AbortOnDataError(int reason, const std::string& fileName, const std::string& detail = {});
  bool Ended() const { return ended_; }
  int ExitStatus() const { return exitStatus_; }

  // SheetHost: what the sheet window asks for.
  std::optional<int> AskRace() override;
  void AskAbilities(AbilityChoice& choice, const CharacterRecord& character) override;
  void ShowTool(Tool tool) override;
  void EndProgram() override { AbortOnDataError(0, ""); }
  bool Ending() const override { return ended_; }

 private:
  QWidget* Create(WindowId id);
  // Places a window the first time it is shown.
  void PlaceFirstTime(WindowId id, QWidget& window);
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
  std::array<bool, kWindowCount> shownBefore_{};
  std::function<QPoint()> startOffset_;
  SplashScreen* splash_ = nullptr;
  bool ended_ = false;
  int exitStatus_ = 0;
};

}  // namespace korvath
