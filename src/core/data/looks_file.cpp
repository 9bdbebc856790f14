// A race's looks file (looks_RACE.dat): lists of names, aliases, sexes, hair
// and eye colours, and dice codes for age, height and weight.
//
//   ; a comment line; blank lines are skipped too
//   *NAMES*
//   Arlo Venn
//   *EOD*
//   *DICE*
//   Height, 3d10+150, cm
//   *EOD*
//
// Every section is optional and appears at most once; a list section holds
// one entry a line and at least one. A *DICE* line names Age, Height or
// Weight, a dice code the rules read wholly and, optionally, a unit.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/text.h"
#include "core/data/entry_reading.h"
#include "core/data/format_readers.h"
#include "core/data/loader.h"
#include "core/dice/notation.h"

namespace korvath {

using namespace data_formats;

namespace {

constexpr std::string_view kSectionList = "*NAMES*, *ALIASES*, *SEXES*, *HAIR*, *EYES* or *DICE*";

// The list sections, in the order of the file format's description.
constexpr std::array<std::pair<std::string_view, NumberedList<std::string> RaceLooks::*>, 5> kListSections = {
    {
        {"*NAMES*", &RaceLooks::names},
        {"*ALIASES*", &RaceLooks::aliases},
        {"*SEXES*", &RaceLooks::sexes},
        {"*HAIR*", &RaceLooks::hairColors},
        {"*EYES*", &RaceLooks::eyeColors},
    }};

bool Skipped(std::string_view line) {
  const std::string_view trimmed = TrimSpaces(line);
  return trimmed.empty() || trimmed.front() == ';';
}

// The comma-separated items of a line, each without the blanks around it.
std::vector<std::string> Items(std::string_view line) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    items.emplace_back(
        TrimSpaces(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

void ReadDiceLine(DataReader& reader, int at, std::string_view line, RaceLooks& looks,
                  std::array<bool, 3>& seen) {
  const std::vector<std::string> items = Items(line);
  static constexpr std::array<std::string_view, 3> kNames = {"Age", "Height", "Weight"};
  size_t which = 0;
  while (which < kNames.size() && items[0] != kNames[which])
    ++which;
  if (which == kNames.size())
    reader.FailAt(at,
                  "Age, Height or Weight, then a dice code and a unit, but the line reads " + Quote(line));
  if (seen[which])
    reader.FailAt(at, "one " + std::string(kNames[which]) + " line in *DICE*, but this is another");
  seen[which] = true;
  if (items.size() < 2 || items[1].empty())
    reader.FailAt(at, "a dice code after " + std::string(kNames[which]) + ", but there is none");
  if (items.size() > 3)
    reader.FailAt(at, std::string(kNames[which]) + ", a dice code and a unit, but the line has more items");
  if (const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(items[1]))
    reader.FailAt(at, "a dice code the rules read wholly, but " + Quote(items[1]) + " " +
                          UnreadDiceCodeText(items[1], *unread));
  std::string& code = which == 0 ? looks.ageCode : which == 1 ? looks.heightCode : looks.weightCode;
  std::string& unit = which == 0 ? looks.ageUnit : which == 1 ? looks.heightUnit : looks.weightUnit;
  code = items[1];
  unit = items.size() == 3 ? items[2] : "";
  reader.Charge(HeapBytes(code) + HeapBytes(unit), [&] { return "the line " + std::to_string(at); });
}

// Reads the lines of one section after its header, up to its *EOD*.
void ReadSection(DataReader& reader, std::string_view header, int headerLine, RaceLooks& looks,
                 NumberedList<std::string>* list) {
  std::array<bool, 3> seen{};
  while (true) {
    const int at = reader.LineNumber();
    if (reader.AtEnd())
      reader.FailAt(at, std::string(kEndOfData) + " to end " + std::string(header) + " of line " +
                            std::to_string(headerLine) + ", but the file ends");
    const std::string line = reader.ReadLine([] { return std::string("a line"); });
    if (Skipped(line)) continue;
    const std::string_view trimmed = TrimSpaces(line);
    if (trimmed == kEndOfData) break;
    if (trimmed.starts_with('*') && trimmed.ends_with('*') && trimmed.size() > 1)
      reader.FailAt(at, std::string(kEndOfData) + " to end " + std::string(header) + " of line " +
                            std::to_string(headerLine) + " before " + std::string(trimmed));
    if (list == nullptr) {
      ReadDiceLine(reader, at, trimmed, looks, seen);
      continue;
    }
    if (list->Count() >= kMaxDataListCount)
      reader.FailAt(at,
                    "at most " + std::to_string(kMaxDataListCount) + " entries in " + std::string(header));
    std::string entry(trimmed);
    reader.Charge(ListEntryFootprint<std::string>(HeapBytes(entry)),
                  [&] { return "the entry on line " + std::to_string(at); });
    list->Add(std::move(entry));
  }
  if (list != nullptr && list->Empty())
    reader.FailAt(headerLine, "at least one entry in " + std::string(header) + ", but it is empty");
}

}  // namespace

RaceLooks ReadRaceLooks(DataReader& reader) {
  RaceLooks looks;
  std::vector<std::string_view> read;
  while (!reader.AtEnd()) {
    const int at = reader.LineNumber();
    const std::string line = reader.ReadLine([] { return std::string("a section header"); });
    if (Skipped(line)) continue;
    const std::string_view header = TrimSpaces(line);
    NumberedList<std::string>* list = nullptr;
    std::string_view known;
    for (const auto& [name, member] : kListSections)
      if (header == name) {
        list = &(looks.*member);
        known = name;
      }
    if (known.empty() && header == "*DICE*") known = "*DICE*";
    if (known.empty())
      reader.FailAt(
          at, "a section header, " + std::string(kSectionList) + ", but the line reads " + Quote(header));
    for (std::string_view before : read)
      if (before == known) reader.FailAt(at, std::string(known) + " once, but this is its second");
    read.push_back(known);
    ReadSection(reader, known, at, looks, list);
  }
  return looks;
}

}  // namespace korvath
