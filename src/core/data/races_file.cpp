// The races file (races.dat).
#include <algorithm>
#include <map>
#include <string>

#include "core/data/entry_reading.h"
#include "core/data/format_readers.h"

namespace korvath {

using namespace data_formats;

NumberedList<RaceRecord> ReadRaces(DataReader& reader) {
  NumberedList<RaceRecord> races;
  // ReadSections reads one entry per name and calls this lambda for each. The line number it
  // returns is kept so that an empty result can be reported there.
  int end = ReadSections(reader, "*RACES*", [&](std::string name) {
    RaceRecord race;
    race.name = std::move(name);
    ItemReader items(reader, "race", race.name);
    // The items of an entry are read in the fixed order of the format. Each Next call takes the
    // following item, so moving or dropping a call misreads every field after it.
    race.abilitiesFile = items.Next("abilities file name, or None");
    race.playerChoosesAbilities = items.Next("whether the player chooses abilities: True or False");
    race.abilityCountCode = items.Next("ability count code");
    race.modificationsFile = items.Next("modifications file name, or None");
    // The fifth item is read and thrown away, which keeps the items after it in their places.
    items.Next("unused item");
    race.modificationCountCode = items.Next("modification count code");
    race.bodyPointTotalCode = items.Next("body point total code");
    for (int i = 0; i < kLocationCount; ++i)
      race.bodyPointPercents[i] = ToPercent(items.Next(kFileLocations[i], " body point percentage"));
    race.otherLocationName = items.Next("twelfth location name");
    for (int i = 0; i < kStatCount; ++i)
      race.statCodes[i] = items.Next(kStatNames[i], " code");
    for (int i = 0; i < kSaveCount; ++i)
      race.saveCodes[i] = items.Next(kSaves[i], " code");
    for (int i = 0; i < kPoolAndStrikeCount; ++i)
      race.poolAndStrikeCodes[i] = items.Next(kPoolsAndStrikes[i], " code");
    for (int i = 0; i < kSpecialSkillCount; ++i)
      race.specialSkillCodes[i] = items.Next(kSkills[i], " skill code");
    for (int i = 0; i < kProbabilityCount; ++i)
      race.probabilityCodes[i] = items.Next(kProbabilities[i], " probability code");
    // Every field kept in the record is counted in the charge, so the memory budget reflects the
    // whole race, not just its name.
    reader.Charge(
        ListEntryFootprint<RaceRecord>(HeapBytesOf(
            race.name, race.bodyPointTotalCode, race.statCodes, race.saveCodes, race.poolAndStrikeCodes,
            race.specialSkillCodes, race.probabilityCodes, race.bodyPointPercents, race.otherLocationName,
            race.abilitiesFile, race.playerChoosesAbilities, race.abilityCountCode, race.modificationsFile,
            race.modificationCountCode)),
        [&] { return "race " + Quote(race.name); });
    races.Add(std::move(race));
  });
  // A file that yields no race at all is rejected, and the failure is reported at the line
  // ReadSections returned.
  if (races.Empty())
    reader.FailAt(end, "at least one race: an entry after '*DETAILS*' whose name is listed under '*RACES*'");
  return races;
}

}  // namespace korvath
