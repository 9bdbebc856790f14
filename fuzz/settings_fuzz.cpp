// Fuzzes the reader of the settings file korvath.ini, and checks that a file it
// cannot read leaves the settings as they were.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  korvath::Settings settings;
  settings.MinStat = 12345;
  settings.MaxReroll = -6789;
  if (korvath::ApplySettingsText(settings, bytes) &&
      (settings.MinStat != 12345 || settings.MaxReroll != -6789))
    std::abort();

  korvath::SettingsLine line = korvath::ParseSettingsLine(bytes.substr(0, bytes.find('\r')));
  if (line.blockLines < 0) std::abort();
  return 0;
}
