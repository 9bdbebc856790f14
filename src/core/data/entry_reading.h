// What the readers of the game data formats share: the markers and field
// names of the files, the two-section layout of races, abilities,
// modifications and classes files, the counting of items for the error text,
// and the memory the entries take.
#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>

#include "core/common/numbers.h"
#include "core/common/text.h"
#include "core/data/data_reader.h"
#include "core/data/gamedata.h"
#include "core/data/loader.h"

namespace korvath::data_formats {

inline constexpr std::string_view kEndOfData = "*EOD*";
inline constexpr std::string_view kDetails = "*DETAILS*";
inline constexpr std::string_view kEndOfList = "*EOL*";
inline constexpr size_t kChunkSize = size_t{64} * 1024;

// Field names for the "what was expected" part of an error.
inline constexpr std::string_view kSaves[kSaveCount] = {"Save vs KO", "Save vs Magic", "Save vs Death",
                                                        "Save vs Toxins", "Save vs Coma"};
inline constexpr std::string_view kPoolsAndStrikes[kPoolAndStrikeCount] = {
    "Psionic Energy Pool",   "Blood Pool",          "Dodge",           "Parry",
    "Simultaneous Attack",   "Hand to Hand Strike", "Firearms Strike", "Energy Weapons Strike",
    "Assault Weapons Strike"};
inline constexpr std::string_view kSkills[kSpecialSkillCount] = {"Run",   "Jump", "Flip",
                                                                 "Climb", "Swim", "Leap"};
inline constexpr std::string_view kProbabilities[kProbabilityCount] = {"Tackle", "Death Blow", "Trip",
                                                                       "Throw", "Hold"};
// Locations in the order the files give them (right before left).
inline constexpr std::string_view kFileLocations[kLocationCount] = {
    "Head",      "Neck",      "Right Arm", "Left Arm",   "Right Hand", "Left Hand",
    "Main Body", "Right Leg", "Left Leg",  "Right Foot", "Left Foot",  "twelfth location"};
// Where each body point bonus of an abilities file (total, then the locations
// in file order) goes in RaceAbility::bodyPointBonus, which keeps left before
// right.
inline constexpr int kBodyPointBonusSlot[13] = {0, 1, 2, 4, 3, 6, 5, 7, 9, 8, 11, 10, 12};

inline std::string Quote(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// The memory an entry takes beyond its place in a list, for the memory budget:
// the buffers of its texts that are too long to be kept inside the text.
inline size_t HeapBytes(const std::string& text) {
  return Footprint(text) - sizeof(std::string);
}
inline size_t HeapBytes(const PercentValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text ? HeapBytes(*text) : 0;
}
template <typename T, size_t N>
size_t HeapBytes(const std::array<T, N>& values) {
  size_t total = 0;
  for (const T& value : values)
    total += HeapBytes(value);
  return total;
}
template <typename... Fields>
size_t HeapBytesOf(const Fields&... fields) {
  return (HeapBytes(fields) + ...);
}

// The memory one entry of a list takes: its place in the list and its heap
// buffers.
template <typename Entry>
size_t ListEntryFootprint(size_t heapBytes) {
  return sizeof(Entry) + heapBytes;
}

// Reads the items of one entry, counting them for the error text
// "item 12 of race 'Ketari' (Head body point percentage)".
class ItemReader {
 public:
  ItemReader(DataReader& reader, std::string_view kind, const std::string& name)
      : reader_(reader), kind_(kind), name_(name) {}

  std::string Next(std::string_view field, std::string_view suffix = {}) {
    ++item_;
    line_ = reader_.LineNumber();
    return reader_.ReadItem([&] { return Describe(field, suffix); });
  }

  std::string Describe(std::string_view field, std::string_view suffix = {}) const {
    std::string text = "item " + std::to_string(item_) + " of " + std::string(kind_) + " " + Quote(name_);
    if (!field.empty()) text += " (" + std::string(field) + std::string(suffix) + ")";
    return text;
  }

  // The line the last item started on.
  int line() const { return line_; }
  int item() const { return item_; }

 private:
  DataReader& reader_;
  std::string_view kind_;
  const std::string& name_;
  int item_ = 0;
  int line_ = 0;
};

inline std::string NearMissNote(int line, std::string_view marker) {
  if (line == 0) return {};
  return " (line " + std::to_string(line) + " has spaces around " + Quote(marker) +
         "; the marker line must be exactly " + Quote(marker) + ")";
}

// The two-section layout: lines up to the marker, the name list up to "*EOD*",
// lines up to "*DETAILS*", then the entries up to "*EOD*". `readEntry` is called
// with the name of each listed entry and reads its fields. Returns the line on
// which reading ended.
template <typename ReadEntry>
int ReadSections(DataReader& reader, std::string_view marker, ReadEntry&& readEntry) {
  std::unordered_set<std::string> names;
  // The names are counted against the memory budget while they are kept.
  struct NameMemory {
    DataReader& reader;
    size_t bytes = 0;
    ~NameMemory() { reader.Release(bytes); }
  } nameMemory{reader};
  int nameCount = 0;
  bool nameListSkipped = false;
  int nearMiss = 0;  // a line that would be the marker without its spaces
  for (;;) {
    int at = reader.LineNumber();
    std::string line = reader.ReadLine([&] {
      return "a line " + Quote(marker) + " opening the name list" + NearMissNote(nearMiss, marker);
    });
    if (line == marker) break;
    if (nearMiss == 0 && TrimSpaces(line) == marker) nearMiss = at;
    if (line == kEndOfData) {
      nameListSkipped = true;
      break;
    }
  }
  if (!nameListSkipped) {
    for (;;) {
      int at = reader.LineNumber();
      std::string line = reader.ReadLine([] { return std::string("a line '*EOD*' closing the name list"); });
      std::string_view name = TrimSpaces(line);
      if (name == kEndOfData) break;
      if (name.empty() || name.front() == ';') continue;
      if (++nameCount > kMaxDataListCount)
        reader.FailAt(at, "at most " + std::to_string(kMaxDataListCount) + " names in the name list");
      auto [inserted, added] = names.emplace(name);
      if (added) {
        // A name in the set: the text, a link, its hash and its bucket.
        size_t bytes = Footprint(*inserted) + 3 * sizeof(void*);
        nameMemory.bytes += bytes;
        reader.Charge(bytes, [&] { return "the name " + Quote(name); });
      }
    }
  }
  nearMiss = 0;
  for (;;) {
    int at = reader.LineNumber();
    std::string line = reader.ReadLine(
        [&] { return "a line '*DETAILS*' opening the entries" + NearMissNote(nearMiss, kDetails); });
    if (line == kDetails) break;
    if (nearMiss == 0 && TrimSpaces(line) == kDetails) nearMiss = at;
    if (line == kEndOfData) return at;
  }
  int entryCount = 0;
  for (;;) {
    int at = reader.LineNumber();
    std::string line = reader.ReadLine([] { return std::string("a line '*EOD*' closing the entries"); });
    std::string name(TrimSpaces(line));
    if (name == kEndOfData) return at;
    if (name.empty() || name.front() == ';') continue;
    if (names.empty())
      reader.FailAt(at,
                    "only empty lines, comments and '*EOD*' after '*DETAILS*', since the name list under " +
                        Quote(marker) + " is empty, but found the entry line " + Quote(name));
    if (!names.contains(name)) continue;
    if (++entryCount > kMaxDataListCount)
      reader.FailAt(at, "at most " + std::to_string(kMaxDataListCount) + " entries");
    readEntry(std::move(name));
  }
}

inline PercentValue ToPercent(const std::string& item) {
  std::optional<double> number = StrictNumber(item);
  if (number && std::isfinite(*number)) return *number;
  return item;
}

}  // namespace korvath::data_formats
