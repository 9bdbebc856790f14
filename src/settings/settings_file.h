// The settings file "korvath.ini": a key=value reader with section lines,
// comment lines and a multi-line block form, of which only the keys
// EnforceMinStat, MinStat and MaxReroll have any effect.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace korvath {

inline constexpr const char* kSettingsFileName = "korvath.ini";

// Reads the settings file into `settings`, first creating it with
// WriteDefaultSettings when no file of that name exists. The whole file is read
// before anything is applied: a file that cannot be read (or created) leaves
// `settings` unchanged and start-up goes on.
void ReadSettings(Settings& settings, const std::filesystem::path& fileName);

// The same without creating the file: true when a file was there and read,
// false (settings unchanged) when there is none or it cannot be read.
bool ReadExistingSettings(Settings& settings, const std::filesystem::path& fileName);

// Creates the default settings file (nineteen lines, CR LF line ends) where
// nothing at all has that name; it never replaces or opens anything there (a
// folder, a FIFO, a symbolic link that leads nowhere), and the file never
// shows half-written. Returns an error description, or nothing on success.
std::optional<std::string> WriteDefaultSettings(const std::filesystem::path& fileName);

// The exact bytes of the default settings file.
std::string DefaultSettingsText();

// Splits the file's bytes into lines: a line ends at a carriage return, and a
// line feed right after it belongs to the line end (a lone line feed is an
// ordinary character). Lines are decoded from Windows-1252.
std::vector<std::string> SplitSettingsLines(std::string_view bytes);

struct SettingsEntry {
  std::string key;
  std::string value;
};

// Splits one line: "key=value", or a block line "{key,count}" whose value is the
// next `count` lines of `lines`, each followed by CR LF. `next` is the index in
// `lines` of the first line after `line`; a block moves it past the lines it
// takes. Any other line gives an empty key and value. A block without "," or
// "}" is ignored (empty key and value, no line taken); a block whose count runs
// past the last line takes the remaining lines and is ignored.
SettingsEntry ParseSettingsLine(std::string_view line, const std::vector<std::string>& lines, size_t& next);

// Applies the settings held by a whole file's bytes to `settings`.
void ApplySettingsText(Settings& settings, std::string_view bytes);

}  // namespace korvath
