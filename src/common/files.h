// Small file services of the core.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace korvath {

// True when `name` names an existing regular file (not a folder); a relative
// name is taken relative to the current working folder.
bool FileExists(const std::string& name);

// The size limit of the program's own text files (help.txt, korvath.ini): a
// larger file is not one of them.
inline constexpr size_t kMaxTextFileBytes = 16 * 1024 * 1024;

// The whole content of the regular file `name`, or nothing when there is none,
// it cannot be read, or it holds more than `maxBytes` bytes (then no more than
// that is read, so a huge or endless file cannot fill the memory).
std::optional<std::string> ReadWholeFile(const std::string& name, size_t maxBytes = kMaxTextFileBytes);

// What WriteFileAtomically does with a name that is already taken.
enum class ExistingFile {
  // Replace the file. A symbolic link is followed and the file it names is
  // replaced, with its permission bits (and, where allowed, its owner); a
  // name that is not a regular file (a folder, a FIFO, a device) is refused.
  kReplace,
  // Create the file only where nothing at all has that name, not even a
  // symbolic link that leads nowhere: nothing is replaced or opened.
  kKeep,
};

// Writes `bytes` to the file `path` in one step: they go to a temporary file
// beside it (".korvath-XXXXXXXX.tmp", whatever the length of the name), are
// flushed to the disk and the file is renamed into place, then the folder is
// flushed where it can be. A failed write leaves the old file as it was and no
// half-written or temporary file. A new file gets the mode 0666 less the umask.
// Returns nothing on success, else a text naming `path` and the reason, such
// as "cannot write /x/y.rtf: Permission denied".
std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes,
                                               ExistingFile existing = ExistingFile::kReplace);

}  // namespace korvath
