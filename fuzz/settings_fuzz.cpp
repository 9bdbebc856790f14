// Fuzzes the reader of the settings file korvath.ini, and checks that a file it
// cannot read leaves the settings as they were, and that the warnings about
// values not taken as written name lines that are there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  korvath::Settings settings;
  settings.MinStat = 12345;
  settings.MaxReroll = -6789;
  std::vector<korvath::SettingsWarning> warnings;
  if (korvath::ApplySettingsText(settings, bytes, &warnings) &&
      (settings.MinStat != 12345 || settings.MaxReroll != -6789 || !warnings.empty()))
    std::abort();
  // Each warning names a line of the file and shows what is written there on
  // one line.
  const long lines = std::count(bytes.begin(), bytes.end(), '\r') + 1;
  for (const korvath::SettingsWarning& warning : warnings) {
    if (warning.line < 1 || warning.line > lines || warning.meaning.empty()) std::abort();
    for (char c : warning.written)
      if (static_cast<unsigned char>(c) < 0x20) std::abort();
  }

  korvath::SettingsLine line = korvath::ParseSettingsLine(bytes.substr(0, bytes.find('\r')));
  if (line.blockLines < 0) std::abort();
  return 0;
}
