#include "core/data/data_folder.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <system_error>

#include "core/common/files.h"

#ifndef KORVATH_BIN_TO_GAMEDATA
// The installed game data relative to the installed programs.
#define KORVATH_BIN_TO_GAMEDATA "../share/korvath/gamedata"
#endif

namespace korvath {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRacesFile = "races.dat";
constexpr const char* kLineBreak = "\r\n";

bool HoldsRaces(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / kRacesFile, ec);
}

// Anything named races.dat, even a FIFO or a link that leads nowhere: the
// folder is taken, and the loader says what is wrong with the file.
bool NamesRaces(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(folder / kRacesFile, ec));
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Ends `choice` with a failure: the message's text, and the same in one line.
DataFolderChoice& Fail(DataFolderChoice& choice, const std::string& text, std::string line) {
  choice.failure = {"Missing Data File", text + kLineBreak + kLineBreak + "Program Aborted"};
  // One line, whatever the folder names hold.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  choice.failureLine = std::move(line);
  return choice;
}

// "File not found: races.dat" and the folders looked in, one a line.
DataFolderChoice& NotFound(DataFolderChoice& choice, const std::vector<std::string>& lookedIn) {
  std::string text = std::string("File not found: ") + kRacesFile + kLineBreak + kLineBreak + "Looked in:";
  std::string line = std::string(kRacesFile) + " not found; looked in ";
  for (size_t k = 0; k < lookedIn.size(); ++k) {
    text += kLineBreak + lookedIn[k];
    line += (k == 0 ? "" : "; ") + lookedIn[k];
  }
  return Fail(choice, text, line);
}

// Makes every copied file and folder the player's to change, whatever the
// installed files' permission bits were.
void MakeWritable(const fs::path& folder, std::error_code& ec) {
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  if (ec) return;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const bool isFolder = it->is_directory(ec);
    if (ec) return;
    fs::permissions(it->path(),
                    isFolder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, ec);
    if (ec) return;
  }
}

// The start of the names of partial copies of the folder `to`.
std::string PartialPrefix(const fs::path& to) {
  return "." + to.filename().string() + ".partial-";
}

// Removes partial copies of `to` that starts cut short (by a crash or a kill)
// left more than a minute ago; a copy still being made by another start is
// younger.
void RemoveOldPartialCopies(const fs::path& to) {
  const std::string prefix = PartialPrefix(to);
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(to.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || name.size() == prefix.size() ||
        name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
      continue;
    std::error_code statError;
    if (!it->is_directory(statError) || it->is_symlink(statError)) continue;
    const auto written = fs::last_write_time(it->path(), statError);
    if (statError || now - written <= std::chrono::minutes(1)) continue;
    fs::remove_all(it->path(), statError);
  }
}

// Copies `from` to the new folder `to` by way of a partial folder beside
// `to`. Returns an error description, or nothing when `to` holds the copy
// (also when another start of the program made it first).
std::optional<std::string> CopyIntoPlace(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (ec) return "cannot make " + to.parent_path().string() + ": " + ec.message();

  RemoveOldPartialCopies(to);
  std::random_device random;
  const fs::path partial = to.parent_path() / (PartialPrefix(to) + std::to_string(random() % 1000000000));
  auto fail = [&](const std::string& what) -> std::optional<std::string> {
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    return what + ": " + ec.message();
  };
  if (!fs::create_directory(partial, ec)) return fail("cannot make " + partial.string());
  fs::copy(from, partial, fs::copy_options::recursive, ec);
  if (ec) return fail("cannot copy " + from.string());
  MakeWritable(partial, ec);
  if (ec) return fail("cannot copy " + from.string());
  fs::rename(partial, to, ec);
  if (ec) {
    // Another start of the program may have finished its copy first.
    if (HoldsRaces(to)) {
      std::error_code ignored;
      fs::remove_all(partial, ignored);
      return std::nullopt;
    }
    return fail("cannot rename " + partial.string() + " to " + to.string());
  }
  return std::nullopt;
}

// Why the environment names no folder of the player's.
std::string WhyNoPlayerFolder(const DataFolderSearch& search) {
  auto state = [](const char* name, const std::string& value) {
    return std::string(name) +
           (value.empty() ? " is not set" : " is not an absolute path (\"" + value + "\")");
  };
  if (search.xdgDataHome.empty() && search.home.empty()) return "neither XDG_DATA_HOME nor HOME is set";
  return state("XDG_DATA_HOME", search.xdgDataHome) + " and " + state("HOME", search.home);
}

}  // namespace

fs::path PlayerDataFolder(const DataFolderSearch& search) {
  // A relative XDG_DATA_HOME is not valid and is ignored, as the base
  // directory rules ask.
  if (!search.xdgDataHome.empty() && fs::path(search.xdgDataHome).is_absolute())
    return fs::path(search.xdgDataHome) / "korvath";
  if (!search.home.empty() && fs::path(search.home).is_absolute())
    return fs::path(search.home) / ".local" / "share" / "korvath";
  return {};
}

std::vector<fs::path> InstalledGameDataFolders(const fs::path& programPath) {
  if (programPath.empty()) return {};
  const fs::path bin = programPath.parent_path();
  return {(bin / KORVATH_BIN_TO_GAMEDATA).lexically_normal(), (bin / "gamedata").lexically_normal()};
}

DataFolderChoice ChooseDataFolder(const DataFolderSearch& search) {
  DataFolderChoice choice;
  if (search.named) {
    const fs::path& named = *search.named;
    if (!IsFolder(named))
      Fail(choice, "Not a folder: " + named.string(), named.string() + " is not a folder");
    else if (!NamesRaces(named))
      NotFound(choice, {named.string() + " (named on the command line)"});
    else
      choice.folder = named;
    return choice;
  }

  if (NamesRaces(search.workingFolder)) {
    choice.folder = search.workingFolder;
    return choice;
  }
  std::vector<std::string> lookedIn = {search.workingFolder.string() + " (the working folder)"};

  const fs::path player = PlayerDataFolder(search);
  if (player.empty()) {
    lookedIn.push_back("no folder of the player's: " + WhyNoPlayerFolder(search));
    return NotFound(choice, lookedIn);
  }
  const WhatIsThere there = LookAtName(player.string());
  if (there.kind == NameKind::kLinkNowhere) {
    return Fail(
        choice,
        "Not a folder: " + player.string() + " (the player's folder is a symbolic link that leads nowhere)",
        "the player's folder " + player.string() + " is a symbolic link that leads nowhere");
  }
  if (there.kind == NameKind::kFile) {
    return Fail(choice, "Not a folder: " + player.string() + " (the player's folder)",
                "the player's folder " + player.string() + " is not a folder");
  }
  if (there.kind != NameKind::kNothing && there.kind != NameKind::kFolder) {
    // A link to itself, a loop of links, a FIFO: said as it is.
    return Fail(choice, "Not a folder: " + player.string() + " (the player's folder " + there.text + ")",
                "the player's folder " + player.string() + " " + there.text +
                    (there.kind == NameKind::kSpecial ? ", not a folder" : ""));
  }
  if (there.kind != NameKind::kNothing) {
    // The player's from its first start on: used as it is, never written over.
    if (NamesRaces(player)) {
      choice.folder = player;
      return choice;
    }
    lookedIn.push_back(player.string() + " (the player's folder)");
    return NotFound(choice, lookedIn);
  }

  lookedIn.push_back(player.string() + " (the player's folder, made from the installed game data)");
  for (const fs::path& installed : InstalledGameDataFolders(search.programPath)) {
    if (!HoldsRaces(installed)) {
      lookedIn.push_back(installed.string() + " (installed game data)");
      continue;
    }
    if (std::optional<std::string> error = CopyIntoPlace(installed, player)) {
      const std::string what =
          "the player's folder " + player.string() + " from the installed game data: " + *error;
      return Fail(choice, "Cannot make " + what, "cannot make " + what);
    }
    choice.folder = player;
    choice.created = true;
    return choice;
  }
  return NotFound(choice, lookedIn);
}

DataFolderSearch CurrentDataFolderSearch(std::optional<fs::path> named) {
  DataFolderSearch search;
  std::error_code ec;
  search.workingFolder = fs::current_path(ec);
  if (ec) search.workingFolder = ".";
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
  };
  search.xdgDataHome = variable("XDG_DATA_HOME");
  search.home = variable("HOME");
  search.programPath = fs::read_symlink("/proc/self/exe", ec);
  if (ec) search.programPath.clear();
  search.named = std::move(named);
  return search;
}

}  // namespace korvath
