#include "core/common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <streambuf>
#include <string_view>
#include <system_error>

namespace korvath {

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(name), ec);
}

namespace {

// A regular file open for reading, closed when it goes. Opened without
// blocking, so that a FIFO never waits for a writer, and without following a
// link when `links` says so; anything but a regular file is refused.
struct RegularFile {
  int fd = -1;
  struct stat info {};

  ~RegularFile() {
    if (fd >= 0) ::close(fd);
  }
  std::optional<std::string> Open(const std::string& path, Links links) {
    if (path.empty()) return std::strerror(ENOENT);
    // Looked at before it is opened: opening a device may do something.
    if ((links == Links::kRefuse ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info)) != 0)
      return std::strerror(errno);
    if (S_ISLNK(info.st_mode)) return std::strerror(ELOOP);
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::kRefuse ? O_NOFOLLOW : 0));
    if (fd < 0) return std::strerror(errno);
    if (::fstat(fd, &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    return std::nullopt;
  }
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::string& bytes, size_t maxBytes,
                                           Links links) {
  bytes.clear();
  RegularFile file;
  if (std::optional<std::string> failure = file.Open(path, links)) return failure;
  const int fd = file.fd;
  const struct stat& info = file.info;
  auto tooLarge = [maxBytes] {
    return maxBytes >= (size_t{1} << 20)
               ? "the file is larger than " + std::to_string(maxBytes >> 20) + " MiB"
               : "the file is larger than " + std::to_string(maxBytes) + " bytes";
  };
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  // The file may grow while it is read: never more than the cap and one byte.
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > maxBytes) {
        bytes.clear();
        return tooLarge();
      }
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return std::strerror(errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return std::nullopt;
}

std::optional<std::string> ReadRegularFileExactly(const std::string& path, char* buffer, size_t size,
                                                  Links links) {
  RegularFile file;
  if (std::optional<std::string> failure = file.Open(path, links)) return failure;
  const int fd = file.fd;
  const struct stat& info = file.info;
  auto wrongSize = [size] { return "the file is not " + std::to_string(size) + " bytes"; };
  if (static_cast<uintmax_t>(info.st_size) != size) return wrongSize();
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) return wrongSize();  // cut short while it was read
    got += static_cast<size_t>(n);
  }
  return std::nullopt;
}

namespace {

// Reads a file descriptor through a buffer of its own.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
      if (n < 0 && errno == EINTR) continue;
      // The stream catches this and sets its bad bit: a failed read is no end.
      if (n < 0) throw std::system_error(errno, std::generic_category());
      if (n == 0) return traits_type::eof();
      setg(buffer_, buffer_, buffer_ + n);
      return traits_type::to_int_type(*gptr());
    }
  }

 private:
  int fd_;
  char buffer_[1 << 16];
};

}  // namespace

struct RegularFileStream::State {
  RegularFile file;
  std::optional<DescriptorBuffer> buffer;
  std::istream stream{nullptr};
};

RegularFileStream::RegularFileStream() : state_(std::make_unique<State>()) {
  state_->stream.setstate(std::ios::badbit);
}

RegularFileStream::~RegularFileStream() = default;

std::optional<std::string> RegularFileStream::Open(const std::string& path, Links links) {
  state_ = std::make_unique<State>();
  if (std::optional<std::string> failure = state_->file.Open(path, links)) {
    state_->stream.setstate(std::ios::badbit);
    return failure;
  }
  state_->buffer.emplace(state_->file.fd);
  state_->stream.rdbuf(&*state_->buffer);
  return std::nullopt;
}

std::istream& RegularFileStream::Stream() {
  return state_->stream;
}

uintmax_t RegularFileStream::Size() const {
  return state_->file.fd >= 0 ? static_cast<uintmax_t>(state_->file.info.st_size) : 0;
}

WhatIsThere LookAtName(const std::string& path) {
  struct stat info;
  if (path.empty() || ::lstat(path.c_str(), &info) != 0) {
    if (path.empty() || errno == ENOENT || errno == ENOTDIR) return {NameKind::kNothing, {}};
    return {NameKind::kUnknown, std::string("cannot be looked at: ") + std::strerror(errno)};
  }
  auto kindOf = [](const struct stat& found, const std::string& before) -> WhatIsThere {
    if (S_ISREG(found.st_mode)) return {NameKind::kFile, before + "a file"};
    if (S_ISDIR(found.st_mode)) return {NameKind::kFolder, before + "a folder"};
    if (S_ISFIFO(found.st_mode)) return {NameKind::kSpecial, before + "a FIFO"};
    if (S_ISCHR(found.st_mode) || S_ISBLK(found.st_mode)) return {NameKind::kSpecial, before + "a device"};
    if (S_ISSOCK(found.st_mode)) return {NameKind::kSpecial, before + "a socket"};
    return {NameKind::kSpecial, before + "neither a file nor a folder"};
  };
  if (!S_ISLNK(info.st_mode)) return kindOf(info, "is ");
  std::string target(PATH_MAX, '\0');
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  target.resize(length > 0 ? static_cast<size_t>(length) : 0);
  struct stat followed;
  if (::stat(path.c_str(), &followed) == 0)
    return kindOf(followed, "is a symbolic link to " + target + ", which is ");
  const int error = errno;
  if (error == ELOOP) {
    namespace fs = std::filesystem;
    const fs::path name(path);
    const fs::path leadsTo = fs::path(target).is_absolute() ? fs::path(target) : name.parent_path() / target;
    if (leadsTo.lexically_normal() == name.lexically_normal())
      return {NameKind::kLinkLoop, "is a symbolic link to itself"};
    return {NameKind::kLinkLoop, "is in a loop of symbolic links (it leads to " + target + ")"};
  }
  if (error == ENOENT || error == ENOTDIR)
    return {NameKind::kLinkNowhere, "is a symbolic link to " + target + ", which leads nowhere"};
  return {NameKind::kUnknown,
          "is a symbolic link to " + target + ", which cannot be looked at: " + std::strerror(error)};
}

std::optional<std::string> ReadWholeFile(const std::string& name, size_t maxBytes) {
  std::string bytes;
  if (ReadRegularFile(name, bytes, maxBytes)) return std::nullopt;
  return bytes;
}

namespace {

std::string WriteFailure(const std::string& path, const std::string& reason) {
  return "cannot write " + path + ": " + reason;
}

std::string WriteFailure(const std::string& path, int error) {
  return WriteFailure(path, std::strerror(error));
}

// The name at the end of a chain of symbolic links starting at `name` (the
// name itself when it is no link), or the errno of a chain that cannot be
// followed. A name that cannot be looked at ends the chain: creating the file
// there reports why.
int FollowLinks(const std::string& name, std::string& followed) {
  followed = name;
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (::lstat(followed.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (hops == 40) return ELOOP;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(followed.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    if (static_cast<size_t>(length) >= target.size()) return ENAMETOOLONG;
    target.resize(static_cast<size_t>(length));
    const size_t slash = followed.rfind('/');
    if (target.empty() || target.front() == '/' || slash == std::string::npos)
      followed = target;
    else
      followed.resize(slash + 1), followed += target;
  }
}

// The folder holding `name`, as a name to open.
std::string FolderOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Moves the file `from` to the free name `to`; fails with EEXIST when
// anything has that name.
int MoveToFreeName(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // A file system without renameat2: a new hard link refuses a taken name too.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

// The temporary files of this writer: ".korvath-" 8 hex digits ".tmp".
constexpr std::string_view kTemporaryPrefix = ".korvath-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryDigits = 8;

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
    return false;
  for (char c : name.substr(kTemporaryPrefix.size(), kTemporaryDigits))
    if (std::string_view("0123456789abcdef").find(c) == std::string_view::npos) return false;
  return true;
}

// Removes the temporary files that writes cut short left in `folder` more
// than a minute ago (a write still going on elsewhere is younger), once a
// run for each folder.
void RemoveOldTemporaries(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> cleaned;
  {
    std::lock_guard lock(mutex);
    if (!cleaned.insert(folder).second) return;
  }
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name)) continue;
    struct stat info;
    const std::string path = it->path().string();
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    std::error_code timeError;
    const auto written = std::filesystem::last_write_time(it->path(), timeError);
    if (!timeError && now - written > std::chrono::minutes(1)) ::unlink(path.c_str());
  }
}

// The batch that flushes the folders of this thread's writes, if any.
thread_local DeferredFolderSync* deferredSync = nullptr;

// Flushes a folder to the disk; the errno of a failure, else 0. A folder that
// cannot be opened for it (no read permission) is no failure: its files are.
int FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error == EINVAL ? 0 : error;  // a file system that cannot flush folders
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* next = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    next += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Where a write goes and what it replaces.
struct WriteTarget {
  std::string name;  // the file written: the name itself, or (kReplace) where its links lead
  struct stat old {};
  bool haveOld = false;  // `old` is the regular file replaced, whose owner and permissions carry over
};

// The target of a write to `path`, as `existing` says what a taken name gets;
// or why nothing may be written there.
std::optional<std::string> ResolveTarget(const std::string& path, ExistingFile existing,
                                         WriteTarget& target) {
  if (path.empty()) return WriteFailure(path, ENOENT);
  target.name = path;
  struct stat taken {};
  const bool nameTaken = ::lstat(path.c_str(), &taken) == 0;
  switch (existing) {
    case ExistingFile::kReplace:
      if (int error = FollowLinks(path, target.name)) return WriteFailure(path, error);
      if (::lstat(target.name.c_str(), &target.old) == 0) {
        if (S_ISDIR(target.old.st_mode)) return WriteFailure(path, EISDIR);
        if (!S_ISREG(target.old.st_mode)) return WriteFailure(path, "not a regular file");
        target.haveOld = true;
      }
      break;
    case ExistingFile::kKeep:
      if (nameTaken) return WriteFailure(path, EEXIST);
      break;
    case ExistingFile::kReplaceRegular:
      if (nameTaken) {
        if (S_ISLNK(taken.st_mode)) return WriteFailure(path, "a symbolic link is not written through");
        if (S_ISDIR(taken.st_mode)) return WriteFailure(path, EISDIR);
        if (!S_ISREG(taken.st_mode)) return WriteFailure(path, "not a regular file");
        target.old = taken;
        target.haveOld = true;
      }
      break;
    case ExistingFile::kReplaceName:
      if (nameTaken && S_ISDIR(taken.st_mode)) return WriteFailure(path, EISDIR);
      break;
  }
  return std::nullopt;
}

// Creates a temporary file of a new name in `folder` with the permission
// bits `mode`, its name in `temporary`: the open file, or -1 with errno set.
int OpenTemporary(const std::string& folder, mode_t mode, std::string& temporary) {
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    temporary = folder + "/" + std::string(kTemporaryPrefix) + std::string(kTemporaryDigits, 'X') +
                std::string(kTemporarySuffix);
    const uint32_t number = random();
    for (int i = 0; i < 8; ++i)
      temporary[temporary.size() - kTemporarySuffix.size() - 1 - i] =
          "0123456789abcdef"[(number >> (4 * i)) & 15];
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
}

// Writes `bytes` to the temporary file open as `fd`, gives it the owner and
// permissions of the file it replaces, flushes it to the disk and closes it:
// 0, or the errno of what failed (the file closed all the same).
int FillTemporary(int fd, const std::string& bytes, const WriteTarget& target) {
  auto fail = [fd] {
    const int error = errno;
    ::close(fd);
    return error;
  };
  if (!WriteAll(fd, bytes)) return fail();
  if (target.haveOld) {
    // The old owner and permission bits, as far as this user may set them;
    // where it may not, the file stays as private as the umask made it.
    [[maybe_unused]] int ignored = 0;
    if (target.old.st_uid != ::geteuid() || target.old.st_gid != ::getegid())
      ignored = ::fchown(fd, target.old.st_uid, target.old.st_gid);
    ignored = ::fchmod(fd, target.old.st_mode & 07777);
  }
  if (::fsync(fd) != 0) return fail();
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes,
                                               ExistingFile existing) {
  WriteTarget target;
  if (std::optional<std::string> refused = ResolveTarget(path, existing, target)) return refused;

  // The temporary file: never more open to others than the file it replaces.
  const std::string folder = FolderOf(target.name);
  std::string temporary;
  const int fd = OpenTemporary(folder, target.haveOld ? (target.old.st_mode & 0777) : 0666, temporary);
  if (fd < 0) return WriteFailure(path, errno);
  int error = FillTemporary(fd, bytes, target);
  // Only kReplace goes through links (`target`); the others rename onto the
  // name itself, which replaces a link rather than what it leads to.
  if (error == 0) {
    const int moved = existing == ExistingFile::kKeep ? MoveToFreeName(temporary, path)
                                                      : ::rename(temporary.c_str(), target.name.c_str());
    if (moved != 0) error = errno;
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    return WriteFailure(path, error);
  }

  // The new name lasts through a power failure once the folder is on the disk.
  if (deferredSync != nullptr) {
    deferredSync->folders_.insert(folder);
  } else {
    (void)FlushFolder(folder);
  }
  RemoveOldTemporaries(folder);
  return std::nullopt;
}

DeferredFolderSync::DeferredFolderSync() : outer_(deferredSync) {
  deferredSync = this;
}

DeferredFolderSync::~DeferredFolderSync() {
  (void)Finish();
  deferredSync = outer_;
}

std::optional<std::string> DeferredFolderSync::Finish() {
  std::optional<std::string> failure;
  for (const std::string& folder : folders_) {
    const int error = FlushFolder(folder);
    if (error != 0 && !failure) failure = "cannot flush the folder " + folder + ": " + std::strerror(error);
  }
  folders_.clear();
  return failure;
}

}  // namespace korvath
