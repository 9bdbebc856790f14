// Small file services of the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace korvath {

// True when `name` names an existing regular file (not a folder); a relative
// name is taken relative to the current working folder.
bool FileExists(const std::string& name);

// The size limit of the program's own text files (help.txt, korvath.ini): a
// larger file is not one of them.
inline constexpr size_t kMaxTextFileBytes = size_t{16} * 1024 * 1024;

// Whether a reader goes through a symbolic link at the name it is given.
enum class Links {
  kFollow,  // the file the link leads to is read
  kRefuse,  // reading a link fails ("Too many levels of symbolic links")
};

// Reads the regular file `path` whole into `bytes`. Nothing blocks: a FIFO or
// a device is refused ("not a regular file") without waiting for a writer.
// A file of more than `maxBytes` bytes is refused too, and never more than
// that and one byte is read, so a huge or growing file cannot fill the memory.
// Returns nothing on success, else the reason in words ("No such file or
// directory", "the file is larger than 16 MiB").
std::optional<std::string> ReadRegularFile(const std::string& path, std::string& bytes, size_t maxBytes,
                                           Links links = Links::kFollow);

// Reads the regular file `path`, which must hold exactly `size` bytes, into
// `buffer` (room for `size` bytes), as ReadRegularFile reads but without a
// buffer of its own: for a large file of a known size. A file of another size
// is refused ("the file is not 1024 bytes").
std::optional<std::string> ReadRegularFileExactly(const std::string& path, char* buffer, size_t size,
                                                  Links links = Links::kFollow);

// A regular file open for reading as a stream, read without a buffer of its
// own size (the game data readers read their files so, a chunk at a time).
// Opened as ReadRegularFile opens: nothing blocks, and a FIFO, a device or a
// folder is refused before it is opened.
class RegularFileStream {
 public:
  RegularFileStream();
  ~RegularFileStream();
  RegularFileStream(const RegularFileStream&) = delete;
  RegularFileStream& operator=(const RegularFileStream&) = delete;

  // Opens `path`; nothing on success, else the reason in words.
  std::optional<std::string> Open(const std::string& path, Links links = Links::kFollow);
  // The file's content; a failed read sets its bad bit.
  std::istream& Stream();
  // The size of the file when it was opened, in bytes.
  uintmax_t Size() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// What has a name, for a message about a name that is not what was wanted. A
// symbolic link counts as what it leads to.
enum class NameKind {
  kNothing,      // nothing at all has the name
  kFile,         // a regular file
  kFolder,       // a folder
  kSpecial,      // a FIFO, a device or a socket
  kLinkNowhere,  // a symbolic link that leads to nothing
  kLinkLoop,     // a symbolic link to itself, or in a loop of links
  kUnknown,      // the name cannot be looked at (a folder on the way that cannot be searched)
};
struct WhatIsThere {
  NameKind kind = NameKind::kNothing;
  // What it is, in words that follow the name, for every kind but kNothing:
  // "is a file", "is a folder", "is a FIFO", "is a device", "is a socket", "is
  // a symbolic link to itself", "is in a loop of symbolic links (it leads to
  // b.dat)", "cannot be looked at: Permission denied"; a link says where it
  // leads: "is a symbolic link to /dev/zero, which is a device", "is a
  // symbolic link to gone.dat, which leads nowhere".
  std::string text;
};
// Looks at `path` without opening anything.
WhatIsThere LookAtName(const std::string& path);

// The whole content of the regular file `name`, or nothing when there is none,
// it cannot be read, or it holds more than `maxBytes` bytes (ReadRegularFile
// without the reason).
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
  // Replace only a regular file of that very name, with its permission bits;
  // a symbolic link (even one that leads nowhere) or any other kind of file is
  // refused and left as it is.
  kReplaceRegular,
  // Whatever has the name (a file, a symbolic link, a FIFO) is replaced by the
  // new file, as a name: a link is replaced itself, never followed, so nothing
  // outside the folder is written. For caches; only a folder is refused.
  kReplaceName,
};

// Writes `bytes` to the file `path` in one step: they go to a temporary file
// beside it (".korvath-XXXXXXXX.tmp", whatever the length of the name), are
// flushed to the disk and the file is renamed into place, then the folder is
// flushed where it can be. A failed write leaves the old file as it was and no
// half-written or temporary file. A new file gets the mode 0666 less the umask.
// The first write into a folder in a run also removes the temporary files of
// writes that were cut short there (by a crash or a kill) more than a minute
// ago: only regular files of this user named exactly as ours are.
// Returns nothing on success, else a text naming `path` and the reason, such
// as "cannot write /x/y.rtf: Permission denied".
std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes,
                                               ExistingFile existing = ExistingFile::kReplace);

// For a batch of writes (korvath-cli character --out): while one of these is
// alive, WriteFileAtomically in the same thread still flushes each file before
// renaming it into place (every file is whole or absent), but leaves the flush
// of its folder to Finish, which flushes each folder once. Until then a power
// failure may lose the newest names, never a file's content.
class DeferredFolderSync {
 public:
  DeferredFolderSync();
  // Finishes, when Finish was not called.
  ~DeferredFolderSync();
  DeferredFolderSync(const DeferredFolderSync&) = delete;
  DeferredFolderSync& operator=(const DeferredFolderSync&) = delete;

  // Flushes every folder written into since the start or the last Finish.
  // Returns nothing, or the first folder that could not be flushed and why.
  std::optional<std::string> Finish();
  // The folders waiting to be flushed.
  const std::set<std::string>& Pending() const { return folders_; }

 private:
  friend std::optional<std::string> WriteFileAtomically(const std::string&, const std::string&, ExistingFile);
  DeferredFolderSync* outer_;
  std::set<std::string> folders_;
};

}  // namespace korvath
