// The program from its command line to its end: the data folder it plays in,
// and the run.
#pragma once

#include "core/data/data_folder.h"

namespace korvath::app {

// The desktop entry's name (without .desktop) and the icon's.
inline constexpr const char* kDesktopId = "io.github.korvath.Korvath";

// Chooses the folder to play in (see ChooseDataFolder) and makes it the
// working folder. When there is none, shows the Missing Data File message
// (also on standard error) and returns false. Needs the Qt application.
bool EnterDataFolder(const DataFolderSearch& search);

// Runs the program: the command line (--data FOLDER, --help, --version), then
// start-up, the windows, shutdown. Returns the exit status.
int Run(int argc, char** argv);

}  // namespace korvath::app
