// korvath-cli: the program's rules without windows.
#include <cstring>
#include <sstream>
#include <string>

#include "cli/cli.h"
#include "core/common/version.h"

namespace {

// Each command's entry starts with a line indented by two blanks; its
// explanation follows on lines indented by eight. `korvath-cli COMMAND --help`
// shows the command's own entry.
constexpr const char* kHelp =
    "Usage: korvath-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  roll [--repeat N] [--seed S] [--dice] [--] CODE\n"
    "        Roll a dice code N times (default 1), one result per line; --dice\n"
    "        adds the dice rolled, those that do not count in parentheses:\n"
    "        \"13 [6 5 2 (1)]\" for 4d6dl1. Codes keep or drop dice (4d6dl1,\n"
    "        2d20kh1), explode (8d6!), reroll (2d6r1), count (8d10>=7), take\n"
    "        parentheses and d%. A code\n"
    "        the dice rules cannot read wholly is refused: one line on standard\n"
    "        error names the first character that cannot be read and why, and\n"
    "        the exit status is 1. A roll in which a term fails (a division by\n"
    "        0, too many dice, a value past the 32-bit range) stops the command\n"
    "        after the rolls before it: one line says which term and why,\n"
    "        status 1.\n"
    "  check [FOLDER | --data FOLDER]\n"
    "        Load the game data in FOLDER as the program does at start-up and\n"
    "        report what it holds, with warnings for what loads but is likely\n"
    "        not meant (a setting in korvath.ini that reads as 0 though something\n"
    "        else is written); or in one line where it fails (status 1).\n"
    "  character --race NAME|any [--class NAME|any-eligible] [--seed S] [--count N] [--until CONDITION "
    "[--tries N]] [--names] [--format text|json] [FOLDER | --data FOLDER]\n"
    "        Create N characters of a race (default 1) and print their sheets, or\n"
    "        with --format json their character files (several: one a line).\n"
    "        --race any draws each character's race among the races of the data;\n"
    "        --class any-eligible draws its class among those it qualifies for,\n"
    "        and when it qualifies for none, says so and stops with status 1\n"
    "        after the characters made before it. --until rolls each character\n"
    "        again until its stats meet a house rule (\"total>=75, any>=15,\n"
    "        all>=6\": parts total, any or all, then >=, <=, >, < or = and a\n"
    "        whole number, all of which must hold), at most --tries times\n"
    "        (10000); standard error says at which try it held, or that none\n"
    "        did (status 1). --names fills the name, alias, age, sex, hair,\n"
    "        eyes, height and weight from the race's looks_RACE.dat.\n"
    "  character --race NAME|any [--class NAME|any-eligible] [--seed S] [--save FILE] [--rtf FILE] "
    "[--pdf FILE] [--sheet FILE] [--force] [FOLDER | --data FOLDER]\n"
    "        Save the one character as a character file (.korvath), a Rich Text\n"
    "        file or a PDF of its sheet, or its designed sheet (a PDF page with\n"
    "        framed stats and ruled tables), in place of printing it. A FILE\n"
    "        that exists stops the command (status 1) before anything is\n"
    "        written, unless --force says to replace it; a symbolic link is\n"
    "        never written through, even with --force.\n"
    "  character --race NAME|any [--class NAME|any-eligible] [--seed S] [--count N] --out DIR "
    "[--as txt|json|korvath|rtf|pdf|sheet] [--force] [FOLDER | --data FOLDER]\n"
    "        Save each character to its own file in the folder DIR, named by the\n"
    "        race and its number (Drifter-07.korvath); the default form is korvath,\n"
    "        and the designed sheet is written as Drifter-07.sheet.pdf.\n"
    "        A name already taken in DIR stops the command (status 1) unless\n"
    "        --force says to replace the file; a link is never written through.\n"
    "  sheet FILE [FOLDER | --data FOLDER] [--rtf FILE] [--pdf FILE] [--sheet FILE] [--force]\n"
    "        Print the sheet of a saved character, or save it as a Rich Text file,\n"
    "        a PDF or a designed sheet; FOLDER holds the game data it was made with.\n"
    "        An existing file is replaced only with --force, and a symbolic link\n"
    "        never written through.\n"
    "  list races|classes|alignments [FOLDER | --data FOLDER]\n"
    "        Print the names of the game data's races, classes or alignments,\n"
    "        one a line, in the order of their files.\n"
    "  odds [--format table|tsv|csv|json] [--] CODE\n"
    "        Print the exact chance of every result of a dice code, with P(=),\n"
    "        P(>=), P(<=), the mean, standard deviation and error bound; tsv\n"
    "        gives one line per result, \"RESULT<TAB>P(=)\"; csv a heading line\n"
    "        and \"RESULT,P(=),P(>=),P(<=)\" lines. Only right digits\n"
    "        are printed, for every chance, the mean and the deviation (\"< 1e-310\"\n"
    "        for a chance below any certain digit, \"0 \u00b1 2e-12\" for a mean\n"
    "        whose sign is not certain). Exit status 1 when the code has too\n"
    "        many outcomes to work out exactly, cannot be read wholly, or has a\n"
    "        term that can fail (one line says which and why).\n"
    "  odds [--format table|tsv|csv|json] --versus CODE2 [--] CODE\n"
    "        A contest of CODE against CODE2, each rolled once (an attack against\n"
    "        a defence): P(A > B), P(A = B), P(A < B), exactly and with the same\n"
    "        digit rules, then the odds of the difference A - B; tsv starts with\n"
    "        \"greater\", \"equal\" and \"less\" lines; csv gives the difference.\n"
    "  odds --race NAME [--stats CONDITION] [--format table|tsv|csv|json] [FOLDER | --data FOLDER]\n"
    "        Print each class's chance that a new character of the race\n"
    "        qualifies for it, under the data and settings of FOLDER; --stats\n"
    "        adds the exact chance that its stats meet a house rule written as\n"
    "        for character --until (in tsv that one line alone).\n"
    "  --help\n"
    "        Show this text; COMMAND --help shows one command's.\n"
    "  --version\n"
    "        Show the version.\n"
    "\n"
    "Without a FOLDER, the game data is the working folder's when it holds\n"
    "races.dat, else the player's folder, $XDG_DATA_HOME/korvath (by default\n"
    "~/.local/share/korvath), made from the installed game data on first use.\n";

// The help of one command, from its entries in kHelp (a command may have
// several forms); empty for no command.
std::string CommandHelp(const std::string& command) {
  // Reads kHelp line by line and collects the usage line of every entry that names `command`, then
  // the explanation lines under those entries.
  std::istringstream help(kHelp);
  std::string line, usage, text;
  bool inEntry = false;
  while (std::getline(help, line)) {
    // An entry line has exactly two leading blanks: "Commands:" has none, and an explanation line
    // has a blank at index 2.
    const bool entryLine = line.rfind("  ", 0) == 0 && line.size() > 2 && line[2] != ' ';
    if (entryLine) {
      // The blank after the command keeps "roll" from matching an entry for a longer word. For
      // "odds", all three entries match: the first usage line begins "usage: " and the later ones
      // begin with seven blanks, so the lines stay aligned.
      inEntry = line.compare(2, command.size() + 1, command + " ") == 0;
      if (inEntry)
        usage +=
            (usage.empty() ? "usage: " : "       ") + std::string("korvath-cli ") + line.substr(2) + "\n";
    } else if (inEntry && line.rfind("        ", 0) == 0) {
      // Dropping six of the eight blanks leaves the explanation indented by two under the usage
      // lines.
      text += line.substr(6) + "\n";
    } else {
      // A blank line, a line with no indent, or an explanation under an entry for another command
      // ends the entry being collected.
      inEntry = false;
    }
  }
  // The usage lines, an empty line, then the explanation. The result is empty when no entry
  // matched, and main then treats the command as having no help.
  return usage.empty() ? std::string() : usage + "\n" + text;
}

// True when `--help` or `-h` comes among the arguments before a lone `--`.
bool AsksForHelp(const korvath::cli::Args& args) {
  // A "--" ends the search so that a dice code after it, as in "roll -- -h", is not read as a
  // request for help. An option value of "-h" before it does still count.
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a command there is nothing to dispatch. Err() writes out on each line ending, so this
  // message needs no FinishOutput.
  if (argc < 2) {
    korvath::cli::Err()
        << "usage: korvath-cli roll|check|character|sheet|list|odds ... (korvath-cli --help lists the "
           "commands)\n";
    return 2;
  }
  std::string command = argv[1];
  // The arguments after the command name, passed to the command itself.
  korvath::cli::Args args(argv + 2, argv + argc);
  using korvath::cli::FinishOutput;
  if (command == "--help" || command == "-h" || command == "help") {
    korvath::cli::Out() << kHelp;
    return FinishOutput(0);
  }
  if (command == "--version") {
    korvath::cli::Out() << "korvath-cli " << korvath::kVersionNumber << "\n";
    return FinishOutput(0);
  }
  // A command with no entry in kHelp falls through. An unknown command is then reported below with
  // status 2, while a known one never sees its --help, since every known command has an entry.
  if (AsksForHelp(args)) {
    const std::string help = CommandHelp(command);
    if (!help.empty()) {
      korvath::cli::Out() << help;
      return FinishOutput(0);
    }
  }
  // Each command's status passes through FinishOutput, which writes out the rest of standard
  // output and returns 1 instead when that output could not be written.
  if (command == "roll") return FinishOutput(korvath::cli::RunRoll(args));
  if (command == "check") return FinishOutput(korvath::cli::RunCheck(args));
  if (command == "character") return FinishOutput(korvath::cli::RunCharacter(args));
  if (command == "sheet") return FinishOutput(korvath::cli::RunSheet(args));
  if (command == "list") return FinishOutput(korvath::cli::RunList(args));
  if (command == "odds") return FinishOutput(korvath::cli::RunOdds(args));
  korvath::cli::Err() << "korvath-cli: unknown command '" << command
                      << "' (korvath-cli --help lists the commands)\n";
  return 2;
}
