// Fuzzes the reader of character files. Any input gives a character or one
// message naming the file, never an exception or a crash; a character that
// opens shows a sheet, and saving it and opening that again gives the same
// character, in both layouts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "character/values.h"
#include "common/random.h"
#include "data/gamedata.h"
#include "settings/settings.h"
#include "sheet/character_file.h"
#include "sheet/sheet_session.h"

namespace {

// The names the seed corpus uses (those of the bundled game data).
korvath::GameData MakeData() {
  korvath::GameData data;
  korvath::InitStatNames(data);
  for (const char* name : {"Drifter", "Veilkin"}) {
    korvath::RaceRecord race;
    race.name = name;
    race.otherLocationName = "Tail";
    race.abilitiesFile = "None";
    race.playerChoosesAbilities = "False";
    data.Races.Add(race);
  }
  for (const char* name : {"Scavenger", "Gunslinger"}) {
    korvath::ClassRecord cls;
    cls.name = name;
    data.Classes.Add(cls);
  }
  data.Alignments = {"Principled", "Honourable"};
  int16_t low = 1;
  for (const char* name :
       {"Feral", "Campfire Taught", "Apprenticed", "Schooled", "Archive Scholar", "Pre-Collapse Trained"}) {
    data.EducationLevels.Add({name, low, static_cast<int16_t>(low + 15)});
    low = static_cast<int16_t>(low + 16);
  }
  return data;
}

const korvath::GameData& Data() {
  static const korvath::GameData data = MakeData();
  return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  korvath::OpenedCharacter opened = korvath::ReadCharacterDocument(text, Data(), "fuzz.korvath");
  if (!opened) {
    if (!opened.error.starts_with("cannot open fuzz.korvath: ") || opened.error.size() <= 26) std::abort();
    return 0;
  }
  const korvath::SheetState state = *opened.state;
  if (!state.hasCharacter || !Data().Races.Valid(state.record.raceIndex)) std::abort();

  korvath::Settings settings;
  korvath::Random random(1);
  korvath::SheetSession session(Data(), settings, random);
  session.Start();
  session.Restore(state);
  if (session.SheetText().empty() || session.Modified()) std::abort();

  for (korvath::JsonLayout layout : {korvath::JsonLayout::kPretty, korvath::JsonLayout::kOneLine}) {
    const std::string saved = korvath::CharacterDocument(session.State(), Data(), layout);
    const korvath::OpenedCharacter again = korvath::ReadCharacterDocument(saved, Data(), "again.korvath");
    if (!again || !(*again.state == state)) std::abort();
  }
  return 0;
}
