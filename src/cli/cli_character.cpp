// korvath-cli character --race NAME [--class NAME] [--seed S] [--count N] [--rtf FILE]
//                       [FOLDER | --data FOLDER]
// Creates characters of a race as the new-character command does and prints
// each one's sheet text, or saves the one character's sheet as the Rich Text
// file the print window writes.
#include <charconv>
#include <cstdint>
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
#include "settings/settings_file.h"
#include "sheet/sheet_session.h"

namespace korvath::cli {
namespace {

constexpr const char* kUsage =
    "usage: korvath-cli character --race NAME [--class NAME] [--seed S] [--count N] [--rtf FILE] "
    "[FOLDER | --data FOLDER]\n";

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
  std::optional<std::string> folder;  // FOLDER or --data FOLDER
};

std::optional<Options> ReadOptions(const Args& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      if (options.folder) return std::nullopt;
      options.folder = arg;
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
    } else if (arg == "--data") {
      if (options.folder) return std::nullopt;
      options.folder = value;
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

}  // namespace

int RunCharacter(const Args& args) {
  std::optional<Options> options = ReadOptions(args);
  if (!options) return Usage();
  if (options->rtfFile && options->count != 1) {
    std::cerr << "korvath-cli character: --rtf saves one character; leave out --count or give 1\n";
    return 2;
  }

  const DataFolderFound found = FindDataFolder("character", options->folder);
  if (found.status != 0) return found.status;
  GameData data;
  Settings settings;
  if (std::optional<int> failed = LoadDataFolder("character", found.folder, data, settings)) return *failed;

  Random random = options->seed ? Random(*options->seed) : Random::FromTimeOfDay();
  // The sheet window's own path: a new character of the race, then the class
  // picked from the sheet's list.
  SheetSession session(data, settings, random);
  session.Start();
  auto raceName = [](const RaceRecord& race) -> const std::string& { return race.name; };
  auto className = [](const ClassRecord& cls) -> const std::string& { return cls.name; };
  const std::optional<int> racePosition = session.RacePosition(*options->race);
  if (!racePosition) return UnknownName("character", "race", *options->race, data.Races, raceName);
  std::optional<int> classPosition;
  if (options->className) {
    classPosition = session.ClassPosition(*options->className);
    if (!classPosition)
      return UnknownName("character", "class", *options->className, data.Classes, className);
  }

  for (uint64_t n = 0; n < options->count; ++n) {
    session.NewCharacter(*racePosition);
    if (classPosition) {
      const ClassVerdict verdict = session.ChooseClass(*classPosition);
      if (!verdict.allowed) {
        Out().flush();
        std::cerr << verdict.title << ": " << verdict.text << "\n";
        return 1;
      }
    }
    if (options->rtfFile) {
      // The font and size of the print window's preview.
      if (std::optional<std::string> error =
              SaveRtfFile(*options->rtfFile, session.SheetText(), "Courier New", 8.25)) {
        std::cerr << "korvath-cli character: " << *error << "\n";
        return 1;
      }
      continue;
    }
    if (n > 0) Out() << std::string(78, '-') << "\r\n";
    if (!(Out() << session.SheetText())) break;
  }
  return 0;
}

}  // namespace korvath::cli
