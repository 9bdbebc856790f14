// Game data with the names the seed corpora of the character-file targets
// use (those of the bundled game data), built in memory once.
#pragma once

#include <cstdint>

#include "core/data/gamedata.h"

namespace korvath::fuzz {

inline GameData MakeCorpusGameData() {
  GameData data;
  InitStatNames(data);
  for (const char* name : {"Drifter", "Veilkin"}) {
    RaceRecord race;
    race.name = name;
    race.otherLocationName = "Tail";
    race.abilitiesFile = "None";
    race.playerChoosesAbilities = "False";
    data.Races.Add(race);
  }
  for (const char* name : {"Scavenger", "Gunslinger"}) {
    ClassRecord cls;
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

inline const GameData& CorpusGameData() {
  static const GameData data = MakeCorpusGameData();
  return data;
}

}  // namespace korvath::fuzz
