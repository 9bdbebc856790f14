// Fuzzes the reader of character files. Any input gives a character or one
// message naming the file, never an exception or a crash; a character that
// opens shows a sheet, and saving it and opening that again gives the same
// character, in both layouts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/character/values.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"
#include "core/sheet/character_file.h"
#include "core/sheet/sheet_session.h"
#include "corpus_game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  korvath::OpenedCharacter opened =
      korvath::ReadCharacterDocument(text, korvath::fuzz::CorpusGameData(), "fuzz.korvath");
  if (!opened) {
    if (!opened.error.starts_with("cannot open fuzz.korvath: ") || opened.error.size() <= 26) std::abort();
    return 0;
  }
  const korvath::SheetState state = *opened.state;
  if (!state.hasCharacter || !korvath::fuzz::CorpusGameData().Races.Valid(state.record.raceIndex))
    std::abort();

  korvath::Settings settings;
  korvath::Random random(1);
  korvath::SheetSession session(korvath::fuzz::CorpusGameData(), settings, random);
  session.Start();
  session.Restore(state);
  if (session.SheetText().empty() || session.Modified()) std::abort();

  for (korvath::JsonLayout layout : {korvath::JsonLayout::kPretty, korvath::JsonLayout::kOneLine}) {
    const std::string saved =
        korvath::CharacterDocument(session.State(), korvath::fuzz::CorpusGameData(), layout);
    const korvath::OpenedCharacter again =
        korvath::ReadCharacterDocument(saved, korvath::fuzz::CorpusGameData(), "again.korvath");
    if (!again || !(*again.state == state)) std::abort();
  }
  return 0;
}
