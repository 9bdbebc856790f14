// The player's own state beyond the data folder, in $XDG_STATE_HOME/korvath:
// the character files opened or saved last, newest first (the "Open Recent"
// list). The list is a plain text file, one path a line, that any number of
// running programs read and write; each change reads it anew first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

// The player's state folder: $XDG_STATE_HOME/korvath when that variable holds
// an absolute path, else $HOME/.local/state/korvath; empty when HOME is not an
// absolute path either.
std::filesystem::path PlayerStateFolder(std::string_view xdgStateHome, std::string_view home);
// The same for this program's environment.
std::filesystem::path PlayerStateFolder();
// Makes the state folder (readable by the player alone) when it is not there;
// nothing on success, else the reason.
std::optional<std::string> MakeStateFolder(const std::filesystem::path& folder);

// How many files the list keeps.
inline constexpr size_t kRecentFileCount = 8;

// The list that `text` holds: one absolute path a line, newest first. Blank
// lines, relative paths, repeats and lines past the eighth path are passed
// over. Every other byte is part of a path, as a file name may hold it.
std::vector<std::string> ReadRecentFiles(std::string_view text);
// The text of the list `files`: one path a line, each ended by a line feed.
std::string RecentFilesText(const std::vector<std::string>& files);
// `files` with `path` at the top (moved there when it is listed already),
// at most kRecentFileCount of them. A path that a line cannot hold (one with a
// line feed, a relative one) leaves the list as it is.
std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path);

// The list file `recent` in the state folder.
class RecentFiles {
 public:
  explicit RecentFiles(std::filesystem::path listFile) : listFile_(std::move(listFile)) {}

  // The list as the file holds it now: empty when there is none, or it cannot
  // be read (it is then left as it is, and replaced by the next Add).
  std::vector<std::string> Load() const;
  // Puts `path` at the top of the list and writes the list back (in one step:
  // another program reads the old list or the new one). Nothing on success,
  // else why the list could not be written.
  std::optional<std::string> Add(const std::string& path) const;

  // The list with the files that have gone (nothing has their name any more,
  // or a symbolic link that leads nowhere does) taken out of it and of the
  // list file; a file that cannot be looked at stays.
  struct Sorted {
    std::vector<std::string> present;
    std::vector<std::string> gone;
  };
  Sorted LoadPresent() const;

  const std::filesystem::path& ListFile() const { return listFile_; }

 private:
  std::optional<std::string> Write(const std::vector<std::string>& files) const;

  std::filesystem::path listFile_;
};

}  // namespace korvath
