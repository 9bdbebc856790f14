/*
 * Splits the command line into the program's own options, one character file, and Qt options
 * passed on to the application. ReadCommandLine walks the arguments once from index 1: --help or
 * --version returns at once, a malformed argument returns a Usage result with a one-line message,
 * and recognised Qt options are copied with their values into qtArguments in their given order.
 */
#include "gui/app/command_line.h"

#include <array>
#include <string_view>

namespace korvath {

const char* const kCommandLineUsage = "usage: korvath [--data FOLDER] [FILE.korvath] [--help] [--version]\n";

const char* const kCommandLineHelp =
    "Usage: korvath [--data FOLDER] [FILE.korvath]\n"
    "\n"
    "Korvath rolls characters for a pen-and-paper role-playing game.\n"
    "Given a character file, it opens with that character on the sheet.\n"
    "\n"
    "Options:\n"
    "  --data FOLDER  Play in FOLDER: its game data, help.txt and korvath.ini.\n"
    "  -h, --help     Show this text.\n"
    "  --version      Show the version.\n"
    "\n"
    "Qt's own options (-style NAME, -platform NAME, -reverse ...) are passed on.\n"
    "\n"
    "Without --data, Korvath plays in the working folder when it holds races.dat,\n"
    "else in the player's folder, $XDG_DATA_HOME/korvath (by default\n"
    "~/.local/share/korvath), made from the installed game data on first start.\n";

namespace {

// Qt's documented application options; Qt takes them with one dash or two.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "style",           "stylesheet",         "display",       "geometry"};
constexpr std::array<std::string_view, 4> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb"};

// A plain linear search; the lists hold a dozen names or fewer.
template <size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view known : names)
    if (known == name) return true;
  return false;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Position 0 always holds a program name as Qt expects; an empty argument list still gets
  // "korvath".
  line.qtArguments.push_back(arguments.empty() ? std::string("korvath") : arguments[0]);
  auto usage = [&line](std::string error) {
    line.action = CommandLine::Action::Usage;
    line.error = std::move(error);
    // Returns a copy of the line with Usage set, so each caller returns it at once and the loop
    // stops.
    return line;
  };
  bool onlyFiles = false;
  auto file = [&line](const std::string& name) {
    // Only the first file named is kept; later ones are read and dropped.
    if (!line.characterFile) line.characterFile = name;
  };
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (onlyFiles) {
      file(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    if (arg == "--data") {
      // For example "korvath --data" with nothing after it ends here with Usage.
      if (i + 1 == arguments.size()) return usage("--data needs a FOLDER");
      if (line.dataFolder) return usage("--data is given twice");
      line.dataFolder = arguments[++i];
      continue;
    }
    // An empty argument or a lone "-" is neither a file nor an option.
    if (arg.empty() || arg == "-") return usage("unexpected argument '" + arg + "'");
    if (arg[0] != '-') {
      file(arg);
      continue;
    }

    std::string_view name(arg);
    // Both -style and --style reduce to "style"; with "=", bare is the part before it, so
    // "-style=fusion" gives bare "style".
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const size_t equals = name.find('=');
    const std::string_view bare = name.substr(0, equals);
    // Flags match on the whole name, so "-reverse=x" is no flag and, since "reverse" is not in the
    // options list, is refused as unknown.
    if (Holds(kQtFlags, name)) {
      line.qtArguments.push_back(arg);
    } else if (Holds(kQtOptionsWithValue, bare)) {
      line.qtArguments.push_back(arg);
      // Without "=", the next argument is taken as the value even if it starts with a dash.
      if (equals == std::string_view::npos) {
        if (i + 1 == arguments.size()) return usage(arg + " needs a value");
        line.qtArguments.push_back(arguments[++i]);
      }
    } else {
      return usage("unknown option '" + arg + "'");
    }
  }
  return line;
}

}  // namespace korvath
