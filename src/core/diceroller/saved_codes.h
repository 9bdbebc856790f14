// The dice roller's saved codes: a plain text file in the data folder,
// dice-codes.txt, one "name: code" a line ("Fireball: 8d6"), which a player
// may also edit by hand.
//
// Reading is safe: only a regular file of at most kMaxSavedCodesFileBytes is
// read, nothing blocks, and a line that cannot be taken is reported with its
// number and skipped; the rest still counts. Saving edits the file's own text,
// so that comments, blank lines and lines that cannot be read stay as the
// player wrote them, and writes it in one step (WriteFileAtomically).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

inline constexpr std::string_view kSavedCodesFileName = "dice-codes.txt";
// A larger file is not a list of codes: it is not read, and never written over.
inline constexpr size_t kMaxSavedCodesFileBytes = size_t{1024} * 1024;
// The longest name, in characters.
inline constexpr size_t kMaxSavedCodeNameLength = 60;
// At most this many codes are read; the lines of more are reported.
inline constexpr size_t kMaxSavedCodes = 100;
// At most this many skipped lines are kept for the report; the rest are
// counted.
inline constexpr size_t kMaxSkippedLinesKept = 50;

struct SavedCode {
  std::string name;  // UTF-8, trimmed
  std::string code;  // UTF-8, trimmed
  size_t line = 0;   // counted from 1
};

struct SkippedCodeLine {
  size_t line = 0;      // counted from 1
  std::string reason;   // "no ':' between a name and a code"
  std::string written;  // the line as a message shows it (see Shown)
};

struct SavedCodes {
  std::vector<SavedCode> codes;          // in the order of the file
  std::vector<SkippedCodeLine> skipped;  // the first kMaxSkippedLinesKept
  size_t skippedCount = 0;               // all of them

  // The code saved under `name` (letter case of A to Z aside), or nothing.
  const SavedCode* Find(std::string_view name) const;
};

// The codes of a file's text. A line is "name: code", split at its first ':';
// blanks around either part do not count. Blank lines and lines whose first
// character other than a blank is '#' are comments. A line may end in LF, CR
// LF or CR; a byte that is not part of a UTF-8 character is read as its
// Windows-1252 character. Skipped, with
// the reason: a line without ':', an empty name or code, a name of more than
// kMaxSavedCodeNameLength characters, a code longer than the roller's code box
// holds, a control character, a name given before, a code past kMaxSavedCodes.
SavedCodes ReadSavedCodesText(std::string_view bytes);

// Why `name` cannot name a saved code, or nothing when it can: empty, too
// long, a ':' in it, a '#' first, a control character.
std::optional<std::string> SavedCodeNameProblem(std::string_view name);
// Why `code` cannot be saved, or nothing when it can: empty, longer than the
// code box holds, a control character.
std::optional<std::string> SavedCodeProblem(std::string_view code);

// `bytes` with `name` saving `code`: the line of a code saved under that name
// (letter case aside) is replaced, else "name: code" is added at the end, with
// the line end the file uses (LF when it has none). Every other byte stays.
// `name` and `code` must pass the checks above.
std::string WithSavedCode(std::string_view bytes, std::string_view name, std::string_view code);

// The saved codes file as read.
struct SavedCodesFile {
  SavedCodes codes;
  std::string bytes;  // the file's content
  // Why the file could not be read, naming it ("/d/dice-codes.txt is a
  // folder, not a file", "cannot read /d/dice-codes.txt: the file is larger
  // than 1 MiB"); nothing when it was read or is not there at all.
  std::optional<std::string> error;
};
SavedCodesFile ReadSavedCodesFile(const std::string& path);

// Saves `code` under `name` in the file `path` (made when it is not there):
// the file is read again, edited with WithSavedCode and written in one step.
// A file that cannot be read, or that holds kMaxSavedCodes codes already and
// not one of that name, is left alone. Nothing on success, else the reason,
// naming the file.
std::optional<std::string> SaveCodeToFile(const std::string& path, std::string_view name,
                                          std::string_view code);

}  // namespace korvath
