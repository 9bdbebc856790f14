#include "core/data/loader.h"

#include "core/data/data_reader.h"
#include "core/data/format_readers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "scratch_folder.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) {
  return fs::path(KORVATH_FIXTURES_DIR) / name;
}

std::optional<DataFileError> ErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const DataFileError& error) {
    return error;
  }
  return std::nullopt;
}

// A race entry line with 54 items, the twelfth location named `other`.
std::string RaceItems(const std::string& other = "Other") {
  std::string items = "None,False,0,None,0,0,6d10+20,10,5,8,8,4,4,30,9,9,3,3,7," + other;
  for (int i = 0; i < 34; ++i)
    items += ",3d6";
  return items;
}

// A scratch folder of the test's own that data files are written into.
class TempFolder : public test_support::ScratchFolder {
 public:
  TempFolder() : ScratchFolder("loader") {}
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path() / name, std::ios::binary) << bytes;
  }
};

TEST(LoadGameData, ReadsACompleteSetInStartupOrder) {
  GameData data;
  std::vector<int> steps;
  LoadGameData(data, Fixture("data-minimal"), [&](int step) { steps.push_back(step); });
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(data.StatNames[0], "Physical Strength");

  ASSERT_EQ(data.Races.Count(), 2);
  const RaceRecord& human = data.Races[1];
  EXPECT_EQ(human.name, "Human");
  EXPECT_EQ(human.abilitiesFile, "None");
  EXPECT_TRUE(human.abilities.Empty());
  EXPECT_TRUE(human.modifications.Empty());
  EXPECT_EQ(human.bodyPointTotalCode, "6d10+20");
  EXPECT_EQ(human.bodyPointPercents[0], PercentValue(10.0));
  EXPECT_EQ(human.bodyPointPercents[6], PercentValue(30.0));
  EXPECT_EQ(human.poolAndStrikeCodes[0], "n/a");
  EXPECT_EQ(human.probabilityCodes[4], "d20+30");

  const RaceRecord& ketari = data.Races[2];
  EXPECT_EQ(ketari.playerChoosesAbilities, "True");
  EXPECT_EQ(ketari.abilityCountCode, "1d2");
  EXPECT_EQ(ketari.modificationCountCode, "1");
  EXPECT_EQ(ketari.otherLocationName, "Tail");
  ASSERT_EQ(ketari.abilities.Count(), 2);
  EXPECT_EQ(ketari.abilities[1].name, "Night Sight");
  EXPECT_EQ(ketari.abilities[1].description, "Sees in near darkness.");
  EXPECT_EQ(ketari.abilities[1].statBonus[3], "1");
  // The file gives right before left; the record keeps left before right.
  EXPECT_EQ(
      ketari.abilities[2].bodyPointBonus,
      (std::array<std::string, 13>{"%10", "1", "2", "4", "3", "6", "5", "7", "9", "8", "11", "10", "12"}));
  ASSERT_EQ(ketari.modifications.Count(), 2);
  EXPECT_EQ(ketari.modifications[1], (RaceModification{"Fur", "grey, striped"}));

  EXPECT_EQ(data.Alignments, (NumberedList<std::string>{"Principled", "Selfish", "Unaligned"}));
  ASSERT_EQ(data.EducationLevels.Count(), 3);
  EXPECT_EQ(data.EducationLevels[2].name, "Trade");
  EXPECT_EQ(data.EducationLevels[2].rollLow, 61);
  EXPECT_EQ(data.EducationLevels[2].rollHigh, 90);
  ASSERT_EQ(data.Classes.Count(), 2);
  EXPECT_EQ(data.Classes[1].allowedRaces, (NumberedList<std::string>{"All"}));
  EXPECT_EQ(data.Classes[1].wealth, "2d6*10");
  EXPECT_EQ(data.Classes[2].minimumStats[0], "12");
  EXPECT_EQ(data.Classes[2].minimumEducationLevel, "2");
  EXPECT_EQ(data.Classes[2].allowedRaces, (NumberedList<std::string>{"Ketari"}));
}

TEST(LoadGameData, LeavesTheDataUntouchedWhenAFileFails) {
  GameData data;
  data.Alignments.Add("kept");
  EXPECT_TRUE(ErrorOf([&] { LoadGameData(data, Fixture("data-missing-abilities")); }));
  EXPECT_EQ(data.Alignments, (NumberedList<std::string>{"kept"}));
  EXPECT_TRUE(data.Races.Empty());
}

TEST(LoadRaces, TakesListedEntriesInEntryOrder) {
  // Comments and blank lines skipped, the unlisted Orc skipped with its item
  // line, "*EOD*" between spaces closing, a near-miss marker ignored, the text
  // after Human's last item read as a line of its own (Ketari's name line),
  // items spread over lines, Human given twice.
  GameData data;
  LoadRaces(data, Fixture("data-races-layout"));
  ASSERT_EQ(data.Races.Count(), 3);
  EXPECT_EQ(data.Races[1].name, "Human");
  EXPECT_EQ(data.Races[1].otherLocationName, "Crest");
  EXPECT_EQ(data.Races[2].name, "Ketari");
  EXPECT_EQ(data.Races[2].otherLocationName, "Tail");
  EXPECT_EQ(data.Races[2].probabilityCodes[4], "d20+30");
  EXPECT_EQ(data.Races[3].name, "Human");
  EXPECT_EQ(data.Races[3].otherLocationName, "Second");
}

TEST(LoadRaces, MarkerWithTrailingSpaceDoesNotOpenTheNameList) {
  GameData data;
  auto error = ErrorOf([&] { LoadRaces(data, Fixture("data-marker-trailing-space")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kCorrupt);
  EXPECT_EQ(error->fileName(), "races.dat");
  EXPECT_EQ(error->line(), 7);
  EXPECT_EQ(
      error->expected(),
      "a line '*RACES*' opening the name list (line 1 has spaces around '*RACES*'; the marker line must "
      "be exactly '*RACES*'), but the file ends");
}

TEST(LoadRaces, LineEnds) {
  GameData data;
  LoadRaces(data, Fixture("data-cr-only"));
  ASSERT_EQ(data.Races.Count(), 2);
  EXPECT_EQ(data.Races[2].otherLocationName, "Tail");
  EXPECT_EQ(data.Races[2].probabilityCodes[4], "d20+30");

  // A lone line feed is an ordinary character, inside an item and a line.
  LoadRaces(data, Fixture("data-lone-lf"));
  LoadRaceModifications(data, Fixture("data-lone-lf"));
  EXPECT_EQ(data.Races[1].otherLocationName, "Back\nPlate");
  EXPECT_EQ(data.Races[1].modifications[1].value, "across the\nback");
}

TEST(LoadRaces, BareLineFeedFileIsCorruptAndSaysWhy) {
  GameData data;
  auto error = ErrorOf([&] { LoadRaces(data, Fixture("data-lf-only")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kCorrupt);
  EXPECT_EQ(error->line(), 1);
  EXPECT_NE(error->expected().find("bare line feeds"), std::string::npos) << error->expected();
}

TEST(LoadRaces, QuotedItems) {
  GameData data;
  LoadRaces(data, Fixture("data-quoted-items"));
  ASSERT_EQ(data.Races.Count(), 1);
  EXPECT_EQ(data.Races[1].otherLocationName, "Wings, folded");
  EXPECT_EQ(data.Races[1].statCodes[0], "3d6");
  // Text after the closing quote is dropped up to the comma.
  EXPECT_EQ(data.Races[1].modificationsFile, "None");
  EXPECT_EQ(data.Races[1].statCodes[8], "3d6");
}

TEST(LoadRaces, CutEntrySaysWhereReadingStopped) {
  GameData data;
  auto error = ErrorOf([&] { LoadRaces(data, Fixture("data-cut-entry")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kCorrupt);
  EXPECT_EQ(error->line(), 9);
  EXPECT_EQ(error->expected(), "item 32 of race 'Ketari' (Save vs Death code), but the file ends");
}

TEST(LoadRaces, MissingFileOrFolderOfThatName) {
  TempFolder folder;
  GameData data;
  auto error = ErrorOf([&] { LoadRaces(data, folder.path()); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kMissing);
  EXPECT_EQ(error->fileName(), "races.dat");
  EXPECT_STREQ(error->what(), ("File not found: races.dat: the race file (looked for " +
                               (folder.path() / "races.dat").string() + ")")
                                  .c_str());

  fs::create_directory(folder.path() / "races.dat");
  error = ErrorOf([&] { LoadRaces(data, folder.path()); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kMissing);
  EXPECT_EQ(error->found(), "is a folder, not a file");
}

// A name that something other than a file has is not found as a file, as any
// missing file, but the error says what is there; nothing is opened, so a FIFO
// never blocks the load and /dev/zero is never read.
TEST(LoadRaces, ANameThatIsNoFileSaysWhatItIs) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& races);
    const char* found;     // empty: the file is missing, and `expected` ends so
    const char* expected;  // the end of the expected text
  };
  for (const Case& c : {
           Case{"a FIFO", [](const fs::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0); },
                "is a FIFO, not a file", "races.dat is a FIFO, not a file"},
           Case{"a link to a device", [](const fs::path& r) { fs::create_symlink("/dev/zero", r); },
                "is a symbolic link to /dev/zero, which is a device, not a file",
                "races.dat is a symbolic link to /dev/zero, which is a device, not a file"},
           Case{"a link to itself", [](const fs::path& r) { fs::create_symlink("races.dat", r); },
                "is a symbolic link to itself", "races.dat is a symbolic link to itself"},
           Case{"a link that leads nowhere", [](const fs::path& r) { fs::create_symlink("gone.dat", r); }, "",
                "races.dat, a symbolic link to gone.dat, which leads nowhere)"},
       }) {
    TempFolder folder;
    c.make(folder.path() / "races.dat");
    GameData data;
    auto error = ErrorOf([&] { LoadRaces(data, folder.path()); });
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->reason(), DataErrorReason::kMissing) << c.what;
    EXPECT_EQ(error->found(), c.found) << c.what;
    EXPECT_TRUE(error->expected().starts_with("the race file")) << error->expected();
    EXPECT_TRUE(error->expected().ends_with(c.expected)) << error->expected();
  }
}

TEST(LoadRaceFiles, NoneFilesAndASharedAbilitiesFile) {
  GameData data;
  LoadRaces(data, Fixture("data-shared-abilities"));
  LoadRaceAbilities(data, Fixture("data-shared-abilities"));
  LoadRaceModifications(data, Fixture("data-shared-abilities"));
  ASSERT_EQ(data.Races.Count(), 3);
  EXPECT_TRUE(data.Races[1].abilities.Empty());
  EXPECT_TRUE(data.Races[1].modifications.Empty());
  ASSERT_EQ(data.Races[2].abilities.Count(), 2);
  EXPECT_EQ(data.Races[2].abilities, data.Races[3].abilities);
  // The line after a name line is the description, even when it looks like a comment.
  EXPECT_EQ(data.Races[2].abilities[1].description, ";feels heat through walls");
  EXPECT_EQ(data.Races[2].abilities[1].specialSkillBonus[0], "1d6");
  EXPECT_EQ(data.Races[2].abilities[2].saveBonus[1], "d6+2");
  // A modification's value line is kept untrimmed.
  EXPECT_EQ(data.Races[2].modifications, (NumberedList<RaceModification>{{"Ash Skin", "  flaking grey  "}}));
  EXPECT_TRUE(data.Races[3].modifications.Empty());
}

TEST(LoadRaceFiles, MissingAbilitiesFileIsNamedAsWritten) {
  GameData data;
  LoadRaces(data, Fixture("data-missing-abilities"));
  auto error = ErrorOf([&] { LoadRaceAbilities(data, Fixture("data-missing-abilities")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kMissing);
  EXPECT_EQ(error->fileName(), "ghost_abilities.dat");
  EXPECT_NE(error->expected().find("abilities file of race 'Ghost'"), std::string::npos);
}

TEST(LoadRaceFiles, EntryLineWithAnEmptyNameListIsCorrupt) {
  GameData data;
  LoadRaces(data, Fixture("data-empty-name-list"));
  auto error = ErrorOf([&] { LoadRaceAbilities(data, Fixture("data-empty-name-list")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kCorrupt);
  EXPECT_EQ(error->fileName(), "bad_abilities.dat");
  EXPECT_EQ(error->line(), 7);
  EXPECT_NE(error->expected().find("found the entry line 'Ember Sense'"), std::string::npos);
}

TEST(LoadAlignments, EveryLineIsAnAlignment) {
  GameData data;
  LoadAlignments(data, Fixture("data-alignments-blank-middle"));
  EXPECT_EQ(data.Alignments, (NumberedList<std::string>{"Principled", "", "Selfish"}));
  EXPECT_EQ(ParseAlignments("Principled\r\n\r\nSelfish"), data.Alignments);
  EXPECT_EQ(ParseAlignments("a\rb\r\r"), (NumberedList<std::string>{"a", "b", ""}));
  // An empty file gives no alignment, which the program cannot work with.
  EXPECT_TRUE(ErrorOf([] { ParseAlignments(""); }));
}

TEST(LoadClasses, EducationLookupsRaceListsAndShiftedFields) {
  GameData data;
  LoadEducationLevels(data, Fixture("data-class-rules"));
  LoadClasses(data, Fixture("data-class-rules"));
  ASSERT_EQ(data.Classes.Count(), 4);
  const ClassRecord& scout = data.Classes[1];
  EXPECT_EQ(scout.minimumEducationLevel, "3");  // "  Academy " trimmed
  EXPECT_EQ(scout.allowedRaces, (NumberedList<std::string>{"All", "Ketari"}));

  const ClassRecord& warden = data.Classes[2];
  EXPECT_EQ(warden.minimumEducationLevel, "1");  // "academy" is no level's name
  EXPECT_EQ(warden.allowedRaces, (NumberedList<std::string>{"Ketari", "All"}));

  // A blank line among the items is an empty item: the Trust bonus is empty
  // and every later field moves one on, so the education name "Trade" becomes
  // the first allowed race.
  const ClassRecord& tinker = data.Classes[3];
  EXPECT_EQ(tinker.wealth, "500");
  EXPECT_EQ(tinker.statBonusCodes[8], "");
  EXPECT_EQ(tinker.minimumEducationLevel, "1");
  EXPECT_EQ(tinker.allowedRaces, (NumberedList<std::string>{"Trade", "Human"}));

  EXPECT_EQ(data.Classes[4].minimumEducationLevel, "2");
  EXPECT_EQ(data.Classes[4].allowedRaces, (NumberedList<std::string>{"Human, Hill", "Ketari"}));
}

TEST(LoadClasses, NeedsEducationLevels) {
  GameData data;
  auto error = ErrorOf([&] { LoadClasses(data, Fixture("data-class-rules")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->fileName(), "classes.dat");
  EXPECT_NE(error->expected().find("none were loaded from education.dat"), std::string::npos);
}

TEST(Readers, FileWithoutLineEndPastTheLimitIsCorrupt) {
  TempFolder folder;
  folder.Write("races.dat", std::string(kMaxDataLineLength + 10, 'x'));
  GameData data;
  auto error = ErrorOf([&] { LoadRaces(data, folder.path()); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kCorrupt);
  EXPECT_EQ(error->line(), 1);
  EXPECT_NE(error->expected().find("longer than 65536 characters"), std::string::npos);
  // A line of exactly the limit is still read.
  EXPECT_EQ(ParseAlignments(std::string(kMaxDataLineLength, 'x')).Count(), 1);
}

// An abilities or modifications file in the two-section layout: the names
// listed, then each entry's name line followed by `entryLines`.
std::string SectionFile(const std::string& marker, int count, const std::string& entryLines) {
  std::string file = marker + "\r\n";
  for (int i = 1; i <= count; ++i)
    file += "E" + std::to_string(i) + "\r\n";
  file += "*EOD*\r\n*DETAILS*\r\n";
  for (int i = 1; i <= count; ++i)
    file += "E" + std::to_string(i) + "\r\n" + entryLines;
  return file + "*EOD*\r\n";
}

// A races.dat whose races name the given abilities and modifications files.
std::string RacesNaming(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string races = "*RACES*\r\n";
  for (size_t i = 1; i <= files.size(); ++i)
    races += "R" + std::to_string(i) + "\r\n";
  races += "*EOD*\r\n*DETAILS*\r\n";
  for (size_t i = 1; i <= files.size(); ++i) {
    std::string items = RaceItems();
    items.replace(0, 4, files[i - 1].first);
    items.replace(items.find("None", files[i - 1].first.size()), 4, files[i - 1].second);
    races += "R" + std::to_string(i) + "\r\n" + items + "\r\n";
  }
  return races + "*EOD*\r\n";
}

// A race file is known by what it is, not by how races.dat spells it: every
// spelling of one file, and a link to it, is read once, and the races share
// that one list however large the file is and however many races name it.
TEST(LoadRaceFiles, RacesNamingOneFileShareOneRead) {
  TempFolder folder;
  std::string items = "0";
  for (int i = 1; i < 44; ++i)
    items += ",0";
  // About 3 MB: 19000 abilities with a description of 60 characters, taking
  // about 28 MB in memory.
  folder.Write("x.dat", SectionFile("*ABILITIES*", 19000, std::string(60, 'd') + "\r\n" + items + "\r\n"));
  fs::create_directory(folder.path() / "sub");
  fs::create_symlink("x.dat", folder.path() / "link.dat");
  folder.Write("races.dat", RacesNaming({{"x.dat", "None"},
                                         {"./x.dat", "None"},
                                         {".//x.dat", "None"},
                                         {"sub/../x.dat", "None"},
                                         {"link.dat", "None"}}));
  GameData data;
  LoadRaces(data, folder.path());
  LoadRaceAbilities(data, folder.path());
  const NumberedList<RaceAbility>& first = data.Races[1].abilities;
  ASSERT_EQ(first.Count(), 19000);
  EXPECT_EQ(first[19000].name, "E19000");
  EXPECT_EQ(first[19000].description, std::string(60, 'd'));
  for (int race = 2; race <= 5; ++race) {
    SCOPED_TRACE(data.Races[race].abilitiesFile);
    EXPECT_TRUE(data.Races[race].abilities.SharesStorageWith(first));
  }

  // Errors name the file as races.dat writes it.
  folder.Write("bad.dat", "*MODIFICATIONS*\r\nA\r\n");
  folder.Write("races.dat", RacesNaming({{"None", "./bad.dat"}, {"None", "bad.dat"}}));
  LoadRaces(data, folder.path());
  auto error = ErrorOf([&] { LoadRaceModifications(data, folder.path()); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->reason(), DataErrorReason::kCorrupt);
  EXPECT_EQ(error->fileName(), "./bad.dat");
}

// What the readers build may take 64 MiB plus twice the size of the files
// read: a file of very many very short entries or items, which would take
// memory far out of proportion to its size, is refused as corrupt. Files of a
// few MB whose entries are not that short are read right.
TEST(Readers, MemoryBudget) {
  auto classes = [](int count, const std::string& race, int races) {
    std::string file = "*CLASSES*\r\n";
    for (int i = 1; i <= count; ++i)
      file += "C" + std::to_string(i) + "\r\n";
    file += "*EOD*\r\n*DETAILS*\r\n";
    std::string list;
    for (int i = 0; i < races; ++i)
      list += race + ",";
    for (int i = 1; i <= count; ++i) {
      file += "C" + std::to_string(i) + "\r\n1,0";
      for (int field = 0; field < 32; ++field)
        file += ",0";
      file += ",Basic\r\n" + list + "*EOL*\r\n*EOL*\r\n*EOL*\r\n*EOL*\r\n";
    }
    return file + "*EOD*\r\n";
  };
  // 32767 abilities of one-character items: about 3.4 MB, taking about 45 MiB.
  std::string items = "0";
  for (int i = 1; i < 44; ++i)
    items += ",0";
  const std::string denseAbilities = SectionFile("*ABILITIES*", kMaxDataListCount, "\r\n" + items + "\r\n");
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name and bytes
    int read;                                                // classes, or races with abilities, read
    const char* failing = nullptr;                           // the file refused, if one is
  };
  const Case cases[] = {
      {"classes with long lists of one-letter races",
       {{"classes.dat", classes(150, "a", 30000)}},
       0,
       "classes.dat"},
      {"classes with long lists of race names", {{"classes.dat", classes(120, "Drifter", 3000)}}, 120},
      {"one dense abilities file named by three races",
       {{"a.dat", denseAbilities},
        {"races.dat", RacesNaming({{"a.dat", "None"}, {"./a.dat", "None"}, {"a.dat", "None"}})}},
       3},
      // Two such files together pass the budget of the whole load.
      {"two dense abilities files",
       {{"a.dat", denseAbilities},
        {"b.dat", denseAbilities},
        {"races.dat", RacesNaming({{"a.dat", "None"}, {"b.dat", "None"}})}},
       0,
       "b.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    for (const auto& [name, bytes] : c.files)
      folder.Write(name, bytes);
    folder.Write("education.dat",
                 "*EDUCATIONLEVELS*\r\nBasic\r\n*EOD*\r\n*DETAILS*\r\nBasic\r\n1,100,0,x\r\n*EOD*\r\n");
    bool isClasses = c.files[0].first == "classes.dat";
    GameData data;
    auto error = ErrorOf([&] {
      if (isClasses) {
        LoadEducationLevels(data, folder.path());
        LoadClasses(data, folder.path());
      } else {
        LoadRaces(data, folder.path());
        LoadRaceAbilities(data, folder.path());
      }
    });
    if (c.failing == nullptr) {
      ASSERT_FALSE(error) << error->what();
      if (isClasses) {
        ASSERT_EQ(data.Classes.Count(), c.read);
        EXPECT_EQ(data.Classes[c.read].allowedRaces.Count(), 3000);
      } else {
        ASSERT_EQ(data.Races.Count(), c.read);
        EXPECT_EQ(data.Races[c.read].abilities.Count(), kMaxDataListCount);
      }
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason(), DataErrorReason::kCorrupt);
    EXPECT_EQ(error->fileName(), c.failing);
    EXPECT_GT(error->line(), 0);
    EXPECT_NE(error->expected().find("fit in the memory the game data may take (64 MiB plus twice the size"),
              std::string::npos)
        << error->expected();
  }
}

TEST(Readers, TooManyNamesIsCorrupt) {
  std::string file = "*MODIFICATIONS*\r";
  for (int i = 0; i <= kMaxDataListCount; ++i)
    file += "m" + std::to_string(i) + "\r";
  file += "*EOD*\r*DETAILS*\r*EOD*\r";
  auto error = ErrorOf([&] { ParseModifications(file, "many.dat"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line(), kMaxDataListCount + 2);
  EXPECT_EQ(error->expected(), "at most 32767 names in the name list");
}

TEST(Readers, SectionLayoutCases) {
  struct Case {
    const char* file;
    int count;  // modifications read, or -1 for a corrupt file
    const char* expected = "";
  };
  const Case cases[] = {
      // "*EOD*" before the marker: no names, and reading goes on at "*DETAILS*".
      {"*EOD*\r*DETAILS*\r*EOD*\r", 0},
      // "*EOD*" before "*DETAILS*" ends the file with no entries.
      {"*MODIFICATIONS*\rA\r*EOD*\r*EOD*\rA\rvalue\r", 0},
      {"*MODIFICATIONS*\rA\r*EOD*\r*DETAILS*\rA\r  value  \r*EOD*\r", 1},
      {"*MODIFICATIONS*\rA\r*EOD*\r*DETAILS*\rA\r", -1,
       "the value line of modification 'A', but the file ends"},
      {"*MODIFICATIONS*\rA\r*EOD*\r*DETAILS*\rA\rv\r", -1,
       "a line '*EOD*' closing the entries, but the file ends"},
      {"*MODIFICATIONS*\rA\r", -1, "a line '*EOD*' closing the name list, but the file ends"},
      {"*MODIFICATIONS*\rA\r*EOD*\r", -1, "a line '*DETAILS*' opening the entries, but the file ends"},
      {"", -1, "a line '*MODIFICATIONS*' opening the name list, but the file is empty"},
      {"*MODIFICATIONS*\r*EOD*\r*DETAILS*\r;c\r\r*EOD*\r", 0},
      // "*DETAILS*" must be exact, "*EOD*" closes when trimmed.
      {"*MODIFICATIONS*\rA\r*EOD*\r *DETAILS*\r*DETAILS*\rA\rv\r\t*EOD*\r *EOD* \r", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.count >= 0) {
      EXPECT_EQ(ParseModifications(c.file, "m.dat").Count(), c.count);
    } else {
      auto error = ErrorOf([&] { ParseModifications(c.file, "m.dat"); });
      ASSERT_TRUE(error);
      EXPECT_EQ(error->expected(), c.expected);
    }
  }
}

TEST(Readers, ItemRules) {
  std::string head = "*EDUCATIONLEVELS*\r\nBasic\r\n*EOD*\r\n*DETAILS*\r\nBasic\r\n";
  auto level = [&](const std::string& items) {
    return ParseEducationLevels(head + items + "\r\n*EOD*\r\n")[1];
  };
  EXPECT_EQ(level("  1 ,  60  ,0,x").rollHigh, 60);
  EXPECT_EQ(level("abc,12.5,0,x").rollLow, 0);  // not a number: 0
  EXPECT_EQ(level("abc,12.5,0,x").rollHigh, 12);
  EXPECT_EQ(level("\"1\",\"2\" junk, 3,x").rollHigh, 2);
  EXPECT_EQ(level("1\r\n2\r\n3\r\nx").rollHigh, 2);  // one item a line
  EXPECT_EQ(level("1\r\n\r\n2,x").rollHigh, 0);      // a blank line is an empty item

  auto error = ErrorOf([&] { level("1,40000,0,x"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line(), 6);
  EXPECT_EQ(
      error->expected(),
      "item 2 of education level 'Basic' (highest percentile roll): a whole number from -32768 to 32767, "
      "but found '40000'");

  error = ErrorOf([&] { level("1,\"60,0,x"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line(), 6);
  EXPECT_NE(error->expected().find("opening double quote on line 6 is never closed"), std::string::npos);
}

TEST(Readers, DecodesWindows1252) {
  auto races = ParseRaces("*RACES*\r\nCaf\xe9\r\n*EOD*\r\n*DETAILS*\r\nCaf\xe9\r\n" +
                          RaceItems("\x93Tail\x94") + "\r\n*EOD*\r\n");
  ASSERT_EQ(races.Count(), 1);
  EXPECT_EQ(races[1].name, "Caf\u00e9");
  EXPECT_EQ(races[1].otherLocationName, "\u201cTail\u201d");
}

TEST(Readers, RaceFileWithoutRacesIsCorrupt) {
  auto error = ErrorOf([] { ParseRaces("*RACES*\r\nHuman\r\n*EOD*\r\n*DETAILS*\r\n*EOD*\r\n"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line(), 5);
  EXPECT_NE(error->expected().find("at least one race"), std::string::npos);
}

}  // namespace
}  // namespace korvath

namespace korvath {
namespace {

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reading a stream chunk by chunk gives what reading the whole bytes gives, for
// any chunk size: line ends, quotes and items split across chunks.
TEST(Readers, ChunkedReadingMatchesWholeReading) {
  GameData levels;
  LoadEducationLevels(levels, Fixture("data-class-rules"));
  for (const char* fixture :
       {"data-races-layout/races.dat", "data-cr-only/races.dat", "data-class-rules/classes.dat",
        "data-cut-entry/races.dat", "data-lone-lf/scar_mods.dat"}) {
    std::string bytes = FileBytes(Fixture(fixture));
    bool classes = std::string(fixture).find("classes") != std::string::npos;
    auto read = [&](DataReader& reader) -> std::string {
      try {
        if (classes) return std::to_string(ReadClasses(reader, levels).Count());
        if (std::string(fixture).find("mods") != std::string::npos) return ReadModifications(reader)[1].value;
        auto races = ReadRaces(reader);
        return std::to_string(races.Count()) + races[races.Count()].otherLocationName;
      } catch (const DataFileError& error) {
        return std::to_string(error.line()) + error.expected();
      }
    };
    DataReader whole(bytes, "f");
    std::string expected = read(whole);
    for (size_t chunk = 1; chunk <= 17; ++chunk) {
      SCOPED_TRACE(std::string(fixture) + " in chunks of " + std::to_string(chunk));
      std::istringstream in(bytes);
      DataReader reader(in, "f", chunk);
      EXPECT_EQ(read(reader), expected);
    }
  }
}

}  // namespace
}  // namespace korvath

namespace korvath {
namespace {

TEST(BundledGameData, LoadsWithItsCounts) {
  GameData data;
  LoadGameData(data, KORVATH_GAMEDATA_DIR);
  ASSERT_EQ(data.Races.Count(), 7);
  struct Expected {
    const char* race;
    int abilities;
    int modifications;
    const char* otherLocation;
  };
  const Expected expected[] = {
      {"Drifter", 0, 8, "Back"},      {"Rustborn", 8, 10, "Tail"},     {"Kestrani", 8, 5, "Wings"},
      {"Veilkin", 8, 0, "Third Eye"}, {"Rebuilt", 7, 6, "Power Core"}, {"Sanguine", 6, 5, "Fangs"},
      {"Delver", 0, 0, "Claws"},
  };
  for (int i = 1; i <= 7; ++i) {
    const RaceRecord& race = data.Races[i];
    const Expected& e = expected[i - 1];
    SCOPED_TRACE(race.name);
    EXPECT_EQ(race.name, e.race);
    EXPECT_EQ(race.abilities.Count(), e.abilities);
    EXPECT_EQ(race.modifications.Count(), e.modifications);
    EXPECT_EQ(race.otherLocationName, e.otherLocation);
    double percent = 0;
    for (const PercentValue& p : race.bodyPointPercents)
      percent += std::get<double>(p);
    EXPECT_EQ(percent, 100);
  }
  EXPECT_EQ(data.Races[4].playerChoosesAbilities, "True");
  EXPECT_EQ(data.Races[5].saveCodes[3], "n/a");
  EXPECT_EQ(data.Races[2].abilities, data.Races[3].abilities);  // one shared file
  EXPECT_EQ(data.Alignments.Count(), 8);
  EXPECT_EQ(data.EducationLevels.Count(), 6);
  EXPECT_EQ(data.Classes.Count(), 10);
  // Every roll from 1 to 100 falls in one education level's range.
  for (int roll = 1; roll <= 100; ++roll) {
    int holding = 0;
    for (const EducationLevel& level : data.EducationLevels)
      if (level.rollLow <= roll && roll <= level.rollHigh) ++holding;
    EXPECT_EQ(holding, 1) << roll;
  }
  // Every class names a real education level and real races.
  for (const ClassRecord& record : data.Classes) {
    SCOPED_TRACE(record.name);
    ASSERT_FALSE(record.allowedRaces.Empty());
    if (record.allowedRaces[1] == "All") continue;
    for (const std::string& race : record.allowedRaces) {
      bool found = false;
      for (const RaceRecord& r : data.Races)
        found = found || r.name == race;
      EXPECT_TRUE(found) << race;
    }
  }
  EXPECT_EQ(data.Classes[10].allowedRaces, (NumberedList<std::string>{"Sanguine"}));
  EXPECT_EQ(data.Classes[6].minimumEducationLevel, "4");
}

}  // namespace
}  // namespace korvath
