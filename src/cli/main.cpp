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
    "  odds [--format table|tsv|json] [--] CODE\n"
    "        Print the exact chance of every result of a dice code, with P(=),\n"
    "        P(>=), P(<=), the mean and standard deviation; tsv gives one line\n"
    "        per result, \"RESULT<TAB>P(=)\". Exit status 1 when the code has\n"
    "        too many outcomes to work out exactly.\n"
    "  odds --race NAME [--format table|tsv|json] [FOLDER]\n"
    "        Print each class's chance that a new character of the race\n"
    "        qualifies for it, under the data and settings of FOLDER.\n"
    "  --help\n"
    "        Show this text.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: korvath-cli roll|check|character|odds ... (korvath-cli --help lists the commands)\n";
    return 2;
  }
  std::string command = argv[1];
  korvath::cli::Args args(argv + 2, argv + argc);
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kHelp;
    return 0;
  }
  if (command == "roll") return korvath::cli::RunRoll(args);
  if (command == "check") return korvath::cli::RunCheck(args);
  if (command == "character") return korvath::cli::RunCharacter(args);
  if (command == "odds") return korvath::cli::RunOdds(args);
  std::cerr << "korvath-cli: unknown command '" << command << "' (korvath-cli --help lists the commands)\n";
  return 2;
}
