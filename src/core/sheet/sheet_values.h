// The text of every field of the character sheet for one record: what
// SheetWindow::ShowCharacter copies into its controls and what the command line
// prints through the sheet text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/character/character.h"
#include "core/data/gamedata.h"

namespace korvath {

// Positions in the General Information list, in the order of the sheet's boxes
// (txtItem).
enum GeneralItem : size_t {
  kPlayerNameItem,
  kCharacterNameItem,
  kAliasItem,
  kRaceItem,
  kOccupationItem,
  kRankItem,
  kEducationLevelItem,
  kWealthItem,
  kEdgePointsItem,
  kAgeItem,
  kSexItem,
  kHairColorItem,
  kEyeColorItem,
  kHeightItem,
  kWeightItem,
  kGeneralItemCount
};

// Where each typed field is shown in the General Information list.
inline constexpr EnumArray<size_t, TypedField, kTypedFieldCount> kTypedFieldItems = {
    {kPlayerNameItem, kCharacterNameItem, kAliasItem, kOccupationItem, kRankItem, kEdgePointsItem, kAgeItem,
     kSexItem, kHairColorItem, kEyeColorItem, kHeightItem, kWeightItem}};

// The typed field behind General Information box `item`; nothing for the boxes
// the player cannot type in (race, education level, wealth) and any other index.
std::optional<TypedField> TypedFieldAtItem(int item);

// Every list below keeps the order of the sheet's boxes (the window's control
// arrays named after each member).
struct SheetValues {
  // General Information (txtItem), by GeneralItem.
  std::array<std::string, kGeneralItemCount> generalInformation;
  // Whether generalInformation[kRaceItem] replaces the race box's text (only
  // with a race; otherwise the box keeps what it shows).
  bool replaceRace = false;
  // txtBP: the body point total, then Head, Neck, Right Arm, Left Arm, Right
  // Hand, Left Hand, Main Body, Right Leg, Left Leg, Right Foot, Left Foot, Other.
  std::array<std::string, 13> bodyPoints;
  // txtStat: Physical Strength ... Trust.
  std::array<std::string, 9> stats;
  // txtOther: pools, saves (Coma, K.O., Magic, Death, Toxins), dodge, parry,
  // simultaneous attack, the four strikes.
  std::array<std::string, 14> otherInformation;
  // txtSpecialSkills: Run, Jump, Flip, Climb, Swim, Leap.
  std::array<std::string, 6> specialSkills;
  // txtDamage: Punch, Kick, Jump Kick, Stomp, Maul, Attack.
  std::array<std::string, 6> damages;
  // txtProbability: Tackle, Death Blow, Trip, Throw, Hold.
  std::array<std::string, 5> probabilities;
  // The names for lstSpecialAbilities, in order.
  std::vector<std::string> specialAbilities;
  // The cboClass position to select (classIndex - 1), or -1 to leave it as it is.
  int classListPosition = -1;
  // Only for a newly shown character: the name of the race's own location (the
  // caption of lblBPOther) and the lines appended to txtAppearance, each
  // "name : value" + CR LF.
  std::string otherLocationName;
  std::string appearanceLines;
};

// The sheet's values for a record, with the layers summed as the sheet shows them.
SheetValues ComputeSheetValues(const CharacterRecord& record, const GameData& data);

// Whether "Select Special Abilities" is shown for a character of race
// `raceIndex`: the race has special abilities and lets the player choose them.
bool ShowsSelectAbilities(const GameData& data, int16_t raceIndex);

// The caption of the reroll button with n rerolls left: "Reroll Stats (n)".
std::string RerollCaption(int64_t rerollsLeft);

}  // namespace korvath
