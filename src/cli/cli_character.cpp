// korvath-cli character --race NAME|any [--class NAME|any-eligible] [--seed S] [--count N]
//                       [--until CONDITION [--tries N]] [--names] [--format text|json] [--save FILE]
//                       [--rtf FILE] [--pdf FILE] [--sheet FILE]
//                       [--out DIR [--as txt|json|korvath|rtf|pdf|sheet]] [--paper a4|letter] [--force]
//                       [FOLDER | --data FOLDER]
// Creates characters of a race as the new-character command does and prints
// each one's sheet text or character file, or saves the one character as a
// character file, a Rich Text file, a PDF or the designed sheet, or saves every character to its
// own file in a folder. No file is replaced unless --force says so, and no
// symbolic link is written through. The race, and the class among those the character
// qualifies for, may be drawn for each character, and each character may be
// rolled again until its stats meet a house rule; --names fills its name and
// looks from the race's looks tables.
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "core/character/character.h"
#include "core/character/stat_condition.h"
#include "core/common/random.h"
#include "core/data/data_error.h"
#include "core/data/loader.h"
#include "core/dice/probability_text.h"
#include "core/export/paper.h"
#include "core/settings/settings_file.h"
#include "core/sheet/character_file.h"
#include "core/sheet/sheet_session.h"

namespace korvath::cli {
namespace {

constexpr const char* kUsage =
    "usage: korvath-cli character --race NAME|any [--class NAME|any-eligible] [--seed S] [--count N] "
    "[--until CONDITION [--tries N]] [--names] [--format text|json] [--save FILE] [--rtf FILE] [--pdf FILE] "
    "[--sheet FILE] [--out DIR [--as txt|json|korvath|rtf|pdf|sheet]] [--paper a4|letter] [--force] "
    "[FOLDER | --data FOLDER]\n";

int Usage() {
  Err() << kUsage;
  return 2;
}

enum class PrintForm { kText, kJson };

// How many characters --until rolls for one that meets its condition, unless
// --tries says, and the most --tries may say.
constexpr uint64_t kDefaultTries = 10000;
constexpr uint64_t kMaxTries = 10'000'000;

struct Options {
  std::optional<std::string> race;
  std::optional<std::string> className;
  std::optional<uint64_t> seed;
  uint64_t count = 1;
  std::optional<std::string> until;  // a house rule on the stats
  std::optional<uint64_t> tries;     // the most characters rolled for one that meets it
  std::optional<PrintForm> format;
  // The files of the one character.
  std::optional<std::string> saveFile;
  std::optional<std::string> rtfFile;
  std::optional<std::string> pdfFile;
  std::optional<std::string> sheetFile;
  // One file a character in this folder, in this form.
  std::optional<std::string> outFolder;
  std::optional<CharacterForm> outForm;
  std::optional<PaperSize> paper;     // of the PDF files; the player's own when not given
  bool force = false;                 // the files replace regular files of the same names
  bool names = false;                 // names and looks drawn from the race's tables
  std::optional<std::string> folder;  // FOLDER or --data FOLDER
};

// Takes the value of an option that has one, `arg` being the option's name;
// false when the option is unknown, the value is refused or the option clashes
// with one given before.
bool ReadOptionValue(Options& options, const std::string& arg, const std::string& value) {
  if (arg == "--race") {
    options.race = value;
  } else if (arg == "--class") {
    options.className = value;
  } else if (arg == "--seed") {
    options.seed = ReadWholeNumber(value);
    if (!options.seed) return false;
  } else if (arg == "--count") {
    std::optional<uint64_t> count = ReadWholeNumber(value);
    if (!count || *count == 0) return false;
    options.count = *count;
  } else if (arg == "--until") {
    options.until = value;
  } else if (arg == "--tries") {
    options.tries = ReadWholeNumber(value);
    if (!options.tries || *options.tries == 0 || *options.tries > kMaxTries) return false;
  } else if (arg == "--data") {
    if (options.folder) return false;
    options.folder = value;
  } else if (arg == "--format") {
    if (value != "text" && value != "json") return false;
    options.format = value == "text" ? PrintForm::kText : PrintForm::kJson;
  } else if (arg == "--save" || arg == "--rtf" || arg == "--pdf" || arg == "--sheet" || arg == "--out") {
    if (value.empty()) return false;
    (arg == "--save"    ? options.saveFile
     : arg == "--rtf"   ? options.rtfFile
     : arg == "--pdf"   ? options.pdfFile
     : arg == "--sheet" ? options.sheetFile
                        : options.outFolder) = value;
  } else if (arg == "--paper") {
    if (options.paper) return false;
    options.paper = PaperNamed(value);
    if (!options.paper) return false;
  } else if (arg == "--as") {
    options.outForm = CharacterFormNamed(value);
    if (!options.outForm) return false;
  } else {
    return false;
  }
  return true;
}

// Whether the options read make a whole command: a race is named, --as goes
// with --out, and --force has a file to replace.
bool OptionsHangTogether(const Options& options) {
  if (!options.race) return false;
  if (options.outForm && !options.outFolder) return false;
  if (options.tries && !options.until) return false;
  if (options.force && !options.saveFile && !options.rtfFile && !options.pdfFile && !options.sheetFile &&
      !options.outFolder)
    return false;
  return true;
}

std::optional<Options> ReadOptions(const Args& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      if (options.folder) return std::nullopt;
      options.folder = arg;
      continue;
    }
    if (arg == "--force" || arg == "--names") {
      (arg == "--force" ? options.force : options.names) = true;
      continue;
    }
    if (i + 1 == args.size()) return std::nullopt;
    if (!ReadOptionValue(options, arg, args[++i])) return std::nullopt;
  }
  if (!OptionsHangTogether(options)) return std::nullopt;
  return options;
}

// The race and the class names that ask for a draw. A race or a class of the
// game data named so is taken by its name, as any other: the exact name wins.
constexpr std::string_view kAnyRace = "any";
constexpr std::string_view kAnyEligibleClass = "any-eligible";

// A list position from 0 to count - 1, drawn uniformly with one number of the
// generator: floor(r * count), kept within the list. `count` is 1 or more.
int DrawPosition(Random& random, int count) {
  const int position = static_cast<int>(std::floor(random.Next() * count));
  return std::clamp(position, 0, count - 1);
}

// The line that says no class accepts the session's character, the `number`th
// of `count`: the class rules' own words when every class refuses it for the
// same reason (always so with one class), else each class with the title of its
// refusal.
std::string NoClassAccepts(const SheetSession& session, uint64_t number, uint64_t count) {
  const GameData& data = session.Data();
  const int16_t raceIndex = session.Character().raceIndex;
  std::string line = "korvath-cli character: no class accepts this " +
                     (data.Races.Valid(raceIndex) ? data.Races[raceIndex].name : std::string()) +
                     " character";
  if (count > 1) line += " (character " + std::to_string(number) + " of " + std::to_string(count) + ")";
  std::vector<ClassVerdict> refusals;
  bool oneReason = true;
  for (int position = 0; position < data.Classes.Count(); ++position) {
    refusals.push_back(session.CheckClass(position));
    oneReason = oneReason && refusals.back().text == refusals.front().text;
  }
  if (oneReason && !refusals.empty()) return line + ": " + refusals.front().text;
  line += "; refused by";
  for (size_t k = 0; k < refusals.size(); ++k)
    line +=
        (k == 0 ? " " : ", ") + data.Classes[static_cast<int>(k) + 1].name + " (" + refusals[k].title + ")";
  return line;
}

// A race's name as part of a file name: a character that a file name cannot
// hold here or on other systems (a slash, a control character, :*?"<>|\) is
// "_".
std::string FileNamePart(std::string_view name) {
  std::string part;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    part += byte < 0x20 || byte == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos
                ? '_'
                : c;
  }
  return part;
}

// "Drifter-07.korvath": the race, the number padded with zeros to the width
// of the count, and the form's extension.
std::string OutFileName(std::string_view race, uint64_t number, uint64_t count, CharacterForm form) {
  std::string digits = std::to_string(number);
  const size_t width = std::to_string(count).size();
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return FileNamePart(race) + "-" + digits + "." + std::string(CharacterFormExtension(form));
}

// The single files of the one character, each looked at before any is
// written, and the folder of --out; the exit status when they are refused.
// The files of --out are looked at one by one as the batch goes (the names
// hang on the races drawn).
std::optional<int> RefuseOutputs(const Options& options) {
  std::vector<SingleFileOutput> outputs;
  for (const auto& [file, option] :
       {std::pair{&options.saveFile, "--save"}, std::pair{&options.rtfFile, "--rtf"},
        std::pair{&options.pdfFile, "--pdf"}, std::pair{&options.sheetFile, "--sheet"}}) {
    if (!file->has_value()) continue;
    if (options.count != 1) {
      Err() << "korvath-cli character: " << option
            << " saves one character; leave out --count or give 1, or save each with --out\n";
      return 2;
    }
    outputs.push_back({option, **file});
  }
  if (options.outFolder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*options.outFolder, ec)) {
      Err() << "korvath-cli character: " << *options.outFolder << " is not a folder\n";
      return 2;
    }
  }
  return RefuseTakenOutputs("character", outputs, options.force);
}

// What --race and --class name: a position in the list, or a draw.
struct Picks {
  std::optional<int> racePosition;
  bool drawRace = false;
  std::optional<int> classPosition;
  bool drawClass = false;
};

// The picks of the options, or the exit status after saying that a name is
// neither one of the data's nor a draw.
std::optional<int> ReadPicks(const SheetSession& session, const Options& options, Picks& picks) {
  const GameData& data = session.Data();
  auto raceName = [](const RaceRecord& race) -> const std::string& { return race.name; };
  auto className = [](const ClassRecord& cls) -> const std::string& { return cls.name; };
  picks.racePosition = session.RacePosition(*options.race);
  picks.drawRace = !picks.racePosition && *options.race == kAnyRace;
  if (!picks.racePosition && !picks.drawRace)
    return UnknownName("character", "race", *options.race, data.Races, raceName);
  if (options.className) {
    picks.classPosition = session.ClassPosition(*options.className);
    picks.drawClass = !picks.classPosition && *options.className == kAnyEligibleClass;
    if (!picks.classPosition && !picks.drawClass)
      return UnknownName("character", "class", *options.className, data.Classes, className);
  }
  return std::nullopt;
}

// The characters of one run, made and written one after another in one
// session, the generator's draws in the order described at RunCharacter.
class CharacterBatch {
 public:
  CharacterBatch(const Options& options, SheetSession& session, Random& random, const Picks& picks,
                 const std::optional<StatCondition>& until, const Settings& settings)
      : options_(options),
        session_(session),
        data_(session.Data()),
        random_(random),
        picks_(picks),
        until_(until),
        settings_(settings) {}

  // The `n`th character (from 0): its race, then its class; false, after a
  // line on standard error, when no class takes it or no character meets
  // the condition of --until within its tries.
  bool Make(uint64_t n) {
    if (!RollUntilTheConditionHolds(n)) return false;
    if (picks_.drawClass) {
      std::vector<int> eligible;
      for (int position = 0; position < data_.Classes.Count(); ++position)
        if (session_.CheckClass(position).allowed) eligible.push_back(position);
      if (eligible.empty()) {
        Out().Flush();
        Err() << NoClassAccepts(session_, n + 1, options_.count) << "\n";
        return false;
      }
      picks_.classPosition =
          eligible[static_cast<size_t>(DrawPosition(random_, static_cast<int>(eligible.size())))];
    }
    if (picks_.classPosition) {
      const ClassVerdict verdict = session_.ChooseClass(*picks_.classPosition);
      if (!verdict.allowed) {
        Out().Flush();
        Err() << verdict.title << ": " << verdict.text << "\n";
        return false;
      }
    }
    if (options_.names) session_.DrawLooks();
    return true;
  }

  // The files of the `n`th character; false, after a line on standard error,
  // at the first that cannot be written.
  bool WriteFiles(uint64_t n) {
    const ExistingFile existing = OutputExistingFile(options_.force);
    if (options_.saveFile && !Write(CharacterForm::kKorvath, *options_.saveFile, existing)) return false;
    if (options_.rtfFile && !Write(CharacterForm::kRtf, *options_.rtfFile, existing)) return false;
    if (options_.pdfFile && !Write(CharacterForm::kPdf, *options_.pdfFile, existing)) return false;
    if (options_.sheetFile && !Write(CharacterForm::kSheet, *options_.sheetFile, existing)) return false;
    if (!options_.outFolder) return true;
    const CharacterForm form = options_.outForm.value_or(CharacterForm::kKorvath);
    const std::filesystem::path path =
        std::filesystem::path(*options_.outFolder) /
        OutFileName(data_.Races[session_.Character().raceIndex].name, n + 1, options_.count, form);
    // A file of the folder is never replaced without --force, and a
    // symbolic link there is never written through.
    struct stat taken;
    if (!options_.force && ::lstat(path.c_str(), &taken) == 0) {
      Out().Flush();
      Err() << "korvath-cli character: " << path.string() << " already exists; give --force to replace it\n";
      return false;
    }
    return Write(form, path.string(), OutputExistingFile(options_.force));
  }

  // Prints the `n`th character in `form`.
  void Print(uint64_t n, PrintForm form) {
    if (form == PrintForm::kJson) {
      // Several documents: one a line.
      Out() << CharacterDocument(session_.State(), data_,
                                 options_.count > 1 ? JsonLayout::kOneLine : JsonLayout::kPretty);
    } else {
      if (n > 0) Out() << std::string(78, '-') << "\r\n";
      Out() << session_.SheetText();
    }
  }

 private:
  void NewCharacter() {
    session_.NewCharacter(picks_.drawRace ? DrawPosition(random_, data_.Races.Count())
                                          : *picks_.racePosition);
  }

  // A new character; with --until, new characters until one's stats meet the
  // condition, saying on standard error how many it took, or that none did.
  bool RollUntilTheConditionHolds(uint64_t n) {
    NewCharacter();
    if (!until_) return true;
    const uint64_t tries = options_.tries.value_or(kDefaultTries);
    const std::string which = options_.count > 1 ? " (character " + std::to_string(n + 1) + " of " +
                                                       std::to_string(options_.count) + ")"
                                                 : std::string();
    for (uint64_t attempt = 1;; ++attempt) {
      if (StatConditionHolds(*until_, session_.Character())) {
        Out().Flush();
        Err() << "korvath-cli character: " << StatConditionText(*until_) << " held at try " << attempt
              << " of " << tries << which << "\n";
        return true;
      }
      if (attempt == tries) break;
      NewCharacter();
    }
    Out().Flush();
    Err() << "korvath-cli character: no character met " << StatConditionText(*until_) << " in " << tries
          << (tries == 1 ? " try" : " tries") << which << ChanceNote() << "\n";
    return false;
  }

  // For a named race: "; the chance for a new Drifter is 0.0012".
  std::string ChanceNote() const {
    if (!picks_.racePosition) return "";
    const auto raceIndex = static_cast<int16_t>(*picks_.racePosition + 1);
    const StatConditionOdds odds = NewCharacterStatConditionOdds(data_, settings_, raceIndex, *until_);
    if (!odds.chance) return "";
    return "; its chance for a new " + data_.Races[raceIndex].name + " is " +
           ProbabilityText(*odds.chance, odds.error, 6);
  }

  bool Write(CharacterForm form, const std::string& path, ExistingFile existing) {
    std::optional<std::string> error =
        WriteCharacterFile(session_, form, path, existing, options_.paper.value_or(LocalPaper()));
    if (error) {
      Out().Flush();
      Err() << "korvath-cli character: " << *error << "\n";
    }
    return !error;
  }

  const Options& options_;
  SheetSession& session_;
  const GameData& data_;
  Random& random_;
  Picks picks_;
  const std::optional<StatCondition>& until_;
  const Settings& settings_;
};

}  // namespace

// The generator's draws, character after character: with --race any one
// number draws the race, then the character is rolled as the new-character
// command rolls it; with --class any-eligible one number then draws the class
// among those the character qualifies for (in the order of the class list),
// and the class's own rolls follow; with --names the draws of the name and
// looks come last. A named race or class draws nothing of
// its own, so its characters are those of a run without these draws.
// With --until, each character is rolled again (its race drawn again with
// --race any) until its stats meet the condition, and only then takes its
// class. A character that no class accepts, or that meets the condition in
// none of its tries, ends the run with status 1; the characters before it
// stay printed or saved.
int RunCharacter(const Args& args) {
  std::optional<Options> options = ReadOptions(args);
  if (!options) return Usage();
  std::optional<StatCondition> until;
  if (options->until) {
    StatConditionReading reading = ReadStatCondition(*options->until);
    if (!reading.condition) {
      Err() << "korvath-cli character: bad stat condition '" << *options->until << "': " << reading.error
            << "\n";
      return 2;
    }
    until = std::move(reading.condition);
  }
  if (std::optional<int> refused = RefuseOutputs(*options)) return *refused;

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
  Picks picks;
  if (std::optional<int> unknown = ReadPicks(session, *options, picks)) return *unknown;

  // The characters are printed unless they go to files; --format prints them
  // whatever else is asked.
  const bool toFiles =
      options->saveFile || options->rtfFile || options->pdfFile || options->sheetFile || options->outFolder;
  const bool print = !toFiles || options->format;
  // Each file of --out is flushed to the disk before it takes its name, and
  // the folder once at the end rather than after every file: 1000 character
  // files took 0.62 s in place of 0.74 s (median of 5, ext4;
  // `time korvath-cli character --race any --seed 5 --count 1000 --out DIR`).
  std::optional<DeferredFolderSync> folderSync;
  if (options->outFolder) folderSync.emplace();
  CharacterBatch batch(*options, session, random, picks, until, settings);
  for (uint64_t n = 0; n < options->count; ++n) {
    if (!batch.Make(n) || !batch.WriteFiles(n)) return 1;
    if (!print) continue;
    batch.Print(n, options->format.value_or(PrintForm::kText));
    if (!Out()) break;
  }
  if (folderSync) {
    if (std::optional<std::string> failure = folderSync->Finish()) {
      Out().Flush();
      Err() << "korvath-cli character: " << *failure << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace korvath::cli
