// The program's windows and the state they share.
//
// Each window exists at most once and is created on first use: an accessor
// such as Main() creates the window when it is not loaded, runs its Form_Load()
// and returns it. Hiding a window keeps it loaded with all its contents.
// Unloading drops the instance; the next use creates a fresh one and runs its
// load again.
//
// A window that the window manager closes is unloaded, except:
//   - the dice roller, which refuses and is hidden instead;
//   - frmMain, whose close event (Form_Unload) calls AbortOnDataError(0, ""),
//     which unloads every window and ends the program.
//
// Windows are constructed as `frmX(WindowSet&, QWidget* parent = nullptr)` and
// have a public `void Form_Load()` that the window set runs right after
// construction. Modal windows are shown with ShowModal(), which returns once
// the window is hidden or unloaded; modeless ones with ShowModeless().
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <string>

class QWidget;
class QEvent;
class QEventLoop;

namespace korvath {

struct GameData;
struct Settings;
struct CharacterRecord;
class Random;

class frmMain;
class frmSelectRace;
class frmSelectSpecialAbilities;
class frmAbout;
class frmHelp;
class frmOptions;
class frmSplashScreen;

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
};
inline constexpr int kWindowCount = 8;

// The order in which start-up loads the windows (progress steps 8 to 15).
inline constexpr std::array<WindowId, kWindowCount> kStartupLoadOrder = {
    WindowId::Options, WindowId::SelectRace, WindowId::About, WindowId::Print,
    WindowId::Main,    WindowId::Dice,       WindowId::Help,  WindowId::SelectSpecialAbilities,
};
// The order in which ending the program unloads them.
inline constexpr std::array<WindowId, kWindowCount> kShutdownUnloadOrder = {
    WindowId::SelectRace,
    WindowId::About,
    WindowId::Options,
    WindowId::Print,
    WindowId::Dice,
    WindowId::Help,
    WindowId::SelectSpecialAbilities,
    WindowId::Main,
};

// Exit status of the program after a data error (and any reason other than 0).
inline constexpr int kDataErrorExitStatus = 1;

class WindowSet : public QObject {
 public:
  WindowSet(GameData& gameData, Settings& settings, Random& random, CharacterRecord& character,
            std::string startupFolder);
  ~WindowSet() override;
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  // The program's state.
  GameData& gameData() const { return gameData_; }
  Settings& settings() const { return settings_; }
  Random& random() const { return random_; }
  CharacterRecord& character() const { return character_; }
  // The working folder as it was when the program started.
  const std::string& startupFolder() const { return startupFolder_; }

  // The windows, loaded on first use.
  frmMain& Main();
  frmSelectRace& SelectRace();
  frmSelectSpecialAbilities& SelectSpecialAbilities();
  frmAbout& About();
  frmHelp& Help();
  frmOptions& Options();
  // The dice roller ("Kobix") and the print window ("Print").
  QWidget& Dice();
  QWidget& Print();

  // Loads a window without showing it (nothing happens when it is loaded).
  QWidget& Load(WindowId id);
  bool IsLoaded(WindowId id) const;
  // Drops a loaded window (hidden at once, deleted when control returns to the
  // event loop); a window that is not loaded is left alone.
  void Unload(WindowId id);
  // Which window of the set `widget` is; false when it is none of them.
  bool Identify(const QWidget* widget, WindowId& id) const;

  // Shows a window modally, centred over the sheet window when that is shown
  // (on the screen otherwise), and returns when the window is hidden or
  // unloaded, or the program ends.
  void ShowModal(WindowId id);
  // Shows a window modelessly and brings it to the front; centred over the
  // sheet window the first time it is shown.
  void ShowModeless(WindowId id);

  // The splash window, shown during start-up only.
  frmSplashScreen& ShowSplash();
  void UnloadSplash();
  frmSplashScreen* splash() const { return splash_; }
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
  void AbortOnDataError(int reason, const std::string& fileName);
  bool Ended() const { return ended_; }
  int ExitStatus() const { return exitStatus_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Create(WindowId id);
  QWidget*& Slot(WindowId id) { return windows_[static_cast<int>(id)]; }
  QWidget* Slot(WindowId id) const { return windows_[static_cast<int>(id)]; }

  GameData& gameData_;
  Settings& settings_;
  Random& random_;
  CharacterRecord& character_;
  std::string startupFolder_;

  std::array<QWidget*, kWindowCount> windows_{};
  std::array<bool, kWindowCount> shownBefore_{};
  // The loop of a window being shown modally, ended when the window hides.
  std::array<QEventLoop*, kWindowCount> modalLoops_{};
  frmSplashScreen* splash_ = nullptr;
  bool ended_ = false;
  int exitStatus_ = 0;
};

// Lets the user move `window` with the mouse: hands it to the window manager's
// own interactive move, as a press on its title bar would. Called from a mouse
// press on the background of a borderless window.
void DragWindow(QWidget* window);

}  // namespace korvath
