#include "core/settings/settings_file.h"

#include "core/common/files.h"
#include "core/common/numbers.h"
#include "core/common/text.h"
#include "core/data/data_reader.h"
#include "core/data/loader.h"

namespace korvath {

namespace {

// "MinStat" and "MaxReroll": the leading number, rounded half to even. A value
// too large for a 32-bit number leaves the setting as it was. Returns what the
// program makes of a value that is not taken as written: one that reads as 0
// without being a 0, or one out of range; empty otherwise.
std::string SetWholeNumber(int32_t& setting, std::string_view value) {
  const double number = LeadingNumber(value);
  const std::optional<int32_t> rounded = RoundToInt32(number);
  if (!rounded) return "is out of range and is ignored";
  setting = *rounded;
  if (number != 0 || value.find_first_not_of(" \t\n\r") == std::string_view::npos) return {};
  const std::optional<double> strict = StrictNumber(value);
  return strict && *strict == 0 ? std::string() : "reads as 0";
}

}  // namespace

std::string DefaultSettingsText() {
  const std::string blank = ";" + std::string(37, ' ');
  const std::string credit = "Tamsin Vell, 1999";
  const size_t padding = 37 - credit.size();
  const std::string creditLine =
      ";" + std::string(padding / 2, ' ') + credit + std::string(padding - padding / 2, ' ');
  const std::string lines[] = {
      blank,
      "; *** Brixmoor Initialization File ***",
      blank,
      creditLine,
      blank,
      "; Editing this file may cause program ",
      "; to cease functioning!               ",
      ";",
      "",
      "",
      "LastGameType=1",
      "ClassicStartingLevel=0",
      "DeluxeStartingLevel=0",
      "MusicOn=0",
      "SoundOn=0",
      "DeluxeFastMoveDelay=100",
      "DeluxeFastMoveSpeed=50",
      "ClassicFastMoveDelay=100",
      "ClassicFastMoveSpeed=50",
  };
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

std::optional<std::string> WriteDefaultSettings(const std::filesystem::path& fileName) {
  return WriteFileAtomically(fileName.string(), DefaultSettingsText(), ExistingFile::kKeep);
}

SettingsLine ParseSettingsLine(std::string_view line) {
  SettingsLine parsed;
  if (size_t equals = line.find('='); equals != std::string_view::npos) {
    parsed.key = line.substr(0, equals);
    parsed.value = line.substr(equals + 1);
    return parsed;
  }
  if (line.find('{') == std::string_view::npos) return parsed;

  // "{key,count}": the key runs from the second character to the first comma.
  size_t comma = line.find(',');
  if (comma == std::string_view::npos) return parsed;
  size_t close = line.find('}', comma + 1);
  if (close == std::string_view::npos) return parsed;
  parsed.key = comma > 1 ? line.substr(1, comma - 1) : std::string_view();
  std::optional<int32_t> count = RoundToInt32(LeadingNumber(line.substr(comma + 1, close - comma - 1)));
  if (count && *count > 0) parsed.blockLines = *count;
  return parsed;
}

namespace {

// Applies the settings read from `reader`, line by line, so that only one line
// or block value is held at a time. A line or a block value longer than
// kMaxDataLineLength makes the reader throw, and nothing is applied.
void ApplySettings(Settings& settings, DataReader& reader, std::vector<SettingsWarning>* warnings) {
  auto what = [] { return std::string("a settings line"); };
  Settings read = settings;
  std::vector<SettingsWarning> found;
  while (!reader.AtEnd()) {
    const int lineNumber = reader.LineNumber();
    std::string line = reader.ReadLine(what);
    if (line.empty() || line.front() == '[' || line.front() == ';') continue;
    SettingsLine entry = ParseSettingsLine(line);
    if (entry.blockLines > 0) {
      int at = reader.LineNumber() - 1;
      for (int32_t i = 0; i < entry.blockLines; ++i) {
        if (reader.AtEnd()) {
          // The block runs past the end of the file: it takes what is left
          // and is not used.
          entry.key.clear();
          break;
        }
        entry.value += reader.ReadLine(what);
        entry.value += "\r\n";
        if (entry.value.size() > kMaxDataLineLength)
          reader.FailAt(at, "a block value of at most " + std::to_string(kMaxDataLineLength) +
                                " characters, but the block on this line takes more");
      }
    }
    std::string meaning;
    if (EqualsIgnoreCase(entry.key, "EnforceMinStat")) {
      // A value that is neither a truth word nor a number is ignored.
      if (std::optional<bool> truth = ReadTruth(entry.value))
        read.EnforceMinStat = *truth;
      else if (entry.value.find_first_not_of(" \t\n\r") != std::string::npos)
        meaning = "is neither True, False nor a number and is ignored";
    } else if (EqualsIgnoreCase(entry.key, "MinStat")) {
      meaning = SetWholeNumber(read.MinStat, entry.value);
    } else if (EqualsIgnoreCase(entry.key, "MaxReroll")) {
      meaning = SetWholeNumber(read.MaxReroll, entry.value);
    }
    if (!meaning.empty()) found.push_back({lineNumber, Shown(line), std::move(meaning)});
  }
  settings = read;
  if (warnings != nullptr) *warnings = std::move(found);
}

std::string ReasonOf(const DataFileError& error) {
  return "line " + std::to_string(error.line()) + ": " + error.expected();
}

}  // namespace

std::optional<std::string> ApplySettingsText(Settings& settings, std::string_view bytes,
                                             std::vector<SettingsWarning>* warnings) {
  DataReader reader(bytes, kSettingsFileName);
  try {
    ApplySettings(settings, reader, warnings);
  } catch (const DataFileError& error) {
    return ReasonOf(error);
  }
  return std::nullopt;
}

SettingsFileRead ReadExistingSettings(Settings& settings, const std::filesystem::path& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status status = fs::status(fileName, ec);
  if (!fs::exists(status)) {
    // A name that cannot be looked up for another reason than its absence
    // (a folder on the way that cannot be searched) is a file that cannot be
    // read.
    if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
      return {SettingsFileRead::Status::kNoFile, {}, {}};
    return {SettingsFileRead::Status::kUnreadable, ec.message(), {}};
  }
  if (fs::is_directory(status)) return {SettingsFileRead::Status::kUnreadable, "it is a folder", {}};
  // Opening a pipe could wait for ever; a device need not end.
  if (!fs::is_regular_file(status))
    return {SettingsFileRead::Status::kUnreadable, "it is not a plain file", {}};
  // Opened without blocking and only as a regular file, should the name have
  // changed since.
  RegularFileStream file;
  if (std::optional<std::string> failure = file.Open(fileName.string()))
    return {SettingsFileRead::Status::kUnreadable, *failure, {}};
  DataReader reader(file.Stream(), kSettingsFileName);
  SettingsFileRead read{SettingsFileRead::Status::kRead, {}, {}};
  try {
    ApplySettings(settings, reader, &read.warnings);
  } catch (const DataFileError& error) {
    return {SettingsFileRead::Status::kUnreadable, ReasonOf(error), {}};
  }
  return read;
}

void ReadSettings(Settings& settings, const std::filesystem::path& fileName) {
  // A settings file that cannot be created is not fatal: the settings keep
  // their initial values. Whatever else has the name (a FIFO, a link that
  // leads nowhere) stays as it is.
  if (!FileExists(fileName.string())) WriteDefaultSettings(fileName);
  ReadExistingSettings(settings, fileName);
}

}  // namespace korvath
