#include "core/data/loader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "core/common/files.h"
#include "core/common/numbers.h"
#include "core/common/text.h"
#include "core/data/data_reader.h"
#include "core/data/entry_reading.h"
#include "core/data/format_readers.h"
namespace korvath {

namespace fs = std::filesystem;
using namespace data_formats;

namespace {

// Opens `name` in `folder` and reads it with `read`, counting what it builds
// against `budget`: a name that is no regular file is reason 1, "File not
// found", whether nothing has it or something else does (a FIFO, a device, a
// folder, a link that leads nowhere or to itself: the error says which); a
// file that cannot be opened or read as its format requires is reason 2.
// Nothing is opened but a regular file, so a FIFO never blocks the load.
// `role` says what the file is for, for the error text.
template <typename Read>
auto ReadDataFile(const fs::path& folder, const std::string& name, const std::string& role,
                  MemoryBudget& budget, Read&& read) {
  const fs::path path = folder / fs::path(name);
  RegularFileStream file;
  if (std::optional<std::string> failure = file.Open(path.string())) {
    const WhatIsThere there = LookAtName(path.string());
    switch (there.kind) {
      case NameKind::kNothing:
        throw DataFileError(DataErrorReason::kMissing, name, 0, role + " (looked for " + path.string() + ")");
      case NameKind::kLinkNowhere:
      case NameKind::kUnknown:
        // "... (looked for /x/a.dat, a symbolic link to b.dat, which leads nowhere)"
        throw DataFileError(
            DataErrorReason::kMissing, name, 0,
            role + " (looked for " + path.string() + ", " +
                (there.text.starts_with("is ") ? there.text.substr(3) : "which " + there.text) + ")");
      case NameKind::kFolder:
      case NameKind::kSpecial:
      case NameKind::kLinkLoop: {
        // Not found as a file, as before; but the message says what is there.
        const std::string found = there.text + (there.kind == NameKind::kLinkLoop ? "" : ", not a file");
        throw DataFileError(name, role + ", but " + path.string() + " " + found, found);
      }
      case NameKind::kFile:
        break;
    }
    throw DataFileError(DataErrorReason::kCorrupt, name, 0,
                        role + " that can be opened, but " + path.string() + " cannot: " + *failure);
  }
  // A small file needs no buffer larger than itself.
  const size_t chunk = static_cast<size_t>(std::min<uintmax_t>(file.Size() + 1, kChunkSize));
  DataReader reader(file.Stream(), name, chunk, &budget);
  return read(reader);
}

// Reads every race's abilities or modifications file into `list` of the race.
// A file is known by what it is, not by how races.dat spells its name
// ("x.dat", "./x.dat" and a link to it are one file): it is read once, and the
// races that name it share that one read-only list. An error names the file
// as the first race that names it writes it in races.dat.
template <typename Entry, typename Read>
void LoadRaceFiles(GameData& data, const fs::path& folder, std::string RaceRecord::*file,
                   NumberedList<Entry> RaceRecord::*list, const char* kind, MemoryBudget& budget, Read read) {
  std::map<std::string, NumberedList<Entry>> files;
  for (RaceRecord& race : data.Races) {
    const std::string& name = race.*file;
    if (name == "None") continue;
    fs::path path = folder / fs::path(name);
    std::error_code ec;
    fs::path identity = fs::canonical(path, ec);
    // A file that cannot be resolved is looked for by its name; reading it
    // then reports why it cannot be read.
    if (ec) identity = path.lexically_normal();
    auto found = files.find(identity.string());
    if (found == files.end()) {
      NumberedList<Entry> entries = ReadDataFile(
          folder, name,
          "the " + std::string(kind) + " file of race " + Quote(race.name) + ", named in races.dat", budget,
          read);
      entries.Share();
      found = files.emplace(identity.string(), std::move(entries)).first;
    }
    race.*list = found->second;
  }
}

void LoadRaces(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  data.Races = ReadDataFile(folder, "races.dat", "the race file", budget, ReadRaces);
}

void LoadRaceAbilities(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  LoadRaceFiles(data, folder, &RaceRecord::abilitiesFile, &RaceRecord::abilities, "abilities", budget,
                ReadAbilities);
}

void LoadRaceModifications(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  LoadRaceFiles(data, folder, &RaceRecord::modificationsFile, &RaceRecord::modifications, "modifications",
                budget, ReadModifications);
}

// Reads each race's looks file where the folder has one: a race without one
// draws no looks. Two races whose names give one file name share its tables.
void LoadRaceLooks(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  std::map<std::string, RaceLooks> files;
  for (RaceRecord& race : data.Races) {
    const std::string name = LooksFileName(race.name);
    auto found = files.find(name);
    if (found == files.end()) {
      if (LookAtName((folder / name).string()).kind == NameKind::kNothing) continue;
      RaceLooks looks =
          ReadDataFile(folder, name, "the looks file of race " + Quote(race.name), budget, ReadRaceLooks);
      found = files.emplace(name, std::move(looks)).first;
    }
    race.looksFile = name;
    race.looks = found->second;
  }
}

void LoadAlignments(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  data.Alignments = ReadDataFile(folder, "alignments.dat", "the alignment file", budget, ReadAlignments);
}

void LoadEducationLevels(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  data.EducationLevels =
      ReadDataFile(folder, "education.dat", "the education level file", budget, ReadEducationLevels);
}

void LoadClasses(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  data.Classes = ReadDataFile(folder, "classes.dat", "the class file", budget,
                              [&](DataReader& reader) { return ReadClasses(reader, data); });
}

}  // namespace

NumberedList<RaceRecord> ParseRaces(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadRaces(reader);
}

NumberedList<RaceModification> ParseModifications(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadModifications(reader);
}

RaceLooks ParseRaceLooks(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadRaceLooks(reader);
}

NumberedList<std::string> ParseAlignments(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadAlignments(reader);
}

NumberedList<EducationLevel> ParseEducationLevels(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadEducationLevels(reader);
}

// Each reader on its own has a budget of its own; the whole load shares one.
void LoadRaces(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadRaces(data, folder, budget);
}

void LoadRaceAbilities(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadRaceAbilities(data, folder, budget);
}

void LoadRaceModifications(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadRaceModifications(data, folder, budget);
}

void LoadAlignments(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadAlignments(data, folder, budget);
}

void LoadEducationLevels(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadEducationLevels(data, folder, budget);
}

void LoadClasses(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadClasses(data, folder, budget);
}

void LoadGameData(GameData& data, const fs::path& folder, const std::function<void(int step)>& progress) {
  GameData loaded;
  InitStatNames(loaded);
  MemoryBudget budget;
  auto step = [&](int number) {
    if (progress) progress(number);
  };
  LoadRaces(loaded, folder, budget);
  step(1);
  LoadRaceAbilities(loaded, folder, budget);
  step(2);
  LoadRaceModifications(loaded, folder, budget);
  LoadRaceLooks(loaded, folder, budget);
  step(3);
  LoadAlignments(loaded, folder, budget);
  step(4);
  LoadEducationLevels(loaded, folder, budget);
  step(5);
  LoadClasses(loaded, folder, budget);
  step(6);
  data = std::move(loaded);
}

}  // namespace korvath
