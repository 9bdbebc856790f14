/*
 * Turns quick-button texts into additions to a dice code, and rolls a code as often as its repeat
 * text asks. RollDiceResults reseeds the generator, prepares the code once and rolls it that many
 * times, optionally keeping each roll's dice text and counting the rolls in which a term failed.
 * BatchResultsText joins those results into CR LF lines, each followed by its dice where shown;
 * RollDiceBatch chains the two.
 */
#include "core/diceroller/dice_batch.h"

#include <charconv>
#include <optional>

#include "core/common/numbers.h"
#include "core/dice/dice.h"

namespace korvath {

std::string AppendQuickDie(std::string_view code, std::string_view die) {
  std::string result(code);
  // The '+' joins only a non-empty code: "" plus "d6" stays "d6".
  if (!result.empty()) result += '+';
  result += die;
  return result;
}

std::string AppendQuickModifier(std::string_view code, std::string_view modifier) {
  std::string result(code);
  result += modifier;
  return result;
}

int32_t BatchRollCount(std::string_view repeatText) {
  // A number outside the int16 range gives no value, and so 0 rolls, like zero or negative counts.
  std::optional<int16_t> count = RoundToInt16(LeadingNumber(repeatText));
  if (!count || *count <= 0) return 0;
  return *count;
}

std::vector<int32_t> RollDiceResults(std::string_view code, std::string_view repeatText, Random& random,
                                     std::vector<std::string>* dice, BatchFailures* failures) {
  // Reseeds before the count is checked, so even a batch that rolls nothing reseeds.
  random.Reseed();
  const int32_t count = BatchRollCount(repeatText);
  std::vector<int32_t> results;
  if (dice) dice->clear();
  if (count <= 0) return results;
  results.reserve(static_cast<size_t>(count));
  // Parsed once and reused for every roll.
  const PreparedDiceCode prepared{std::string(code)};
  if (failures) *failures = {};
  for (int32_t i = 1; i <= count; ++i) {
    std::optional<DiceFailure> failure;
    if (dice) {
      ShownRoll roll = prepared.RollShown(random);
      results.push_back(roll.result);
      dice->push_back(std::move(roll.dice));
      failure = roll.failure;
    } else {
      results.push_back(prepared.Roll(random, failures ? &failure : nullptr));
    }
    if (failures && failure) {
      ++failures->rolls;
      // Later failures are only counted; the earliest is kept.
      if (!failures->first) failures->first = failure;
    }
  }
  return results;
}

std::string BatchResultsText(const std::vector<int32_t>& results, const std::vector<std::string>* dice) {
  std::string text;
  // A typical result and its line end; the text grows once or twice at most.
  text.reserve(results.size() * 4);
  char digits[16];
  for (size_t i = 0; i < results.size(); ++i) {
    if (i > 0) text += "\r\n";
    // An int32 needs at most 11 characters, so the 16-byte buffer always fits.
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, results[i]);
    text.append(digits, end);
    if (dice && i < dice->size() && !(*dice)[i].empty()) {
      text += ' ';
      text += (*dice)[i];
    }
  }
  return text;
}

std::string RollDiceBatch(std::string_view code, std::string_view repeatText, Random& random) {
  return BatchResultsText(RollDiceResults(code, repeatText, random));
}

}  // namespace korvath
