// The commands of korvath-cli. Each returns the process exit status.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_output.h"
#include "core/common/files.h"
#include "core/data/data_error.h"
#include "core/data/gamedata.h"
#include "core/dice/notation.h"
#include "core/export/pdf_writer.h"
#include "core/settings/settings.h"

namespace korvath {
class SheetSession;
}

namespace korvath::cli {

using Args = std::vector<std::string>;  // the arguments after the command name

int RunRoll(const Args& args);
int RunCheck(const Args& args);
int RunCharacter(const Args& args);
int RunList(const Args& args);
int RunOdds(const Args& args);
int RunSheet(const Args& args);

// The forms a command writes a character's file in, named as the file name
// extension of each: "txt" (the sheet text), "json" and "korvath" (the
// character file), "rtf" and "pdf" (the sheet as the print window saves it);
// and "sheet", the designed sheet, a PDF file ending in ".sheet.pdf".
enum class CharacterForm { kText, kJson, kKorvath, kRtf, kPdf, kSheet };
std::optional<CharacterForm> CharacterFormNamed(std::string_view name);
std::string_view CharacterFormName(CharacterForm form);
// The file name extension of a form, without the leading dot.
std::string_view CharacterFormExtension(CharacterForm form);

// Writes the session's character to the file `path` in `form`, through a
// temporary file renamed into place: a failed write leaves the old file as it
// was. Returns nothing, or why not ("cannot write PATH: reason"). `existing`
// says what a taken name gets (OutputExistingFile for a command's outputs);
// the PDF forms are laid out on `paper`.
std::optional<std::string> WriteCharacterFile(const SheetSession& session, CharacterForm form,
                                              const std::string& path, ExistingFile existing,
                                              PaperSize paper);

// A file that one of the single-file options of a command names.
struct SingleFileOutput {
  std::string_view option;  // "--save", "--rtf", "--pdf" or "--sheet"
  std::string path;
};

// Looks, before anything is written, at the files the single-file options
// name, so that a refused output leaves nothing half-done: a name already
// taken needs `force`, a symbolic link (even one that leads nowhere) is never
// written through, with or without it, nor is anything replaced that is not a
// regular file; two options may not name one file. Returns nothing when every
// file may be written, else the exit status (1, or 2 for one file named twice)
// after one line on standard error that says what to do. The writes then use
// OutputExistingFile(force), which holds to the same rule should a name be
// taken in between.
std::optional<int> RefuseTakenOutputs(std::string_view command, const std::vector<SingleFileOutput>& outputs,
                                      bool force);
// kReplaceRegular with --force, else kKeep.
ExistingFile OutputExistingFile(bool force);

// For a dice code the notation cannot read wholly: one line on standard error
// naming the command, the code and where the reading stops, and true (the
// command then ends with status 1). False, and nothing printed, for a code the
// rules read fully.
bool RefuseUnreadableCode(std::string_view command, const std::string& code);

// Prints to standard error, on one line, that a term of a dice code failed
// (`what` says when: "failed at roll 3", "can fail") and why.
void ReportDiceFailure(std::string_view command, const std::string& code, std::string_view what,
                       const DiceFailure& failure);

// Prints to standard error, in one line, why a data file stops `command`: the
// file, missing or corrupt, and where reading stopped ("korvath-cli check:
// corrupt data file races.dat: reading stopped at line 9: expected ...").
void PrintDataFailure(std::string_view command, const DataFileError& error);

// Reads a command's data folder from args[first...]: one FOLDER or
// `--data FOLDER`, or nothing. False when anything else is there.
bool ReadDataFolderArgument(const Args& args, size_t first, std::optional<std::string>& folder);

// The data folder of `command`: `named` (its FOLDER or --data FOLDER) when
// given, else the one the program plays in (see core/data/data_folder.h). When
// there is none it prints why to standard error in one line and gives the exit
// status.
struct DataFolderFound {
  std::filesystem::path folder;
  int status = 0;  // not 0: no folder; end with this status
};
DataFolderFound FindDataFolder(std::string_view command, const std::optional<std::string>& named);

// An option's value as a whole number of 0 or more in plain digits, nothing else.
std::optional<uint64_t> ReadWholeNumber(std::string_view text);

// Loads the game data of FOLDER and its settings file (when there is one) for
// `command`; on a failure prints why and returns the exit status.
std::optional<int> LoadDataFolder(std::string_view command, const std::filesystem::path& folder,
                                  GameData& data, Settings& settings);

// Prints that `name` is no `kind` ("race" or "class") of the data and lists the
// names there are; returns the exit status 2.
template <typename List, typename NameOf>
int UnknownName(std::string_view command, std::string_view kind, std::string_view name, const List& list,
                NameOf nameOf) {
  std::string known;
  for (const auto& entry : list)
    known += (known.empty() ? "" : ", ") + std::string("'") + nameOf(entry) + "'";
  Err() << "korvath-cli " << command << ": unknown " << kind << " '" << name << "'; the " << kind
        << (kind == "class" ? "es" : "s") << " are: " << (known.empty() ? "(none)" : known) << "\n";
  return 2;
}

}  // namespace korvath::cli
