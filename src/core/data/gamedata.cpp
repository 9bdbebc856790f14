/*
 * Name-based helpers over the game data: lookups compare names exactly and case-sensitively, while
 * looks file names fold case.
 */
#include "core/data/gamedata.h"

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
template <typename List>
int16_t FindByName(std::string_view name, const List& list) {
  const int position = PositionOfName(list, name);
  // PositionOfName gives 0 for no match, turned into -1 here.
  return static_cast<int16_t>(position > 0 ? position : -1);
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
  // Both -1 and a position of 1 give 1, so a missing name reads as the first level.
  return found > 0 ? found : 1;
}

std::string LooksFileName(std::string_view raceName) {
  std::string name = "looks_";
  for (char c : raceName) {
    // Digits are kept too; every other byte, spaces and bytes above 0x7F included, becomes '_':
    // "Ke'tari 2" gives looks_ke_tari_2.dat.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool capital = c >= 'A' && c <= 'Z';
    name += letter ? c : capital ? static_cast<char>(c - 'A' + 'a') : '_';
  }
  return name + ".dat";
}

}  // namespace korvath
