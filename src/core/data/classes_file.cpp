// The classes file (classes.dat).
#include <algorithm>
#include <map>
#include <string>

#include "core/data/entry_reading.h"
#include "core/data/format_readers.h"

namespace korvath {

using namespace data_formats;

// `data` must already hold the education levels, because each class looks its minimum level up
// there.
NumberedList<ClassRecord> ReadClasses(DataReader& reader, const GameData& data) {
  NumberedList<ClassRecord> classes;
  int end = ReadSections(reader, "*CLASSES*", [&](std::string name) {
    ClassRecord record;
    record.name = std::move(name);
    ItemReader items(reader, "class", record.name);
    record.wealth = items.Next("wealth");
    record.bodyPointBonusCode = items.Next("body point bonus code");
    for (int i = 0; i < kStatCount; ++i)
      record.statBonusCodes[i] = items.Next(kStatNames[i], " bonus code");
    for (int i = 0; i < kSaveCount; ++i)
      record.saveBonuses[i] = items.Next(kSaves[i], " bonus");
    for (int i = 0; i < kPoolAndStrikeCount; ++i)
      record.poolAndStrikeBonuses[i] = items.Next(kPoolsAndStrikes[i], " bonus");
    for (int i = 0; i < kStatCount; ++i)
      record.minimumStats[i] = items.Next("minimum ", kStatNames[i]);
    std::string education(TrimSpaces(items.Next("minimum education level name")));
    // Fails at the item's line when education.dat supplied no levels.
    if (data.EducationLevels.Empty())
      reader.FailAt(items.line(), "education levels to look up " + Quote(education) + " (" +
                                      items.Describe("minimum education level name") +
                                      "), but none were loaded from education.dat");
    // Stored as the decimal text of the lookup result.
    record.minimumEducationLevel = DecimalText(FindEducationLevel(education, data));
    static constexpr std::string_view kListNames[4] = {"allowed races", "unused list", "unused list",
                                                       "unused list"};
    // Every class has four lists, each closed by '*EOL*'. Only list 0 is kept; the others are
    // read, bounded and dropped.
    for (int list = 0; list < 4; ++list) {
      int count = 0;
      for (;;) {
        // Taken before the read, so an overflow error names the offending item's line.
        int at = reader.LineNumber();
        std::string item = reader.ReadItem([&] {
          return "item " + std::to_string(count + 1) + " of list " + std::to_string(list + 1) + " (" +
                 std::string(kListNames[list]) + ") of class " + Quote(record.name) +
                 ", or '*EOL*' closing the list";
        });
        if (item == kEndOfList) break;
        // The count is raised before the check, so item kMaxDataListCount + 1 is the first to
        // fail.
        if (++count > kMaxDataListCount)
          reader.FailAt(at, "'*EOL*' closing list " + std::to_string(list + 1) + " of class " +
                                Quote(record.name) + " within " + std::to_string(kMaxDataListCount) +
                                " items");
        if (list == 0) {
          reader.Charge(ListEntryFootprint<std::string>(HeapBytes(item)), [&] {
            // The count has already been raised, so this item number starts from 1.
            return "item " + std::to_string(count) + " of the allowed races of class " + Quote(record.name);
          });
          record.allowedRaces.Add(std::move(item));
        }
      }
    }
    // allowedRaces is left out here because each race was charged when it was added.
    reader.Charge(
        ListEntryFootprint<ClassRecord>(HeapBytesOf(
            record.name, record.wealth, record.bodyPointBonusCode, record.statBonusCodes, record.saveBonuses,
            record.poolAndStrikeBonuses, record.minimumStats, record.minimumEducationLevel)),
        [&] { return "class " + Quote(record.name); });
    classes.Add(std::move(record));
  });
  if (classes.Empty())
    reader.FailAt(end,
                  "at least one class: an entry after '*DETAILS*' whose name is listed under '*CLASSES*'");
  return classes;
}

}  // namespace korvath
