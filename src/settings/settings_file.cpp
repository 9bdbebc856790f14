#include "settings/settings_file.h"

#include "common/files.h"
#include "common/numbers.h"
#include "common/text.h"

namespace korvath {

namespace {

// "MinStat" and "MaxReroll": the leading number, rounded half to even. A value
// too large for a 32-bit number leaves the setting as it was.
void SetWholeNumber(int32_t& setting, std::string_view value) {
  if (std::optional<int32_t> number = RoundToInt32(LeadingNumber(value))) setting = *number;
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

std::vector<std::string> SplitSettingsLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(bytes))
    lines.push_back(DecodeCp1252(line));
  return lines;
}

SettingsEntry ParseSettingsLine(std::string_view line, const std::vector<std::string>& lines, size_t& next) {
  SettingsEntry entry;
  if (size_t equals = line.find('='); equals != std::string_view::npos) {
    entry.key = line.substr(0, equals);
    entry.value = line.substr(equals + 1);
    return entry;
  }
  if (line.find('{') == std::string_view::npos) return entry;

  // "{key,count}": the key runs from the second character to the first comma.
  size_t comma = line.find(',');
  if (comma == std::string_view::npos) return entry;
  size_t close = line.find('}', comma + 1);
  if (close == std::string_view::npos) return entry;
  std::optional<int32_t> count = RoundToInt32(LeadingNumber(line.substr(comma + 1, close - comma - 1)));
  if (!count || *count <= 0) {
    entry.key = comma > 1 ? line.substr(1, comma - 1) : std::string_view();
    return entry;
  }
  size_t available = lines.size() - std::min(next, lines.size());
  if (static_cast<size_t>(*count) > available) {
    // The block runs past the end of the file: it takes what is left and is
    // not used.
    next = lines.size();
    return entry;
  }
  entry.key = comma > 1 ? line.substr(1, comma - 1) : std::string_view();
  for (int32_t i = 0; i < *count; ++i) {
    entry.value += lines[next++];
    entry.value += "\r\n";
  }
  return entry;
}

void ApplySettingsText(Settings& settings, std::string_view bytes) {
  std::vector<std::string> lines = SplitSettingsLines(bytes);
  Settings read = settings;
  size_t next = 0;
  while (next < lines.size()) {
    const std::string& line = lines[next++];
    if (line.empty() || line.front() == '[' || line.front() == ';') continue;
    SettingsEntry entry = ParseSettingsLine(line, lines, next);
    if (EqualsIgnoreCase(entry.key, "EnforceMinStat")) {
      // A value that is neither a truth word nor a number is ignored.
      if (std::optional<bool> truth = ReadTruth(entry.value)) read.EnforceMinStat = *truth;
    } else if (EqualsIgnoreCase(entry.key, "MinStat")) {
      SetWholeNumber(read.MinStat, entry.value);
    } else if (EqualsIgnoreCase(entry.key, "MaxReroll")) {
      SetWholeNumber(read.MaxReroll, entry.value);
    }
  }
  settings = read;
}

bool ReadExistingSettings(Settings& settings, const std::filesystem::path& fileName) {
  std::optional<std::string> bytes = ReadWholeFile(fileName.string());
  if (!bytes) return false;
  ApplySettingsText(settings, *bytes);
  return true;
}

void ReadSettings(Settings& settings, const std::filesystem::path& fileName) {
  // A settings file that cannot be created is not fatal: the settings keep
  // their initial values. Whatever else has the name (a FIFO, a link that
  // leads nowhere) stays as it is.
  if (!FileExists(fileName.string())) WriteDefaultSettings(fileName);
  ReadExistingSettings(settings, fileName);
}

}  // namespace korvath
