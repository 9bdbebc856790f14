// The plain-text character sheet: what the print window previews, prints and
// saves. Laid out for a fixed-pitch font, every line ending in CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/common/numbered_list.h"
#include "core/data/gamedata.h"
#include "core/sheet/sheet_values.h"

namespace korvath {

// The sheet fields as they are displayed (typed edits included), plus the
// record's two lists.
struct SheetTextInput {
  // In the orders of SheetValues.
  std::array<std::string, kGeneralItemCount> generalInformation;
  std::array<std::string, 9> stats;
  std::array<std::string, 14> otherInformation;
  std::array<std::string, 13> bodyPoints;  // [0], the total, is not part of the text
  std::string otherLocationName = "Other";
  std::array<std::string, 6> damages;
  std::array<std::string, 5> probabilities;
  std::array<std::string, 6> specialSkills;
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
