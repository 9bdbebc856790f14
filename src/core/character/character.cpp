/*
 * Holds the record's small rules: whole-number reading of values, the reset, the stat minimum and
 * access to an ability's bonus code for each value of the ability layer.
 */
#include "core/character/character.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/character/value_text.h"
#include "core/common/numbers.h"

namespace korvath {

// NaN reads as 0, and a value with no int32 rounding is clamped to the nearer int32 limit, so 1e12
// gives 2147483647.
double WholeValue(double value) {
  if (std::isnan(value)) return 0;
  if (auto whole = RoundToInt32(value)) return *whole;
  return value < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

std::string WholeValueText(double value) {
  return DecimalText(static_cast<int64_t>(WholeValue(value)));
}

namespace {

// Where each value of the ability layer sits among an ability's bonus codes.
constexpr auto kAbilityLayerPosition = [] {
  // A value that is not in the ability layer keeps -1, which BonusCode refuses.
  EnumArray<int, Value, kValueCount> position{};
  position.items.fill(-1);
  for (size_t k = 0; k < kAbilityLayerValues.size(); ++k)
    position[kAbilityLayerValues[k]] = static_cast<int>(k);
  return position;
}();

template <typename Ability>
auto& BonusCode(Ability& ability, Value value) {
  // The codes are laid out as 13 body point entries, then stats, saves, pools and strikes, and
  // special skills. Example: position 13 is statBonus[0]. The at() calls also throw when a
  // position falls past its array.
  const int k = kAbilityLayerPosition[value];
  if (k < 0) throw std::out_of_range("not a value of the ability layer");
  constexpr int kStats = 13, kSaves = kStats + kStatCount, kPools = kSaves + kSaveCount,
                kSkills = kPools + kPoolAndStrikeCount;
  if (k < kStats) return ability.bodyPointBonus.at(k);
  if (k < kSaves) return ability.statBonus.at(k - kStats);
  if (k < kPools) return ability.saveBonus.at(k - kSaves);
  if (k < kSkills) return ability.poolAndStrikeBonus.at(k - kPools);
  return ability.specialSkillBonus.at(k - kSkills);
}

}  // namespace

std::string& AbilityBonusCode(RaceAbility& ability, Value value) {
  return BonusCode(ability, value);
}
const std::string& AbilityBonusCode(const RaceAbility& ability, Value value) {
  return BonusCode(ability, value);
}

void ResetCharacter(CharacterRecord& record) {
  // Every text "", the four indices 0, both lists empty.
  record = CharacterRecord{};
}

int32_t EffectiveStatMinimum(const Settings& settings) {
  return settings.EnforceMinStat ? settings.MinStat : 1;
}

// Stats that read "n/a" are skipped. With a minimum of 3, a stat of "2" becomes "3".
void ApplyStatMinimum(CharacterRecord& record, int32_t minimum) {
  for (Value value : kStatValues) {
    std::string& stat = record.base[value];
    if (!IsNotApplicable(stat) && LeadingNumber(stat) < minimum) stat = DecimalText(minimum);
  }
}

}  // namespace korvath
