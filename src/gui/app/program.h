// The program's state and its start-up sequence.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <exception>

#include "core/common/random.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_session.h"
#include "gui/app/window_set.h"

namespace korvath {

class DataFileError;

// The steps of the splash's progress strip: one for each game data file (1 to
// 6), one for the settings (7), and one for each of eight windows (8 to 15).
// Only the sheet window is built before it shows, at its own step (12); the
// other windows are built on their first use.
inline constexpr int16_t kLoadSteps = 15;
inline constexpr int16_t kSettingsStep = 7;
inline constexpr int16_t kSheetWindowStep = 12;

// Everything the program holds while it runs. Constructing it seeds the
// random generator from the time of day and records the working folder.
class Program {
  Q_DECLARE_TR_FUNCTIONS(Program)

 public:
  Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The start-up sequence: the splash, the game data and the settings from the
  // working folder, the sheet window loaded and shown (the other windows wait
  // for their first use) and the splash gone. False when the program ended
  // during it (a data file missing or corrupt); windows().ExitStatus() then
  // tells how.
  bool StartUp();

  WindowSet& windows() { return windows_; }
  GameData& gameData() { return gameData_; }
  Settings& settings() { return settings_; }
  Random& random() { return random_; }
  SheetSession& session() { return session_; }

 private:
  // Lets the splash come on screen before the work starts.
  void ShowSplash();
  // The data, the settings and the sheet window, step by step on the strip.
  // False when the program ended meanwhile.
  bool Load();
  // The end of a start-up that failed: the data file's message with where
  // reading stopped, or the message of another failure.
  void EndOnDataError(const DataFileError& error);
  void EndOnFailure(const std::exception& error);

  GameData gameData_;
  Settings settings_;
  Random random_;
  SheetSession session_;
  WindowSet windows_;
};

}  // namespace korvath
