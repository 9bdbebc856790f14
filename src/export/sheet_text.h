// The plain-text character sheet: what the print window previews, prints and
// saves. Laid out for a fixed-pitch font, every line ending in CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/numbered_list.h"
#include "data/gamedata.h"
#include "sheet/sheet_values.h"

namespace korvath {

// The sheet fields as they are displayed (typed edits included), plus the
// record's two lists.
struct SheetTextInput {
  std::array<std::string, 15> txtItem;
  std::array<std::string, 9> txtStat;
  std::array<std::string, 14> txtOther;
  std::array<std::string, 13> txtBP;  // [0], the total, is not part of the text
  std::string lblBPOther = "Other";
  std::array<std::string, 6> txtDamage;
  std::array<std::string, 5> txtProbability;
  std::array<std::string, 6> txtSpecialSkills;
  NumberedList<RaceAbility> SelectedAbilities;
  NumberedList<RaceModification> AppliedModifications;
};

// The sheet text.
std::string BuildSheetText(const SheetTextInput& input);

// The input as an empty sheet shows a newly created character: the values and
// captions of `values` (as ShowCharacter writes them after ClearSheet) and the
// record's lists.
SheetTextInput SheetTextInputFromValues(const SheetValues& values, const CharacterRecord& record);

// The wealth as the sheet text writes it: a number (strict reading) rounded with
// halves away from zero, grouped by "," after "$" ("1500" gives "$1,500", "0"
// gives "$", "-1500" gives "-$1,500"); any other text unchanged.
std::string FormatWealth(std::string_view wealth);

}  // namespace korvath
