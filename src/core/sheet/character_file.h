// Character files (.korvath): the character on the sheet saved as a versioned
// JSON document, and opened again. docs/character-file.md describes the format.
//
// A file holds everything needed to show the same sheet again: the record with
// its three layers by value name, the chosen abilities and the modifications,
// the typed texts and the appearance text, the rerolls left, and the race,
// class, alignment and education level by name. Opening one is reading outside
// input: every fault gives one message naming the file and the problem, and
// nothing is changed until the whole file has been read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/files.h"
#include "core/data/gamedata.h"
#include "core/sheet/sheet_session.h"

namespace korvath {

// The document's "format" marker and the version this program writes and reads.
inline constexpr std::string_view kCharacterFileFormat = "korvath-character";
inline constexpr int kCharacterFileVersion = 1;
inline constexpr std::string_view kCharacterFileExtension = ".korvath";
// A larger file is refused before it is read.
inline constexpr uintmax_t kCharacterFileMaxBytes = uintmax_t{4} << 20;

enum class JsonLayout {
  kPretty,   // indented by two blanks, one field a line: what a file holds
  kOneLine,  // no line break at all: one document a line
};

// The document of the character in `state` (which must hold one: hasCharacter),
// with the names of `data`, ending in a line feed. Text that is not valid UTF-8
// is written with U+FFFD in place of the bytes that are not.
std::string CharacterDocument(const SheetState& state, const GameData& data,
                              JsonLayout layout = JsonLayout::kPretty);

// Saves the session's character as a character file through WriteFileAtomically:
// a failed save leaves the old file as it was. Returns nothing on success (the
// caller then marks the session saved), else a text naming `path` and the
// reason: "cannot write /x/y.korvath: No space left on device", or "...: there
// is no character to save". `existing` says what a taken name gets.
std::optional<std::string> SaveCharacterFile(const std::string& path, const SheetSession& session,
                                             ExistingFile existing = ExistingFile::kReplace);

// What opening a character file gives: the state to restore, or why not.
// Why a character file could not be opened, in the words a player reads.
enum class OpenProblem {
  kNone,
  kUnreadable,        // the file could not be read (missing, a folder, no access)
  kNotACharacter,     // cut short, or not a character file at all
  kNewerVersion,      // made by a newer Korvath
  kNotInTheGameData,  // names a race, class, alignment or level the game data lacks
  kDamaged,           // a character file whose contents do not hold together
};
// "the file is cut short or is not a character file", ...
std::string_view OpenProblemText(OpenProblem problem);

struct OpenedCharacter {
  std::optional<SheetState> state;
  // When there is no state: "cannot open NAME: the reason", for example
  // "cannot open a.korvath: the race 'Elf' is not in the game data".
  std::string error;
  // The reason alone: "the race 'Elf' is not in the game data".
  std::string reason;
  // When there is no state: the kind of the reason.
  OpenProblem problem = OpenProblem::kNone;

  explicit operator bool() const { return state.has_value(); }
};

// Reads a character document (the bytes of a file named `fileName`), looking
// the race, class, alignment and education level up by name in `data`. Never
// throws.
OpenedCharacter ReadCharacterDocument(std::string_view text, const GameData& data, std::string_view fileName);

// Opens the character file `path`: one that cannot be read, is larger than
// kCharacterFileMaxBytes or does not read as a character of `data` gives the
// error. Never throws. Restore the state into the session on success.
OpenedCharacter OpenCharacterFile(const std::string& path, const GameData& data);

}  // namespace korvath
