/*
 * Keeps the Open Recent list as a text file of absolute paths, newest first, and finds the state
 * folder that holds it. Free functions turn text into a list, turn a list into text, and put a
 * path at the top. RecentFiles ties them to the file: it reads the file anew before each change
 * and writes the whole list back through Write, which makes the folder first.
 */
#include "core/sheet/recent_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "core/common/files.h"

namespace korvath {

namespace {

// A list file larger than this is no list of eight paths.
constexpr size_t kMaxListBytes = size_t{1} << 20;

bool Listable(std::string_view path) {
  // A line can hold only an absolute path free of line feeds; an empty path fails too.
  return !path.empty() && path.front() == '/' && path.find('\n') == std::string_view::npos;
}

}  // namespace

std::filesystem::path PlayerStateFolder(std::string_view xdgStateHome, std::string_view home) {
  // A relative XDG_STATE_HOME is passed over for HOME: with XDG_STATE_HOME "tmp" and HOME
  // "/home/p", the folder is /home/p/.local/state/korvath.
  if (!xdgStateHome.empty() && xdgStateHome.front() == '/')
    return std::filesystem::path(xdgStateHome) / "korvath";
  if (!home.empty() && home.front() == '/')
    return std::filesystem::path(home) / ".local" / "state" / "korvath";
  return {};
}

std::filesystem::path PlayerStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");  // NOLINT(concurrency-mt-unsafe): read, never set
  const char* home = std::getenv("HOME");             // NOLINT(concurrency-mt-unsafe): read, never set
  return PlayerStateFolder(state != nullptr ? state : "", home != nullptr ? home : "");
}

std::optional<std::string> MakeStateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return "there is no state folder (HOME is not set)";
  std::error_code ec;
  // An existing folder returns here, so only a folder made just now reaches the chmod below, and
  // only the last folder of the path is narrowed.
  if (std::filesystem::is_directory(folder, ec)) return std::nullopt;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot make " + folder.string() + ": " + ec.message();
  // The player's own: readable by the player alone.
  ::chmod(folder.c_str(), S_IRWXU);
  return std::nullopt;
}

std::vector<std::string> ReadRecentFiles(std::string_view text) {
  std::vector<std::string> files;
  while (!text.empty() && files.size() < kRecentFileCount) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a line feed is still read, and the loop then ends on the empty rest.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Skipped lines do not count toward the eight, so "/a\n\nrel\n/a\n/b" gives /a and /b.
    if (!Listable(line) || std::find(files.begin(), files.end(), line) != files.end()) continue;
    files.emplace_back(line);
  }
  return files;
}

std::string RecentFilesText(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& file : files)
    text += file + '\n';
  return text;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path) {
  if (!Listable(path)) return files;
  // Removing the path first moves it instead of listing it twice: /b added to /a,/b gives /b,/a. A
  // ninth path drops the oldest.
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  files.insert(files.begin(), path);
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  return files;
}

std::vector<std::string> RecentFiles::Load() const {
  std::string bytes;
  if (ReadRegularFile(listFile_.string(), bytes, kMaxListBytes)) return {};
  return ReadRecentFiles(bytes);
}

std::optional<std::string> RecentFiles::Add(const std::string& path) const {
  const std::vector<std::string> before = Load();
  const std::vector<std::string> after = WithRecentFile(before, path);
  // When the path is already on top, the list is unchanged and nothing is written.
  if (after == before) return std::nullopt;
  return Write(after);
}

RecentFiles::Sorted RecentFiles::LoadPresent() const {
  Sorted sorted;
  for (std::string& file : Load()) {
    // Only a missing name or a link leading nowhere counts as gone; the file is rewritten only
    // when one was found.
    const NameKind kind = LookAtName(file).kind;
    (kind == NameKind::kNothing || kind == NameKind::kLinkNowhere ? sorted.gone : sorted.present)
        .push_back(std::move(file));
  }
  if (!sorted.gone.empty()) Write(sorted.present);
  return sorted;
}

std::optional<std::string> RecentFiles::Write(const std::vector<std::string>& files) const {
  if (std::optional<std::string> error = MakeStateFolder(listFile_.parent_path())) return error;
  // The state folder is the program's own: a link there is replaced, never
  // followed.
  return WriteFileAtomically(listFile_.string(), RecentFilesText(files), ExistingFile::kReplaceName);
}

}  // namespace korvath
