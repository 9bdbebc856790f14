/*
 * Fills the stat name table, looks records up by name in the game data's numbered lists, which
 * start at 1, and adds a sheet value's terms into the text the sheet shows.
 */
#include "data/gamedata.h"

#include "common/numbers.h"

namespace korvath {

void InitStatNames(GameData& data) {
  for (int i = 0; i < kStatCount; ++i)
    data.StatNames[i] = kStatNames[i];
}

bool IsInList(std::string_view text, const NumberedList<std::string>& list) {
  for (const auto& entry : list)
    if (entry == text) return true;
  return false;
}

namespace {
// Scans positions 1 to Count() and returns the first whose name matches exactly, or -1; with
// duplicate names the lowest position wins.
template <typename List>
int16_t FindByName(std::string_view name, const List& list) {
  for (int i = 1; i <= list.Count(); ++i)
    if (list[i].name == name) return static_cast<int16_t>(i);
  return -1;
}
}  // namespace

int16_t FindAbilityIndex(std::string_view name, const NumberedList<RaceAbility>& list) {
  return FindByName(name, list);
}

int16_t FindModificationIndex(std::string_view name, const NumberedList<RaceModification>& list) {
  return FindByName(name, list);
}

int16_t FindEducationLevel(std::string_view name, const GameData& data) {
  int16_t found = FindByName(name, data.EducationLevels);
  // A name that is not found falls back to the first education level.
  return found > 0 ? found : 1;
}

std::string SumValueList(std::initializer_list<std::string_view> values) {
  // Only a leading "n/a" makes the sum "n/a"; later terms count by their leading number.
  if (values.size() > 0 && *values.begin() == "n/a") return "n/a";
  double sum = 0;
  for (std::string_view v : values) {
    auto rounded = RoundToInt32(sum + LeadingNumber(v));
    // A sum that leaves the 32-bit range cannot be shown as a number; the
    // field then stays at the last sum that could.
    if (!rounded) break;
    sum = *rounded;
  }
  return DecimalText(static_cast<int64_t>(sum));
}

}  // namespace korvath
