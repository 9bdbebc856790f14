// korvath-cli list races|classes|alignments [FOLDER | --data FOLDER]: the names
// of one game data list, one a line in the order of their files, for shell
// completion and scripts. The data is loaded whole, as check loads it, so a
// data error is reported the same way.
#include <filesystem>
#include <string>

#include "cli/cli.h"
#include "core/data/loader.h"

namespace korvath::cli {

int RunList(const Args& args) {
  std::optional<std::string> named;
  if (args.empty() || (args[0] != "races" && args[0] != "classes" && args[0] != "alignments") ||
      !ReadDataFolderArgument(args, 1, named)) {
    Err() << "usage: korvath-cli list races|classes|alignments [FOLDER | --data FOLDER]\n";
    return 2;
  }
  const DataFolderFound found = FindDataFolder("list", named);
  if (found.status != 0) return found.status;

  GameData data;
  try {
    LoadGameData(data, found.folder);
  } catch (const DataFileError& error) {
    PrintDataFailure("list", error);
    return 1;
  }
  std::string out;
  if (args[0] == "races") {
    for (const RaceRecord& race : data.Races)
      out += race.name + "\n";
  } else if (args[0] == "classes") {
    for (const ClassRecord& record : data.Classes)
      out += record.name + "\n";
  } else {
    for (const std::string& alignment : data.Alignments)
      out += alignment + "\n";
  }
  Out() << out;
  return 0;
}

}  // namespace korvath::cli
