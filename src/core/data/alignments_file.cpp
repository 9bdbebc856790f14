// The alignments file (alignments.dat).
#include <algorithm>
#include <map>
#include <string>

#include "core/data/entry_reading.h"
#include "core/data/format_readers.h"

namespace korvath {

using namespace data_formats;

NumberedList<std::string> ReadAlignments(DataReader& reader) {
  NumberedList<std::string> alignments;
  while (!reader.AtEnd()) {
    // Taken before ReadLine so that errors name the alignment's own line.
    int at = reader.LineNumber();
    std::string line = reader.ReadLine([] { return std::string("an alignment line"); });
    if (alignments.Count() >= kMaxDataListCount)
      reader.FailAt(at, "at most " + std::to_string(kMaxDataListCount) + " alignments");
    // A blank line still gives an alignment, the empty text.
    std::string alignment(TrimSpaces(line));
    reader.Charge(ListEntryFootprint<std::string>(HeapBytes(alignment)),
                  [&] { return "the alignment on line " + std::to_string(at); });
    alignments.Add(std::move(alignment));
  }
  if (alignments.Empty()) reader.FailAt(0, "at least one alignment line, but the file is empty");
  return alignments;
}

}  // namespace korvath
