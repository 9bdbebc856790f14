// korvath-cli check [FOLDER | --data FOLDER]: loads a data folder as start-up does and reports
// what it holds, with warnings for what loads but is probably not meant, or in
// one line why a data file stops the program and where reading stopped.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <variant>

#include "cli/cli.h"
#include "core/data/loader.h"
#include "core/settings/settings_file.h"

namespace korvath::cli {

namespace {

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A sum of percentages with six significant digits ("90", "99.5"), written the
// same in every locale.
std::string SumText(double sum) {
  char text[32];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, sum, std::chars_format::general, 6);
  return std::string(text, written.ptr);
}

// Things that load but are probably not what the editor of the files meant.
void PrintWarnings(const GameData& data) {
  std::set<std::string> raceNames;
  for (const RaceRecord& race : data.Races)
    raceNames.insert(race.name);

  for (const RaceRecord& race : data.Races) {
    double sum = 0;
    bool numbers = true;
    for (const PercentValue& percent : race.bodyPointPercents) {
      if (const double* number = std::get_if<double>(&percent))
        sum += *number;
      else
        numbers = false;
    }
    if (!numbers)
      Out() << "warning: race '" << race.name << "' has a body point percentage that is not a number\n";
    else if (std::fabs(sum - 100) > 5)
      Out() << "warning: the body point percentages of race '" << race.name << "' add up to " << SumText(sum)
            << ", not about 100\n";
  }

  int firstUncovered = 0, lastUncovered = 0;
  auto report = [&] {
    if (firstUncovered == 0) return;
    Out() << "warning: no education level's range holds the roll"
          << (firstUncovered == lastUncovered ? " " : "s ") << firstUncovered;
    if (firstUncovered != lastUncovered) Out() << " to " << lastUncovered;
    Out() << ", which give" << (firstUncovered == lastUncovered ? "s" : "") << " the first level\n";
    firstUncovered = 0;
  };
  for (int roll = 1; roll <= 100; ++roll) {
    bool covered = false;
    for (const EducationLevel& level : data.EducationLevels)
      if (level.rollLow <= roll && roll <= level.rollHigh) covered = true;
    if (covered) {
      report();
    } else {
      if (firstUncovered == 0) firstUncovered = roll;
      lastUncovered = roll;
    }
  }
  report();

  for (const ClassRecord& record : data.Classes) {
    if (record.allowedRaces.Empty()) {
      Out() << "warning: class '" << record.name << "' lists no race; give \"All\" or race names\n";
      continue;
    }
    if (record.allowedRaces[1] == "All") continue;
    for (const std::string& race : record.allowedRaces)
      if (!raceNames.contains(race))
        Out() << "warning: class '" << record.name << "' lists the race '" << race
              << "', which races.dat does not hold\n";
  }
}

// Looks files that do not match every race: a race left without one while
// others have theirs, and a looks file that no race's name gives (a race
// renamed, or a name misspelt).
void PrintLooksWarnings(const GameData& data, const std::filesystem::path& folder) {
  std::set<std::string> used;
  for (const RaceRecord& race : data.Races)
    if (!race.looksFile.empty()) used.insert(race.looksFile);
  if (!used.empty())
    for (const RaceRecord& race : data.Races)
      if (race.looksFile.empty())
        Out() << "warning: race '" << race.name << "' has no looks file (" << LooksFileName(race.name)
              << "): its characters draw no name or looks\n";
  std::error_code ec;
  std::set<std::string> unused;
  for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    if (name.starts_with("looks_") && name.ends_with(".dat") && !used.contains(name)) unused.insert(name);
  }
  for (const std::string& name : unused)
    Out() << "warning: " << name << " is the looks file of no race: no race's name gives that file name\n";
}

std::string LooksText(const RaceRecord& race) {
  if (race.looksFile.empty()) return "";
  return ", looks from " + race.looksFile + " (" + Plural(race.looks.names.Count(), "name", "names") + ")";
}

}  // namespace

int RunCheck(const Args& args) {
  std::optional<std::string> named;
  if (!ReadDataFolderArgument(args, 0, named)) {
    Err() << "usage: korvath-cli check [FOLDER | --data FOLDER]\n";
    return 2;
  }
  const DataFolderFound found = FindDataFolder("check", named);
  if (found.status != 0) return found.status;
  const std::filesystem::path& folder = found.folder;

  GameData data;
  try {
    LoadGameData(data, folder);
  } catch (const DataFileError& error) {
    PrintDataFailure("check", error);
    return 1;
  }
  Settings settings;
  SettingsFileRead settingsRead = ReadExistingSettings(settings, folder / kSettingsFileName);

  Out() << "races: " << data.Races.Count() << "\n";
  for (const RaceRecord& race : data.Races)
    Out() << "  " << race.name << ": " << Plural(race.abilities.Count(), "ability", "abilities") << ", "
          << Plural(race.modifications.Count(), "modification", "modifications") << LooksText(race) << "\n";
  Out() << "alignments: " << data.Alignments.Count() << "\n";
  Out() << "education levels: " << data.EducationLevels.Count() << "\n";
  Out() << "classes: " << data.Classes.Count() << "\n";
  std::string settingsState = "korvath.ini read";
  if (settingsRead.status == SettingsFileRead::Status::kNoFile)
    settingsState = "no korvath.ini, initial values";
  else if (settingsRead.status == SettingsFileRead::Status::kUnreadable)
    settingsState = "korvath.ini cannot be read (" + settingsRead.reason + "), initial values";
  Out() << "settings: " << settingsState << ": EnforceMinStat "
        << (settings.EnforceMinStat ? "True" : "False") << ", MinStat " << settings.MinStat << ", MaxReroll "
        << settings.MaxReroll << "\n";
  PrintWarnings(data);
  PrintLooksWarnings(data, folder);
  // The value keeps its rule; the line is named so that the editor of the file
  // sees what the program made of it.
  for (const SettingsWarning& warning : settingsRead.warnings)
    Out() << "warning: " << kSettingsFileName << " line " << warning.line << ": '" << warning.written << "' "
          << warning.meaning << "\n";
  return 0;
}

}  // namespace korvath::cli
