// Fuzzes the reader of the dice roller's saved codes (dice-codes.txt), and
// checks that every code and every skipped line names a line of the file, in
// order, and that saving a code keeps what was read and adds or replaces that
// code alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/diceroller/saved_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const korvath::SavedCodes codes = korvath::ReadSavedCodesText(bytes);
  if (codes.codes.size() > korvath::kMaxSavedCodes || codes.skipped.size() > codes.skippedCount) std::abort();
  const size_t lines = size + 1;
  size_t last = 0;
  for (const korvath::SavedCode& code : codes.codes) {
    if (code.line <= last || code.line > lines || code.name.empty() || code.code.empty()) std::abort();
    last = code.line;
  }
  last = 0;
  for (const korvath::SkippedCodeLine& skipped : codes.skipped) {
    if (skipped.line <= last || skipped.line > lines || skipped.reason.empty()) std::abort();
    last = skipped.line;
  }

  const std::string saved = korvath::WithSavedCode(bytes, "Fireball", "8d6");
  const korvath::SavedCodes after = korvath::ReadSavedCodesText(saved);
  const korvath::SavedCode* fireball = after.Find("Fireball");
  if (fireball == nullptr && codes.codes.size() < korvath::kMaxSavedCodes) std::abort();
  if (fireball != nullptr && fireball->code != "8d6") std::abort();
  for (const korvath::SavedCode& code : codes.codes) {
    const korvath::SavedCode* kept = after.Find(code.name);
    if (kept == nullptr || (kept != fireball && kept->code != code.code)) std::abort();
  }
  return 0;
}
