/*
 * Fills a new character's empty identity fields from its race's looks tables. DrawLooks visits the
 * fields in a fixed order, skips any field that already has text or has no table, and draws each
 * list entry with DrawEntry or each number with RollNumber, all from one shared generator. Because
 * the fields share that generator in this order, reordering the calls changes what each field gets
 * from the same generator state.
 */
#include "core/character/looks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/common/numbers.h"
#include "core/common/text.h"
#include "core/dice/dice.h"

namespace korvath {
namespace {

// An entry of a list, drawn evenly with one number of the generator.
std::string DrawEntry(const NumberedList<std::string>& list, Random& random) {
  // The list counts from 1. A draw of 0.5 on four entries gives floor(2) + 1 = 3. The clamp keeps
  // the index within 1 to Count; callers pass only non-empty lists.
  const int index = static_cast<int>(std::floor(random.Next() * list.Count())) + 1;
  return list[std::clamp(index, 1, list.Count())];
}

// A number rolled from its code, with its unit after a blank.
std::string RollNumber(const std::string& code, const std::string& unit, Random& random) {
  const std::string number = DecimalText(RollDiceCode(code, random));
  return unit.empty() ? number : number + " " + unit;
}

}  // namespace

bool HasLooks(const RaceLooks& looks) {
  return !looks.names.Empty() || !looks.aliases.Empty() || !looks.sexes.Empty() ||
         !looks.hairColors.Empty() || !looks.eyeColors.Empty() || !looks.ageCode.empty() ||
         !looks.heightCode.empty() || !looks.weightCode.empty();
}

std::vector<TypedField> DrawLooks(TypedFieldArray& fields, const RaceLooks& looks, Random& random) {
  std::vector<TypedField> filled;
  auto fill = [&](TypedField field, auto&& draw) {
    // A field holding only blanks counts as empty. The draw runs only when the field is filled, so
    // a kept field takes nothing from the generator.
    if (!TrimSpaces(fields[field]).empty()) return;
    fields[field] = draw();
    filled.push_back(field);
  };
  auto fromList = [&](TypedField field, const NumberedList<std::string>& list) {
    if (!list.Empty()) fill(field, [&] { return DrawEntry(list, random); });
  };
  auto fromCode = [&](TypedField field, const std::string& code, const std::string& unit) {
    if (!code.empty()) fill(field, [&] { return RollNumber(code, unit, random); });
  };
  using enum TypedField;
  fromList(CharacterName, looks.names);
  fromList(Alias, looks.aliases);
  fromCode(Age, looks.ageCode, looks.ageUnit);
  fromList(Sex, looks.sexes);
  fromList(HairColor, looks.hairColors);
  fromList(EyeColor, looks.eyeColors);
  fromCode(Height, looks.heightCode, looks.heightUnit);
  fromCode(Weight, looks.weightCode, looks.weightUnit);
  // The fields are returned in the order they were filled.
  return filled;
}

}  // namespace korvath
