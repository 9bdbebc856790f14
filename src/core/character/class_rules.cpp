// Whether a character may take a class, and taking it.
#include <string>

#include "core/character/character.h"
#include "core/character/value_text.h"
#include "core/common/numbers.h"
#include "core/dice/dice.h"

namespace korvath {

ClassVerdict CheckClassEligibility(const CharacterRecord& record, const GameData& data, int16_t classIndex) {
  if (!data.Classes.Valid(classIndex)) return {};
  const ClassRecord& cls = data.Classes[classIndex];

  // Each check that fails overwrites an earlier failure, so the message names
  // the last unmet condition: stats in order, then education, then race.
  int failure = 0;
  for (int k = 1; k <= kStatCount; ++k) {
    const std::string& stat = record.base[kStatValues[static_cast<size_t>(k - 1)]];
    if (LeadingNumber(cls.minimumStats[static_cast<size_t>(k - 1)]) > LeadingNumber(stat) &&
        !IsNotApplicable(stat))
      failure = k;
  }
  // A minimum education level that is not a number sets no requirement.
  std::optional<double> minimumEducation = StrictNumber(cls.minimumEducationLevel);
  if (minimumEducation && *minimumEducation > record.educationLevelIndex) failure = 10;

  const std::string raceName = data.Races.Valid(record.raceIndex) ? data.Races[record.raceIndex].name : "";
  const bool allRaces = !cls.allowedRaces.Empty() && cls.allowedRaces[1] == "All";
  if (!allRaces && !IsInList(raceName, cls.allowedRaces)) failure = 11;

  if (failure == 0) return {true, "", ""};
  if (failure <= kStatCount) {
    size_t k = static_cast<size_t>(failure - 1);
    return {
        false, "Minimum Requirement Not Met",
        "The " + cls.name + " class requires minimum " + data.StatNames[k] + " of " + cls.minimumStats[k]};
  }
  if (failure == 10) {
    // The level named by its index; a level the list does not hold is named by
    // the class data's own text.
    std::string levelName = cls.minimumEducationLevel;
    if (auto level = RoundToInt16(*minimumEducation); level && data.EducationLevels.Valid(*level))
      levelName = data.EducationLevels[*level].name;
    return {false, "Minimum Requirement Not Met",
            "The " + cls.name + " class requires minimum " + "Education Level of " + levelName};
  }
  return {false, "Race Restriction",
          "Beings of the " + raceName + " race cannot be of the " + cls.name + " class."};
}

void ApplyClass(CharacterRecord& record, const GenerationContext& context, int16_t classIndex) {
  if (!context.data.Classes.Valid(classIndex)) return;
  const ClassRecord& cls = context.data.Classes[classIndex];
  Random& random = context.random;

  ValueArray& layer = record.classBonus;
  layer[Value::BodyPointTotal] = DecimalText(RollDiceCode(cls.bodyPointBonusCode, random));
  for (size_t k = 0; k < kStatValues.size(); ++k)
    layer[kStatValues[k]] = DecimalText(RollDiceCode(cls.statBonusCodes[k], random));
  for (size_t k = 0; k < kSaveValues.size(); ++k)
    layer[kSaveValues[k]] = cls.saveBonuses[k];
  for (size_t k = 0; k < kPoolAndStrikeValues.size(); ++k)
    layer[kPoolAndStrikeValues[k]] = cls.poolAndStrikeBonuses[k];
  record.classIndex = classIndex;
  record.wealth = cls.wealth;
  ComputeDamages(record, false);
  ClearSelectedAbilities(record);
  ApplyStatMinimum(record, EffectiveStatMinimum(context.settings));
}

}  // namespace korvath
