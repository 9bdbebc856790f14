// Which folder the program plays in: the game data, help.txt and korvath.ini
// are all found there.
//
// - A folder named on the command line (--data DIR, or a command's FOLDER).
// - Else the working folder, when it holds races.dat: game-data authors start
//   the program in the folder they edit.
// - Else the player's own folder, $XDG_DATA_HOME/korvath (by default
//   ~/.local/share/korvath). The first start makes it as a copy of the
//   installed game data; after that it is the player's and is never written
//   over, so edited data files and korvath.ini outlast every run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/data_error.h"

namespace korvath {

// What the choice depends on; a test gives its own.
struct DataFolderSearch {
  std::filesystem::path workingFolder;
  std::string xdgDataHome;  // the environment's XDG_DATA_HOME, empty when not set
  std::string home;         // the environment's HOME, empty when not set
  // The running program's own file; its folder leads to the installed game
  // data. Empty when not known.
  std::filesystem::path programPath;
  std::optional<std::filesystem::path> named;  // a folder named on the command line
};

struct DataFolderChoice {
  // The folder to play in; empty when there is none, and then `failure` holds
  // the message to stop with (its text names every folder looked in).
  std::filesystem::path folder;
  bool created = false;  // the player's folder was made just now
  FatalDataMessage failure;
  // The failure in one line, as the command line reports it ("races.dat not
  // found; looked in ...", "the player's folder ... is a symbolic link to
  // itself"), without a full stop.
  std::string failureLine;
};

// The player's folder for this environment: $XDG_DATA_HOME/korvath when that
// variable holds an absolute path, else $HOME/.local/share/korvath; empty
// when HOME is not an absolute path either.
std::filesystem::path PlayerDataFolder(const DataFolderSearch& search);

// Where installed game data may be, in the order looked at: the share folder
// of the installation prefix (<bindir>/../share/korvath/gamedata), then a
// gamedata folder beside the program (a build folder links the source tree's).
std::vector<std::filesystem::path> InstalledGameDataFolders(const std::filesystem::path& programPath);

// Chooses the folder as described at the top, making the player's folder when
// it is first needed. A folder "holds races.dat" when anything has that name
// there: a races.dat that is no file (a FIFO, a link that leads nowhere) is
// then reported by the loader, which says what it is. The player's folder is
// made as a copy of the installed game data in a new folder beside it, which
// is then renamed into place, so a copy cut short is never taken for a
// finished one.
DataFolderChoice ChooseDataFolder(const DataFolderSearch& search);

// The search for this process: its working folder, environment and program
// file, with `named` as given.
DataFolderSearch CurrentDataFolderSearch(std::optional<std::filesystem::path> named = std::nullopt);

}  // namespace korvath
