#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace korvath {

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(name), ec);
}

std::optional<std::string> ReadWholeFile(const std::string& name, size_t maxBytes) {
  if (!FileExists(name)) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    const auto got = static_cast<size_t>(in.gcount());
    if (got > maxBytes - bytes.size()) return std::nullopt;
    bytes.append(buffer, got);
  }
  if (in.bad()) return std::nullopt;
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
      followed = followed.substr(0, slash + 1) + target;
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

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes,
                                               ExistingFile existing) {
  if (path.empty()) return WriteFailure(path, ENOENT);
  std::string target = path;
  struct stat old {};
  bool haveOld = false;
  if (existing == ExistingFile::kReplace) {
    if (int error = FollowLinks(path, target)) return WriteFailure(path, error);
    if (::lstat(target.c_str(), &old) == 0) {
      if (S_ISDIR(old.st_mode)) return WriteFailure(path, EISDIR);
      if (!S_ISREG(old.st_mode)) return WriteFailure(path, "not a regular file");
      haveOld = true;
    }
  } else if (struct stat taken; ::lstat(path.c_str(), &taken) == 0) {
    return WriteFailure(path, EEXIST);
  }

  // The temporary file: never more open to others than the file it replaces.
  const std::string folder = FolderOf(target);
  const mode_t mode = haveOld ? (old.st_mode & 0777) : 0666;
  std::random_device random;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = folder + "/.korvath-XXXXXXXX.tmp";
    const uint32_t number = random();
    for (int i = 0; i < 8; ++i)
      temporary[temporary.size() - 5 - i] = "0123456789abcdef"[(number >> (4 * i)) & 15];
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) return WriteFailure(path, errno);
  }
  auto fail = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return WriteFailure(path, error);
  };

  if (!WriteAll(fd, bytes)) return fail(errno);
  if (haveOld) {
    // The old owner and permission bits, as far as this user may set them;
    // where it may not, the file stays as private as the umask made it.
    [[maybe_unused]] int ignored = 0;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      ignored = ::fchown(fd, old.st_uid, old.st_gid);
    ignored = ::fchmod(fd, old.st_mode & 07777);
  }
  if (::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  const int moved = existing == ExistingFile::kReplace ? ::rename(temporary.c_str(), target.c_str())
                                                       : MoveToFreeName(temporary, path);
  if (moved != 0) return fail(errno);

  // The new name lasts through a power failure once the folder is on the disk.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    (void)::fsync(folderFd);
    ::close(folderFd);
  }
  return std::nullopt;
}

}  // namespace korvath
