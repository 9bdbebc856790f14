// The settings file "korvath.ini": a key=value reader with section lines,
// comment lines and a multi-line block form, of which only the keys
// EnforceMinStat, MinStat and MaxReroll have any effect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"

namespace korvath {

inline constexpr const char* kSettingsFileName = "korvath.ini";

// Reads the settings file into `settings`, first creating it with
// WriteDefaultSettings when no file of that name exists. The file is read line
// by line and applied only when read to its end: a file that cannot be read
// (or created) leaves `settings` unchanged and start-up goes on.
void ReadSettings(Settings& settings, const std::filesystem::path& fileName);

// A line of the settings file whose value the program does not take as it is
// written; the value keeps its rule all the same (see ApplySettingsText).
struct SettingsWarning {
  int line = 0;         // the line of the key, from 1
  std::string written;  // the line as written, as a message shows it ("MaxReroll=abc")
  // What the program makes of it: "reads as 0" (MinStat or MaxReroll without
  // a number at the start of a value that is not 0), "is out of range and is
  // ignored", "is neither True, False nor a number and is ignored".
  std::string meaning;
};

// What reading an existing settings file found. It converts to true when the
// file was there and read.
struct SettingsFileRead {
  enum class Status { kRead, kNoFile, kUnreadable };
  Status status = Status::kNoFile;
  // Why a file that is there cannot be read: the system's reason, or where a
  // line or a block value passes kMaxDataLineLength.
  std::string reason;
  // The settings of a file read whose values are not taken as written.
  std::vector<SettingsWarning> warnings;
  explicit operator bool() const { return status == Status::kRead; }
};

// The same without creating the file. When there is no file, or it cannot be
// read, `settings` is left unchanged.
SettingsFileRead ReadExistingSettings(Settings& settings, const std::filesystem::path& fileName);

// Creates the default settings file (nineteen lines, CR LF line ends) where
// nothing at all has that name; it never replaces or opens anything there (a
// folder, a FIFO, a symbolic link that leads nowhere), and the file never
// shows half-written. Returns an error description, or nothing on success.
std::optional<std::string> WriteDefaultSettings(const std::filesystem::path& fileName);

// The exact bytes of the default settings file.
std::string DefaultSettingsText();

// One line of the settings file, split: "key=value" gives its key and value;
// a block line "{key,count}" gives its key and, when the count is at least 1,
// `blockLines`: the value is then the next `count` lines, each followed by
// CR LF, and a block whose count runs past the last line is ignored. A block
// whose count is below 1 has an empty value. Any other line, and a block
// without "," or "}", gives an empty key and value.
struct SettingsLine {
  std::string key;
  std::string value;
  int32_t blockLines = 0;
};
SettingsLine ParseSettingsLine(std::string_view line);

// Applies the settings held by a whole file's bytes to `settings`: lines end
// at a carriage return, and a line feed right after it belongs to the line end
// (a lone line feed is an ordinary character); lines are decoded from
// Windows-1252. A line or block value longer than kMaxDataLineLength leaves
// `settings` unchanged and gives the reason. The lines whose values are not
// taken as written go to `warnings`, when given.
std::optional<std::string> ApplySettingsText(Settings& settings, std::string_view bytes,
                                             std::vector<SettingsWarning>* warnings = nullptr);

}  // namespace korvath
