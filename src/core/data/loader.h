// The readers of the game data files. Each reader opens its files by the name
// as written ("races.dat", or a race's abilities or modifications file named in
// it) relative to the data folder it is given; start-up passes ".", the tests
// and the command line their own folders.
//
// A reader that finds its file missing throws DataFileError with reason 1; one
// that cannot read the file to its end as the format requires throws reason 2.
// Both carry the file name as written and where reading stopped.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/data/data_error.h"
#include "core/data/gamedata.h"

namespace korvath {

// races.dat: fills data.Races (their abilities and modifications stay empty).
void LoadRaces(GameData& data, const std::filesystem::path& folder);
// Every race's abilities file, race by race, unless it is "None".
void LoadRaceAbilities(GameData& data, const std::filesystem::path& folder);
// Every race's modifications file, race by race, unless it is "None".
void LoadRaceModifications(GameData& data, const std::filesystem::path& folder);
// alignments.dat: fills data.Alignments.
void LoadAlignments(GameData& data, const std::filesystem::path& folder);
// education.dat: fills data.EducationLevels.
void LoadEducationLevels(GameData& data, const std::filesystem::path& folder);
// classes.dat: fills data.Classes; needs data.EducationLevels.
void LoadClasses(GameData& data, const std::filesystem::path& folder);

// The whole start-up load: InitStatNames, then the six readers above in that
// order, calling progress(1) to progress(6) after each reader; the races'
// looks files (looks_RACE.dat, where the folder has one: see LooksFileName)
// are read with their modifications. `data` is filled
// only when everything loads; on a failure it is left as it was.
void LoadGameData(GameData& data, const std::filesystem::path& folder,
                  const std::function<void(int step)>& progress = {});

// The same formats read from bytes already in memory (the file's content, as
// single-byte text). `fileName` is the name used in a DataFileError. These never
// touch the file system. (The fuzz targets call the readers of
// core/data/format_readers.h themselves.)
NumberedList<RaceRecord> ParseRaces(std::string_view bytes, const std::string& fileName = "races.dat");
NumberedList<RaceModification> ParseModifications(std::string_view bytes, const std::string& fileName);
RaceLooks ParseRaceLooks(std::string_view bytes, const std::string& fileName);
NumberedList<std::string> ParseAlignments(std::string_view bytes,
                                          const std::string& fileName = "alignments.dat");
NumberedList<EducationLevel> ParseEducationLevels(std::string_view bytes,
                                                  const std::string& fileName = "education.dat");

// The longest line or item a data file may hold, in bytes; a longer one makes
// the file corrupt.
inline constexpr size_t kMaxDataLineLength = size_t{64} * 1024;
// The most names, entries or list items one file or list may hold.
inline constexpr int kMaxDataListCount = 32767;
// What the readers build from the data files may take this much memory plus
// twice the size of the files read; a file whose entries would take more (very
// many very short entries or items) is reported corrupt. The whole start-up
// load shares one such budget; a race file that several races name is held
// once, however many races name it.
inline constexpr size_t kDataMemoryAllowance = size_t{64} * 1024 * 1024;

}  // namespace korvath
