// The education levels file (education.dat).
#include <algorithm>
#include <map>
#include <string>

#include "core/data/entry_reading.h"
#include "core/data/format_readers.h"

namespace korvath {

using namespace data_formats;

NumberedList<EducationLevel> ReadEducationLevels(DataReader& reader) {
  NumberedList<EducationLevel> levels;
  // ReadSections calls this once for each entry line after '*DETAILS*' whose name is in the name
  // list; each entry takes four items.
  int end = ReadSections(reader, "*EDUCATIONLEVELS*", [&](std::string name) {
    EducationLevel level;
    level.name = std::move(name);
    ItemReader items(reader, "education level", level.name);
    auto number = [&](std::string_view field) {
      std::string text = items.Next(field);
      std::optional<int16_t> value = RoundToInt16(LeadingNumber(text));
      // A value that does not convert fails the load at the line where the item began, naming the
      // item and its field.
      if (!value)
        reader.FailAt(items.line(), items.Describe(field) +
                                        ": a whole number from -32768 to 32767, but found " + Quote(text));
      return *value;
    };
    level.rollLow = number("lowest percentile roll");
    level.rollHigh = number("highest percentile roll");
    // These two items are read only to move past them; their values are dropped.
    items.Next("unused number");
    items.Next("unused text");
    // Charged before Add, so an entry past the budget throws and is never kept.
    reader.Charge(ListEntryFootprint<EducationLevel>(HeapBytes(level.name)),
                  [&] { return "education level " + Quote(level.name); });
    levels.Add(std::move(level));
  });
  if (levels.Empty())
    reader.FailAt(end,
                  "at least one education level: an entry after '*DETAILS*' whose name is listed under "
                  "'*EDUCATIONLEVELS*'");
  return levels;
}

}  // namespace korvath
