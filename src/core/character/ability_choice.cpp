/*
 * Keeps the two name lists, the description text and the count of selections left for the
 * abilities window, and turns its clicks into changes to them. The count is kept as decimal text
 * and read back with LeadingNumber on each change. SetNumSkillChoices rolls the count and
 * remembers the roll, FillAbilityLists spends one selection for each ability the character already
 * holds, and DoubleClick moves names between the lists. StoreSelectedAbilities finally copies the
 * chosen race abilities into the record.
 */
#include "core/character/ability_choice.h"

#include <algorithm>

#include "core/common/numbers.h"
#include "core/dice/dice.h"

namespace korvath {

// Null for an index outside Races; the methods then skip their work.
const RaceRecord* AbilityChoice::Race(int16_t raceIndex) const {
  return data_.Races.Valid(raceIndex) ? &data_.Races[raceIndex] : nullptr;
}

void AbilityChoice::ClearEverything() {
  available_.clear();
  chosen_.clear();
  description_ = kInstructions;
  skillsLeft_.clear();
  rolledChoices_.reset();
}

void AbilityChoice::SetNumSkillChoices(int16_t raceIndex, Random& random) {
  const RaceRecord* race = Race(raceIndex);
  // Without a race an empty code is rolled.
  int32_t choices = RollDiceCode(race ? race->abilityCountCode : std::string_view(), random);
  // Kept so that DoubleClick can cap returned selections when the race's code is a dice expression
  // rather than a plain number.
  rolledChoices_ = choices;
  skillsLeft_ = DecimalText(choices);
}

void AbilityChoice::FillAbilityLists(int16_t raceIndex, const CharacterRecord& record) {
  const RaceRecord* race = Race(raceIndex);
  if (!race || race->abilitiesFile == "None") return;
  for (const RaceAbility& ability : race->abilities)
    available_.push_back(ability.name);
  for (const RaceAbility& ability : record.SelectedAbilities) {
    chosen_.push_back(ability.name);
    // Example: a roll of 3 with two abilities already held leaves "1".
    skillsLeft_ = DecimalText(static_cast<int64_t>(LeadingNumber(skillsLeft_)) - 1);
  }
}

void AbilityChoice::Click(int list, int row, const CharacterRecord& record) {
  if (list != kAvailableList || row < 0 || row >= static_cast<int>(available_.size())) return;
  const RaceRecord* race = Race(record.raceIndex);
  if (!race) return;
  int16_t found = FindAbilityIndex(available_[static_cast<size_t>(row)], race->abilities);
  // A name that is not among the race's abilities leaves the description as it was.
  if (found > 0) description_ = race->abilities[found].name + " - " + race->abilities[found].description;
}

void AbilityChoice::DoubleClick(int list, int row, const CharacterRecord& record) {
  const int64_t left = static_cast<int64_t>(LeadingNumber(skillsLeft_));
  if (left > 0 && list == kAvailableList && row >= 0 && row < static_cast<int>(available_.size())) {
    const std::string& name = available_[static_cast<size_t>(row)];
    // A name already chosen is not added twice, and the count stays as it was.
    if (std::find(chosen_.begin(), chosen_.end(), name) != chosen_.end()) return;
    chosen_.push_back(name);
    skillsLeft_ = DecimalText(left - 1);
  } else if (list == kChosenList && row >= 0 && row < static_cast<int>(chosen_.size())) {
    chosen_.erase(chosen_.begin() + row);
    // A selection is given back up to the race's count; when the count is a dice
    // expression, up to the number rolled for this opening.
    const RaceRecord* race = Race(record.raceIndex);
    std::optional<double> limit = race ? StrictNumber(race->abilityCountCode) : std::nullopt;
    if (!limit && rolledChoices_) limit = *rolledChoices_;
    // Example: with code "3" and 0 left, removing gives "1"; with 3 left, the count stays at "3".
    if (limit && *limit > static_cast<double>(left)) skillsLeft_ = DecimalText(left + 1);
  }
}

void AbilityChoice::StoreSelectedAbilities(CharacterRecord& record) const {
  record.SelectedAbilities.Clear();
  const RaceRecord* race = Race(record.raceIndex);
  if (!race) return;
  for (const std::string& name : chosen_) {
    int16_t found = FindAbilityIndex(name, race->abilities);
    // Names the race no longer holds are dropped, and without a race the list stays empty.
    if (found > 0) record.SelectedAbilities.Add(race->abilities[found]);
  }
}

}  // namespace korvath
