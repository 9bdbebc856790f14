// The program: its state, the start-up sequence and the way out.
#pragma once

#include <functional>

#include <string>

#include "core/common/random.h"
#include "core/data/data_folder.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_session.h"
#include "gui/app/window_set.h"

namespace korvath {

// The steps of the splash's progress strip.
inline constexpr int16_t kLoadSteps = 15;

// Everything the program holds while it runs. Constructing it seeds the
// random generator from the time of day and records the working folder.
class Program {
 public:
  Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The start-up sequence: the splash, the game data and the settings from the
  // working folder, the sheet window loaded and shown (the other windows wait
  // for their first use) and the splash gone. False when the program ended during it (a data file missing or
  // corrupt); windows().ExitStatus() then tells how.
  bool StartUp();

  WindowSet& windows() { return windows_; }
  GameData& gameData() { return gameData_; }
  Settings& settings() { return settings_; }
  Random& random() { return random_; }
  SheetSession& session() { return session_; }

 private:
  GameData gameData_;
  Settings settings_;
  Random random_;
  SheetSession session_;
  WindowSet windows_;
};

namespace app {

// The desktop entry's name (without .desktop) and the icon's.
inline constexpr const char* kDesktopId = "io.github.korvath.Korvath";

// Chooses the folder to play in (see app/data_folder.h) and makes it the
// working folder. When there is none, shows the Missing Data File message
// (also on standard error) and returns false. Needs the Qt application.
bool EnterDataFolder(const DataFolderSearch& search);

// Runs the program: the command line (--data FOLDER, --help, --version), then
// start-up, the windows, shutdown. Returns the exit status.
int Run(int argc, char** argv);

}  // namespace app
}  // namespace korvath
