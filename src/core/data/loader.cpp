#include "data/loader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <unordered_set>

#include "common/files.h"
#include "common/numbers.h"
#include "common/text.h"
#include "data/data_reader.h"

namespace korvath {

using data_internal::DataReader;
using data_internal::Footprint;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEndOfData = "*EOD*";
constexpr std::string_view kDetails = "*DETAILS*";
constexpr std::string_view kEndOfList = "*EOL*";
constexpr size_t kChunkSize = 64 * 1024;

// Field names for the "what was expected" part of an error.
constexpr std::string_view kSaves[kSaveCount] = {"Save vs KO", "Save vs Magic", "Save vs Death",
                                                 "Save vs Toxins", "Save vs Coma"};
constexpr std::string_view kPoolsAndStrikes[kPoolAndStrikeCount] = {
    "Psionic Energy Pool",   "Blood Pool",          "Dodge",           "Parry",
    "Simultaneous Attack",   "Hand to Hand Strike", "Firearms Strike", "Energy Weapons Strike",
    "Assault Weapons Strike"};
constexpr std::string_view kSkills[kSpecialSkillCount] = {"Run", "Jump", "Flip", "Climb", "Swim", "Leap"};
constexpr std::string_view kProbabilities[kProbabilityCount] = {"Tackle", "Death Blow", "Trip", "Throw",
                                                                "Hold"};
// Locations in the order the files give them (right before left).
constexpr std::string_view kFileLocations[kLocationCount] = {
    "Head",      "Neck",      "Right Arm", "Left Arm",   "Right Hand", "Left Hand",
    "Main Body", "Right Leg", "Left Leg",  "Right Foot", "Left Foot",  "twelfth location"};
// Where each body point bonus of an abilities file (total, then the locations
// in file order) goes in RaceAbility::bodyPointBonus, which keeps left before
// right.
constexpr int kBodyPointBonusSlot[13] = {0, 1, 2, 4, 3, 6, 5, 7, 9, 8, 11, 10, 12};

std::string Quote(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// The memory an entry takes beyond its place in a list, for the memory budget:
// the buffers of its texts that are too long to be kept inside the text.
size_t HeapBytes(const std::string& text) {
  return Footprint(text) - sizeof(std::string);
}
size_t HeapBytes(const PercentValue& value) {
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

std::string NearMissNote(int line, std::string_view marker) {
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

PercentValue ToPercent(const std::string& item) {
  std::optional<double> number = StrictNumber(item);
  if (number && std::isfinite(*number)) return *number;
  return item;
}

}  // namespace

namespace data_internal {

NumberedList<RaceRecord> ReadRaces(DataReader& reader) {
  NumberedList<RaceRecord> races;
  int end = ReadSections(reader, "*RACES*", [&](std::string name) {
    RaceRecord race;
    race.name = std::move(name);
    ItemReader items(reader, "race", race.name);
    race.abilitiesFile = items.Next("abilities file name, or None");
    race.playerChoosesAbilities = items.Next("whether the player chooses abilities: True or False");
    race.abilityCountCode = items.Next("ability count code");
    race.modificationsFile = items.Next("modifications file name, or None");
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
    reader.Charge(
        ListEntryFootprint<RaceRecord>(HeapBytesOf(
            race.name, race.bodyPointTotalCode, race.statCodes, race.saveCodes, race.poolAndStrikeCodes,
            race.specialSkillCodes, race.probabilityCodes, race.bodyPointPercents, race.otherLocationName,
            race.abilitiesFile, race.playerChoosesAbilities, race.abilityCountCode, race.modificationsFile,
            race.modificationCountCode)),
        [&] { return "race " + Quote(race.name); });
    races.Add(std::move(race));
  });
  if (races.Empty())
    reader.FailAt(end, "at least one race: an entry after '*DETAILS*' whose name is listed under '*RACES*'");
  return races;
}

NumberedList<RaceAbility> ReadAbilities(DataReader& reader) {
  NumberedList<RaceAbility> abilities;
  ReadSections(reader, "*ABILITIES*", [&](std::string name) {
    RaceAbility ability;
    ability.name = std::move(name);
    ability.description =
        reader.ReadLine([&] { return "the description line of ability " + Quote(ability.name); });
    ItemReader items(reader, "ability", ability.name);
    items.Next("unused item");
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
    reader.Charge(ListEntryFootprint<RaceAbility>(HeapBytesOf(
                      ability.name, ability.description, ability.bodyPointBonus, ability.statBonus,
                      ability.saveBonus, ability.poolAndStrikeBonus, ability.specialSkillBonus)),
                  [&] { return "ability " + Quote(ability.name); });
    abilities.Add(std::move(ability));
  });
  return abilities;
}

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

NumberedList<std::string> ReadAlignments(DataReader& reader) {
  NumberedList<std::string> alignments;
  while (!reader.AtEnd()) {
    int at = reader.LineNumber();
    std::string line = reader.ReadLine([] { return std::string("an alignment line"); });
    if (alignments.Count() >= kMaxDataListCount)
      reader.FailAt(at, "at most " + std::to_string(kMaxDataListCount) + " alignments");
    std::string alignment(TrimSpaces(line));
    reader.Charge(ListEntryFootprint<std::string>(HeapBytes(alignment)),
                  [&] { return "the alignment on line " + std::to_string(at); });
    alignments.Add(std::move(alignment));
  }
  if (alignments.Empty()) reader.FailAt(0, "at least one alignment line, but the file is empty");
  return alignments;
}

NumberedList<EducationLevel> ReadEducationLevels(DataReader& reader) {
  NumberedList<EducationLevel> levels;
  int end = ReadSections(reader, "*EDUCATIONLEVELS*", [&](std::string name) {
    EducationLevel level;
    level.name = std::move(name);
    ItemReader items(reader, "education level", level.name);
    auto number = [&](std::string_view field) {
      std::string text = items.Next(field);
      std::optional<int16_t> value = RoundToInt16(LeadingNumber(text));
      if (!value)
        reader.FailAt(items.line(), items.Describe(field) +
                                        ": a whole number from -32768 to 32767, but found " + Quote(text));
      return *value;
    };
    level.rollLow = number("lowest percentile roll");
    level.rollHigh = number("highest percentile roll");
    items.Next("unused number");
    items.Next("unused text");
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
    if (data.EducationLevels.Empty())
      reader.FailAt(items.line(), "education levels to look up " + Quote(education) + " (" +
                                      items.Describe("minimum education level name") +
                                      "), but none were loaded from education.dat");
    record.minimumEducationLevel = DecimalText(FindEducationLevel(education, data));
    static constexpr std::string_view kListNames[4] = {"allowed races", "unused list", "unused list",
                                                       "unused list"};
    for (int list = 0; list < 4; ++list) {
      int count = 0;
      for (;;) {
        int at = reader.LineNumber();
        std::string item = reader.ReadItem([&] {
          return "item " + std::to_string(count + 1) + " of list " + std::to_string(list + 1) + " (" +
                 std::string(kListNames[list]) + ") of class " + Quote(record.name) +
                 ", or '*EOL*' closing the list";
        });
        if (item == kEndOfList) break;
        if (++count > kMaxDataListCount)
          reader.FailAt(at, "'*EOL*' closing list " + std::to_string(list + 1) + " of class " +
                                Quote(record.name) + " within " + std::to_string(kMaxDataListCount) +
                                " items");
        if (list == 0) {
          reader.Charge(ListEntryFootprint<std::string>(HeapBytes(item)), [&] {
            return "item " + std::to_string(count) + " of the allowed races of class " + Quote(record.name);
          });
          record.allowedRaces.Add(std::move(item));
        }
      }
    }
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

}  // namespace data_internal

namespace {

using namespace data_internal;

// Opens `name` in `folder` and reads it with `read`, counting what it builds
// against `budget`: a missing file is reason 1, a file that cannot be opened
// or read as its format requires reason 2. `role` says what the file is for,
// for the error text.
template <typename Read>
auto ReadDataFile(const fs::path& folder, const std::string& name, const std::string& role,
                  MemoryBudget& budget, Read&& read) {
  fs::path path = folder / fs::path(name);
  if (!FileExists(path.string()))
    throw DataFileError(DataErrorReason::kMissing, name, 0, role + " (looked for " + path.string() + ")");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw DataFileError(
        DataErrorReason::kCorrupt, name, 0,
        role + " that can be opened, but " + path.string() + " cannot: " + std::strerror(errno));
  // A small file needs no buffer larger than itself.
  std::error_code sizeError;
  uintmax_t size = fs::file_size(path, sizeError);
  size_t chunk = sizeError ? kChunkSize : static_cast<size_t>(std::min<uintmax_t>(size + 1, kChunkSize));
  DataReader reader(in, name, chunk, &budget);
  return read(reader);
}

// Reads every race's abilities or modifications file into `list` of the race.
// A file is known by what it is, not by how races.dat spells its name
// ("x.dat", "./x.dat" and a link to it are one file): it is read once, and the
// races that name it share that one read-only list. An error names the file
// as the first race that names it writes it in races.dat.
template <typename Entry, typename Read>
void LoadRaceFiles(GameData& data, const fs::path& folder, std::string RaceRecord::*file,
                   NumberedList<Entry> RaceRecord::*list, const char* kind, MemoryBudget& budget, Read read) {
  std::map<std::string, NumberedList<Entry>> files;
  for (RaceRecord& race : data.Races) {
    const std::string& name = race.*file;
    if (name == "None") continue;
    fs::path path = folder / fs::path(name);
    std::error_code ec;
    fs::path identity = fs::canonical(path, ec);
    // A file that cannot be resolved is looked for by its name; reading it
    // then reports why it cannot be read.
    if (ec) identity = path.lexically_normal();
    auto found = files.find(identity.string());
    if (found == files.end()) {
      NumberedList<Entry> entries = ReadDataFile(
          folder, name,
          "the " + std::string(kind) + " file of race " + Quote(race.name) + ", named in races.dat", budget,
          read);
      entries.Share();
      found = files.emplace(identity.string(), std::move(entries)).first;
    }
    race.*list = found->second;
  }
}

void LoadRaces(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  data.Races = ReadDataFile(folder, "races.dat", "the race file", budget, ReadRaces);
}

void LoadRaceAbilities(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  LoadRaceFiles(data, folder, &RaceRecord::abilitiesFile, &RaceRecord::abilities, "abilities", budget,
                ReadAbilities);
}

void LoadRaceModifications(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  LoadRaceFiles(data, folder, &RaceRecord::modificationsFile, &RaceRecord::modifications, "modifications",
                budget, ReadModifications);
}

void LoadAlignments(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  data.Alignments = ReadDataFile(folder, "alignments.dat", "the alignment file", budget, ReadAlignments);
}

void LoadEducationLevels(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  data.EducationLevels =
      ReadDataFile(folder, "education.dat", "the education level file", budget, ReadEducationLevels);
}

void LoadClasses(GameData& data, const fs::path& folder, MemoryBudget& budget) {
  data.Classes = ReadDataFile(folder, "classes.dat", "the class file", budget,
                              [&](DataReader& reader) { return ReadClasses(reader, data); });
}

}  // namespace

NumberedList<RaceRecord> ParseRaces(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadRaces(reader);
}

NumberedList<RaceAbility> ParseAbilities(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadAbilities(reader);
}

NumberedList<RaceModification> ParseModifications(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadModifications(reader);
}

NumberedList<std::string> ParseAlignments(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadAlignments(reader);
}

NumberedList<EducationLevel> ParseEducationLevels(std::string_view bytes, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadEducationLevels(reader);
}

NumberedList<ClassRecord> ParseClasses(std::string_view bytes, const GameData& data,
                                       const std::string& fileName) {
  DataReader reader(bytes, fileName);
  return ReadClasses(reader, data);
}

// Each reader on its own has a budget of its own; the whole load shares one.
void LoadRaces(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadRaces(data, folder, budget);
}

void LoadRaceAbilities(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadRaceAbilities(data, folder, budget);
}

void LoadRaceModifications(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadRaceModifications(data, folder, budget);
}

void LoadAlignments(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadAlignments(data, folder, budget);
}

void LoadEducationLevels(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadEducationLevels(data, folder, budget);
}

void LoadClasses(GameData& data, const fs::path& folder) {
  MemoryBudget budget;
  LoadClasses(data, folder, budget);
}

void LoadGameData(GameData& data, const fs::path& folder, const std::function<void(int step)>& progress) {
  GameData loaded;
  InitStatNames(loaded);
  MemoryBudget budget;
  auto step = [&](int number) {
    if (progress) progress(number);
  };
  LoadRaces(loaded, folder, budget);
  step(1);
  LoadRaceAbilities(loaded, folder, budget);
  step(2);
  LoadRaceModifications(loaded, folder, budget);
  step(3);
  LoadAlignments(loaded, folder, budget);
  step(4);
  LoadEducationLevels(loaded, folder, budget);
  step(5);
  LoadClasses(loaded, folder, budget);
  step(6);
  data = std::move(loaded);
}

}  // namespace korvath
