// The window program's command line, read before any window or Qt
// application exists, so that --help and --version need no screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvath {

struct CommandLine {
  enum class Action { Run, Help, Version, Usage };
  Action action = Action::Run;
  std::optional<std::filesystem::path> dataFolder;  // --data FOLDER
  // The character file to open (the first FILE given; any further ones are
  // passed over: the program has one sheet).
  std::optional<std::filesystem::path> characterFile;
  // The program name and Qt's own options (-style NAME ...), in their order,
  // for the Qt application.
  std::vector<std::string> qtArguments;
  std::string error;  // for Usage: what was wrong, as one line
};

// Reads `arguments` (arguments[0] is the program's name). The first --help or
// --version decides; an unknown option gives Usage. Arguments that are not
// options, and everything after "--", name character files.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The text of korvath --help, and the one usage line shown after an error.
extern const char* const kCommandLineHelp;
extern const char* const kCommandLineUsage;

}  // namespace korvath
