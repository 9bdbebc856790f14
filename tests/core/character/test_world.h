// A small in-memory game world for the character tests.
#pragma once

#include <string>

#include "core/character/character.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"

namespace korvath::testing {

// A race whose every code is a plain number, so that rolling it draws nothing:
// stats 11..19, saves (K.O., Magic, Death, Toxins, Coma) 21..25, pools and
// strikes 31..39, skills (Run, Jump, Flip, Climb, Swim, Leap) 41..46,
// probabilities (Tackle, Death Blow, Trip, Throw, Hold) 51..55, body points 100,
// every location 10 percent. No abilities and no modifications.
inline RaceRecord PlainRace(std::string name = "Plainfolk") {
  RaceRecord race;
  race.name = std::move(name);
  race.bodyPointTotalCode = "100";
  for (int i = 0; i < kStatCount; ++i)
    race.statCodes[i] = std::to_string(11 + i);
  for (int i = 0; i < kSaveCount; ++i)
    race.saveCodes[i] = std::to_string(21 + i);
  for (int i = 0; i < kPoolAndStrikeCount; ++i)
    race.poolAndStrikeCodes[i] = std::to_string(31 + i);
  for (int i = 0; i < kSpecialSkillCount; ++i)
    race.specialSkillCodes[i] = std::to_string(41 + i);
  for (int i = 0; i < kProbabilityCount; ++i)
    race.probabilityCodes[i] = std::to_string(51 + i);
  race.bodyPointPercents.fill(10.0);
  race.otherLocationName = "Tail";
  race.abilitiesFile = "None";
  race.playerChoosesAbilities = "False";
  race.abilityCountCode = "0";
  race.modificationsFile = "None";
  race.modificationCountCode = "0";
  return race;
}

// An ability whose every bonus code is "0".
inline RaceAbility Ability(std::string name, std::string description = "") {
  RaceAbility ability;
  ability.name = std::move(name);
  ability.description = std::move(description);
  for (Value value : kAbilityLayerValues)
    AbilityBonusCode(ability, value) = "0";
  return ability;
}

// A class with no bonuses, no minimums, education level 1, open to all races.
inline ClassRecord PlainClass(std::string name = "Drifter") {
  ClassRecord cls;
  cls.name = std::move(name);
  cls.wealth = "1500";
  cls.bodyPointBonusCode = "0";
  cls.statBonusCodes.fill("0");
  cls.saveBonuses.fill("0");
  cls.poolAndStrikeBonuses.fill("0");
  cls.minimumStats.fill("0");
  cls.minimumEducationLevel = "1";
  cls.allowedRaces = {"All"};
  return cls;
}

struct World {
  GameData data;
  Settings settings;
  Random random{1};

  World() {
    InitStatNames(data);
    data.Races.Add(PlainRace());
    data.EducationLevels = {{"Unschooled", 1, 40}, {"Schooled", 41, 90}, {"Learned", 91, 100}};
    data.Alignments = {"Neutral"};
    data.Classes.Add(PlainClass());
  }
  GenerationContext Context() { return {data, settings, random}; }
  RaceRecord& Race(int i = 1) { return data.Races[i]; }
};

}  // namespace korvath::testing
