// korvath-cli character --race NAME [--class NAME] [--seed S] [--count N] [--rtf FILE] [FOLDER]
// Creates characters of a race as the new-character command does and prints
// each one's sheet text, or saves the one character's sheet as the Rich Text
// file the print window writes.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "character/character.h"
#include "cli/cli.h"
#include "common/random.h"
#include "data/data_error.h"
#include "data/loader.h"
#include "export/rtf_writer.h"
#include "export/sheet_text.h"
#include "settings/settings_file.h"
#include "sheet/sheet_values.h"

namespace korvath::cli {
namespace {

constexpr const char* kUsage =
    "usage: korvath-cli character --race NAME [--class NAME] [--seed S] [--count N] [--rtf FILE] [FOLDER]\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

struct Options {
  std::optional<std::string> race;
  std::optional<std::string> className;
  std::optional<uint64_t> seed;
  uint64_t count = 1;
  std::optional<std::string> rtfFile;
  std::filesystem::path folder = ".";
};

std::optional<Options> ReadOptions(const Args& args) {
  Options options;
  bool haveFolder = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      if (haveFolder) return std::nullopt;
      options.folder = arg;
      haveFolder = true;
      continue;
    }
    if (i + 1 == args.size()) return std::nullopt;
    const std::string& value = args[++i];
    if (arg == "--race") {
      options.race = value;
    } else if (arg == "--class") {
      options.className = value;
    } else if (arg == "--seed") {
      options.seed = ReadWholeNumber(value);
      if (!options.seed) return std::nullopt;
    } else if (arg == "--count") {
      std::optional<uint64_t> count = ReadWholeNumber(value);
      if (!count || *count == 0) return std::nullopt;
      options.count = *count;
    } else if (arg == "--rtf") {
      if (value.empty()) return std::nullopt;
      options.rtfFile = value;
    } else {
      return std::nullopt;
    }
  }
  if (!options.race) return std::nullopt;
  return options;
}

// Position of the entry named exactly `name`, or 0.
template <typename List, typename NameOf>
int16_t FindByName(const List& list, std::string_view name, NameOf nameOf) {
  for (int i = 1; i <= list.Count(); ++i)
    if (nameOf(list[i]) == name) return static_cast<int16_t>(i);
  return 0;
}

template <typename List, typename NameOf>
int UnknownName(std::string_view kind, std::string_view name, const List& list, NameOf nameOf) {
  std::string known;
  for (const auto& entry : list)
    known += (known.empty() ? "" : ", ") + std::string("'") + nameOf(entry) + "'";
  std::cerr << "korvath-cli character: unknown " << kind << " '" << name << "'; the " << kind
            << (kind == "class" ? "es" : "s") << " are: " << (known.empty() ? "(none)" : known) << "\n";
  return 2;
}

}  // namespace

int RunCharacter(const Args& args) {
  std::optional<Options> options = ReadOptions(args);
  if (!options) return Usage();
  if (options->rtfFile && options->count != 1) {
    std::cerr << "korvath-cli character: --rtf saves one character; leave out --count or give 1\n";
    return 2;
  }

  std::error_code ec;
  if (!std::filesystem::is_directory(options->folder, ec)) {
    std::cerr << "korvath-cli character: " << options->folder.string() << " is not a folder\n";
    return 2;
  }
  GameData data;
  try {
    LoadGameData(data, options->folder);
  } catch (const DataFileError& error) {
    PrintDataFailure(error);
    return 1;
  }
  Settings settings;
  ReadExistingSettings(settings, options->folder / kSettingsFileName);

  auto raceName = [](const RaceRecord& race) -> const std::string& { return race.name; };
  auto className = [](const ClassRecord& cls) -> const std::string& { return cls.name; };
  const int16_t raceIndex = FindByName(data.Races, *options->race, raceName);
  if (raceIndex == 0) return UnknownName("race", *options->race, data.Races, raceName);
  int16_t classIndex = 0;
  if (options->className) {
    classIndex = FindByName(data.Classes, *options->className, className);
    if (classIndex == 0) return UnknownName("class", *options->className, data.Classes, className);
  }

  Random random = options->seed ? Random(*options->seed) : Random::FromTimeOfDay();
  const GenerationContext context{data, settings, random};
  CharacterRecord record;
  for (uint64_t n = 0; n < options->count; ++n) {
    ResetCharacter(record);
    RollCharacter(record, context, raceIndex, false);
    // The sheet as a new character shows it: its captions and appearance stay
    // when a class is applied afterwards.
    SheetTextInput sheet = SheetTextInputFromValues(ComputeSheetValues(record, data), record);
    if (classIndex > 0) {
      ClassVerdict verdict = CheckClassEligibility(record, data, classIndex);
      if (!verdict.allowed) {
        std::fflush(stdout);
        std::cerr << verdict.title << ": " << verdict.text << "\n";
        return 1;
      }
      ApplyClass(record, context, classIndex);
      SheetTextInput shown = SheetTextInputFromValues(ComputeSheetValues(record, data), record);
      shown.otherLocationName = sheet.otherLocationName;
      sheet = std::move(shown);
    }
    if (options->rtfFile) {
      // The font and size of the print window's preview.
      if (std::optional<std::string> error =
              SaveRtfFile(*options->rtfFile, BuildSheetText(sheet), "Courier New", 8.25)) {
        std::cerr << "korvath-cli character: cannot write " << *options->rtfFile << ": " << *error << "\n";
        return 1;
      }
      continue;
    }
    std::string text = (n > 0 ? std::string(78, '-') + "\r\n" : std::string()) + BuildSheetText(sheet);
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace korvath::cli
