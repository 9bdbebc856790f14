// The game data: races with their abilities and modifications, alignments,
// education levels and classes, read once at start-up and read-only afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/common/numbered_list.h"

namespace korvath {

// Stat order: Physical Strength, Physical Endurance, Physical Beauty,
// Intelligence, Mental Endurance, Charisma, Agility, Speed, Trust.
inline constexpr int kStatCount = 9;
// Save order: vs KO, Magic, Death, Toxins, Coma.
inline constexpr int kSaveCount = 5;
// Pool and strike order: Psionic Energy Pool, Blood Pool, Dodge, Parry,
// Simultaneous Attack, Hand to Hand, Firearms, Energy Weapons, Assault Weapons.
inline constexpr int kPoolAndStrikeCount = 9;
// Special skill order: Run, Jump, Flip, Climb, Swim, Leap.
inline constexpr int kSpecialSkillCount = 6;
// Probability order: Tackle, Death Blow, Trip, Throw, Hold.
inline constexpr int kProbabilityCount = 5;
// Location order: Head, Neck, Right Arm, Left Arm, Right Hand, Left Hand,
// Main Body, Right Leg, Left Leg, Right Foot, Left Foot, the race's own location.
inline constexpr int kLocationCount = 12;

// A race's share of the body point total for one location: a number when its
// item in the file reads as a number, otherwise the text read.
using PercentValue = std::variant<double, std::string>;

struct RaceAbility {
  std::string name;
  std::string description;
  // Body point total, Head, Neck, Left Arm, Right Arm, Left Hand, Right Hand,
  // Main Body, Left Leg, Right Leg, Left Foot, Right Foot, the race's location
  // (left before right; the file gives right before left).
  std::array<std::string, 13> bodyPointBonus;
  std::array<std::string, kStatCount> statBonus;
  std::array<std::string, kSaveCount> saveBonus;
  std::array<std::string, kPoolAndStrikeCount> poolAndStrikeBonus;
  std::array<std::string, kSpecialSkillCount> specialSkillBonus;
  bool operator==(const RaceAbility&) const = default;
};

struct RaceModification {
  std::string name;
  std::string value;
  bool operator==(const RaceModification&) const = default;
};

// A race's tables of names and looks (its looks file, looks_RACE.dat), from
// which a new character may draw the identity fields left empty: each list is
// drawn from evenly, each number rolled from its dice code and followed by its
// unit ("172 cm"). An empty list or code draws nothing.
struct RaceLooks {
  NumberedList<std::string> names, aliases, sexes, hairColors, eyeColors;
  std::string ageCode, heightCode, weightCode;
  std::string ageUnit, heightUnit, weightUnit;
};

struct RaceRecord {
  std::string name;
  std::string bodyPointTotalCode;
  std::array<std::string, kStatCount> statCodes;
  std::array<std::string, kSaveCount> saveCodes;
  std::array<std::string, kPoolAndStrikeCount> poolAndStrikeCodes;
  std::array<std::string, kSpecialSkillCount> specialSkillCodes;
  std::array<std::string, kProbabilityCount> probabilityCodes;
  std::array<PercentValue, kLocationCount> bodyPointPercents;
  std::string otherLocationName;
  std::string abilitiesFile;           // a file name, or "None"
  std::string playerChoosesAbilities;  // truth text
  std::string abilityCountCode;
  NumberedList<RaceAbility> abilities;
  std::string modificationsFile;  // a file name, or "None"
  std::string modificationCountCode;
  NumberedList<RaceModification> modifications;
  // The race's looks file, when the data folder has one ("" when not), and
  // its tables.
  std::string looksFile;
  RaceLooks looks;
};

// The name of a race's looks file: "looks_" and the race's name in lower
// case, every character but a letter or digit of ASCII as "_", then ".dat"
// ("Sky Folk" has looks_sky_folk.dat).
std::string LooksFileName(std::string_view raceName);

struct ClassRecord {
  std::string name;
  std::string wealth;
  std::string bodyPointBonusCode;
  std::array<std::string, kStatCount> statBonusCodes;
  std::array<std::string, kSaveCount> saveBonuses;
  std::array<std::string, kPoolAndStrikeCount> poolAndStrikeBonuses;
  std::array<std::string, kStatCount> minimumStats;
  std::string minimumEducationLevel;  // decimal text of an index into EducationLevels
  NumberedList<std::string> allowedRaces;
};

struct EducationLevel {
  std::string name;
  int16_t rollLow = 0;
  int16_t rollHigh = 0;
};

// All the game data of one data folder.
struct GameData {
  NumberedList<RaceRecord> Races;
  NumberedList<std::string> Alignments;
  NumberedList<EducationLevel> EducationLevels;
  NumberedList<ClassRecord> Classes;
  std::array<std::string, kStatCount> StatNames;
};

// The nine stats in file and sheet order.
inline constexpr std::string_view kStatNames[kStatCount] = {"Physical Strength",
                                                            "Physical Endurance",
                                                            "Physical Beauty",
                                                            "Intelligence",
                                                            "Mental Endurance",
                                                            "Charisma",
                                                            "Agility",
                                                            "Speed",
                                                            "Trust"};

// Fills the stat-name table.
void InitStatNames(GameData& data);

// True when some entry equals `text` exactly.
bool IsInList(std::string_view text, const NumberedList<std::string>& list);

// Position (from 1) of the first entry named exactly `name`, or 0: entries
// are named by their `name`, a list of texts by the texts.
template <typename T>
int PositionOfName(const NumberedList<T>& list, std::string_view name) {
  for (int i = 1; i <= list.Count(); ++i) {
    if constexpr (std::is_same_v<T, std::string>) {
      if (list[i] == name) return i;
    } else if (list[i].name == name) {
      return i;
    }
  }
  return 0;
}

// Position of the first entry with that exact name, or -1.
int16_t FindAbilityIndex(std::string_view name, const NumberedList<RaceAbility>& list);
int16_t FindModificationIndex(std::string_view name, const NumberedList<RaceModification>& list);

// Position in EducationLevels of the first level with that exact name; 1 when none.
int16_t FindEducationLevel(std::string_view name, const GameData& data);

}  // namespace korvath
