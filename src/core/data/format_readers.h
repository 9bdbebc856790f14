// One reader a game data format, each reading one file from a DataReader
// into the entries it holds. A reader throws DataFileError (reason 2, with
// the line and what was expected) where the file leaves its format. The
// loader (core/data/loader.h) opens the files and calls them; the fuzz targets and
// tests call them on bytes.
#pragma once

#include <string>

#include "core/data/data_reader.h"
#include "core/data/gamedata.h"

namespace korvath {

NumberedList<RaceRecord> ReadRaces(DataReader& reader);
NumberedList<RaceAbility> ReadAbilities(DataReader& reader);
NumberedList<RaceModification> ReadModifications(DataReader& reader);
NumberedList<std::string> ReadAlignments(DataReader& reader);
NumberedList<EducationLevel> ReadEducationLevels(DataReader& reader);
// Looks education level names up in `data.EducationLevels`.
// A race's looks file (looks_RACE.dat).
RaceLooks ReadRaceLooks(DataReader& reader);
NumberedList<ClassRecord> ReadClasses(DataReader& reader, const GameData& data);

}  // namespace korvath
