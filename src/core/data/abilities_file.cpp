// A race's special abilities file.
#include <algorithm>
#include <map>
#include <string>

#include "core/data/entry_reading.h"
#include "core/data/format_readers.h"

namespace korvath {

using namespace data_formats;

// Each named section under "*ABILITIES*" gives one ability: a description line, then items in a
// fixed order. Reordering these reads changes which file item lands in which field.
NumberedList<RaceAbility> ReadAbilities(DataReader& reader) {
  NumberedList<RaceAbility> abilities;
  ReadSections(reader, "*ABILITIES*", [&](std::string name) {
    RaceAbility ability;
    ability.name = std::move(name);
    ability.description =
        reader.ReadLine([&] { return "the description line of ability " + Quote(ability.name); });
    ItemReader items(reader, "ability", ability.name);
    // Read only to keep the item order in step; its value is dropped.
    items.Next("unused item");
    // kBodyPointBonusSlot maps file order to field slot. Its first slot holds the total, and the
    // next ones each hold one location in kFileLocations order.
    ability.bodyPointBonus[kBodyPointBonusSlot[0]] = items.Next("body point total bonus");
    for (int i = 0; i < kLocationCount; ++i)
      ability.bodyPointBonus[kBodyPointBonusSlot[i + 1]] = items.Next(kFileLocations[i], " body point bonus");
    items.Next("unused item");
    for (int i = 0; i < kStatCount; ++i)
      ability.statBonus[i] = items.Next(kStatNames[i], " bonus");
    for (int i = 0; i < kSaveCount; ++i)
      ability.saveBonus[i] = items.Next(kSaves[i], " bonus");
    for (int i = 0; i < kPoolAndStrikeCount; ++i)
      ability.poolAndStrikeBonus[i] = items.Next(kPoolsAndStrikes[i], " bonus");
    for (int i = 0; i < kSpecialSkillCount; ++i)
      ability.specialSkillBonus[i] = items.Next(kSkills[i], " skill bonus");
    // Charged before Add, together with a lambda naming the ability for any error report.
    reader.Charge(ListEntryFootprint<RaceAbility>(HeapBytesOf(
                      ability.name, ability.description, ability.bodyPointBonus, ability.statBonus,
                      ability.saveBonus, ability.poolAndStrikeBonus, ability.specialSkillBonus)),
                  [&] { return "ability " + Quote(ability.name); });
    abilities.Add(std::move(ability));
  });
  return abilities;
}

}  // namespace korvath
