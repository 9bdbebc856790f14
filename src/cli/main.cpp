// korvath-cli: the program's rules without windows.
#include <cstring>
#include <iostream>

#include "cli/cli.h"

namespace {

constexpr const char* kHelp =
    "Usage: korvath-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  roll [--repeat N] [--seed S] [--] CODE\n"
    "        Roll a dice code N times (default 1), one result per line.\n"
    "  check [FOLDER]\n"
    "        Load the game data in FOLDER (default: the current folder) as the\n"
    "        program does at start-up and report what it holds or where it fails.\n"
    "  character --race NAME [--class NAME] [--seed S] [--count N] [--rtf FILE] [FOLDER]\n"
    "        Create N characters of a race (default 1) and print their sheets;\n"
    "        with --rtf, save the one character's sheet as a Rich Text file.\n"
    "  --help\n"
    "        Show this text.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: korvath-cli roll|check|character ... (korvath-cli --help lists the commands)\n";
    return 2;
  }
  std::string command = argv[1];
  korvath::cli::Args args(argv + 2, argv + argc);
  using korvath::cli::FinishOutput;
  if (command == "--help" || command == "-h" || command == "help") {
    korvath::cli::Out() << kHelp;
    return FinishOutput(0);
  }
  if (command == "roll") return FinishOutput(korvath::cli::RunRoll(args));
  if (command == "check") return FinishOutput(korvath::cli::RunCheck(args));
  if (command == "character") return FinishOutput(korvath::cli::RunCharacter(args));
  std::cerr << "korvath-cli: unknown command '" << command << "' (korvath-cli --help lists the commands)\n";
  return 2;
}
