/*
 * Builds dice codes from quick buttons and rolls one code a requested number of times, one result
 * per line.
 */
#include "diceroller/dice_batch.h"

#include <charconv>
#include <optional>

#include "common/numbers.h"
#include "dice/dice.h"

namespace korvath {

std::string AppendQuickDie(std::string_view code, std::string_view die) {
  std::string result(code);
  // Dice are joined by "+": "" and "d6" give "d6", while "2d6" and "d8" give "2d6+d8".
  if (!result.empty()) result += '+';
  result += die;
  return result;
}

std::string AppendQuickModifier(std::string_view code, std::string_view modifier) {
  std::string result(code);
  // The modifier is appended as is, so it must carry its own sign: "2d6" and "-1" give "2d6-1".
  result += modifier;
  return result;
}

int32_t BatchRollCount(std::string_view repeatText) {
  std::optional<int16_t> count = RoundToInt16(LeadingNumber(repeatText));
  // A number outside the 16-bit range, or one that is zero or negative, asks for no rolls.
  if (!count || *count <= 0) return 0;
  return *count;
}

std::string RollDiceBatch(std::string_view code, std::string_view repeatText, Random& random) {
  random.Reseed();
  const int32_t count = BatchRollCount(repeatText);
  std::string results;
  if (count <= 0) return results;
  // A typical result and its line end; the text grows once or twice at most.
  results.reserve(static_cast<size_t>(count) * 4);
  char digits[16];
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t value = RollDiceCode(code, random);
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    results.append(digits, end);
    if (i < count) results += "\r\n";
  }
  return results;
}

}  // namespace korvath
