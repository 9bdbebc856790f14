// Small file services of the core.
#pragma once

#include <optional>
#include <string>

namespace korvath {

// True when `name` names an existing regular file (not a folder); a relative
// name is taken relative to the current working folder.
bool FileExists(const std::string& name);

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
