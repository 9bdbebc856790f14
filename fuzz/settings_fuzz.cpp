// Fuzzes the reader of the settings file korvath.ini, and checks that a block
// never takes more lines than the file has.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  korvath::Settings settings;
  korvath::ApplySettingsText(settings, bytes);

  std::vector<std::string> lines = korvath::SplitSettingsLines(bytes);
  size_t next = 0;
  while (next < lines.size()) {
    const std::string& line = lines[next++];
    korvath::ParseSettingsLine(line, lines, next);
    if (next > lines.size()) std::abort();
  }
  return 0;
}
