// A race's modifications file.
#include <algorithm>
#include <map>
#include <string>

#include "core/data/entry_reading.h"
#include "core/data/format_readers.h"

namespace korvath {

using namespace data_formats;

// Each name that ReadSections passes in becomes one modification. Its value is the next line,
// taken whole as it stands. The entry is charged against the load's memory allowance before it is
// added, so a file over budget stops before this modification is in the list.
NumberedList<RaceModification> ReadModifications(DataReader& reader) {
  NumberedList<RaceModification> modifications;
  ReadSections(reader, "*MODIFICATIONS*", [&](std::string name) {
    RaceModification modification;
    modification.name = std::move(name);
    modification.value =
        reader.ReadLine([&] { return "the value line of modification " + Quote(modification.name); });
    reader.Charge(ListEntryFootprint<RaceModification>(HeapBytesOf(modification.name, modification.value)),
                  [&] { return "modification " + Quote(modification.name); });
    modifications.Add(std::move(modification));
  });
  return modifications;
}

}  // namespace korvath
