// The special abilities choice: the state and rules behind the window where the
// player picks which of the race's special abilities the character has. The
// window copies the two lists, the description and the count into its controls
// and passes the player's clicks back in.
//
// The sheet command runs, in order: ClearEverything, SetNumSkillChoices and
// FillAbilityLists with the character's race, ClearSelectedAbilities, the window
// (its "Done" runs StoreSelectedAbilities), ResolveAbilityBonuses and the sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/character/character.h"
#include "core/common/random.h"
#include "core/data/gamedata.h"

namespace korvath {

class AbilityChoice {
 public:
  // The two lists, as the window numbers them.
  static constexpr int kAvailableList = 0;
  static constexpr int kChosenList = 1;

  static constexpr const char* kInstructions =
      "Double click on the skills you want in the left box to add them to the right box.  "
      "Double click the skills in the right box to remove them.";

  explicit AbilityChoice(const GameData& data) : data_(data) {}

  // Empties both lists, shows the instructions and empties the count.
  void ClearEverything();

  // Rolls the race's ability count code: the number of selections the player may
  // hold in this opening.
  void SetNumSkillChoices(int16_t raceIndex, Random& random);

  // Lists the race's abilities on the left and the character's current abilities
  // on the right, each lowering the count by one. Nothing for a race without
  // special abilities ("None").
  void FillAbilityLists(int16_t raceIndex, const CharacterRecord& record);

  // A click on row `row` (from 0; -1 for none) of list `list`: a row of the
  // available list shows that ability's description.
  void Click(int list, int row, const CharacterRecord& record);

  // A double-click on row `row` (from 0; -1 for none) of list `list`: adds an
  // available name to the chosen list while selections are left, or takes a
  // chosen one off and gives its selection back up to the race's count.
  void DoubleClick(int list, int row, const CharacterRecord& record);

  // "Done": the character's SelectedAbilities become copies of the race's
  // abilities named in the chosen list, in its order.
  void StoreSelectedAbilities(CharacterRecord& record) const;

  // The names of list `list` (kAvailableList or kChosenList), in order.
  const std::vector<std::string>& Names(int list) const { return list == kChosenList ? chosen_ : available_; }
  // The caption of the count: decimal text, possibly negative; "" after
  // ClearEverything.
  const std::string& SkillsLeftText() const { return skillsLeft_; }
  // The text of the description box.
  const std::string& DescriptionText() const { return description_; }

 private:
  const RaceRecord* Race(int16_t raceIndex) const;

  const GameData& data_;
  std::vector<std::string> available_;
  std::vector<std::string> chosen_;
  std::string skillsLeft_;
  std::string description_;
  std::optional<int32_t> rolledChoices_;  // the count rolled for this opening
};

}  // namespace korvath
