// The odds of a code as delimited text, one line a result, for a spreadsheet:
// the odds window copies it with tabs, `korvath-cli odds --format csv` prints
// it with commas.
#pragma once

#include <string>

#include "core/dice/dice_odds.h"

namespace korvath {

// The three chances of one result, each with only the digits that are right,
// at most `digits` significant ones: counted odds from their exact fractions,
// others within their error bounds (core/dice/probability_text.h).
struct OutcomeChanceTexts {
  std::string equal, atLeast, atMost;
};
OutcomeChanceTexts ChanceTextsOf(const DiceOdds& odds, const DiceOutcome& outcome, int digits);

// A heading line "Result", "P(=)", "P(>=)", "P(<=)" (and `extraHeading` when
// not empty), then a line per result with its chances to 15 digits, each field
// ended by `separator` or the line end. `extra(result)` gives a last field of
// each line when `extraHeading` is set (the odds window's observed counts).
template <typename Extra>
std::string OddsTableText(const DiceOdds& odds, char separator, const std::string& extraHeading,
                          const Extra& extra) {
  std::string text;
  text.reserve(48 * (odds.outcomes.size() + 1));
  for (const char* heading : {"Result", "P(=)", "P(>=)", "P(<=)"}) {
    text += heading;
    text += separator;
  }
  text.pop_back();
  if (!extraHeading.empty()) text += separator + extraHeading;
  text += '\n';
  for (const DiceOutcome& o : odds.outcomes) {
    const OutcomeChanceTexts chances = ChanceTextsOf(odds, o, 15);
    text += std::to_string(o.result);
    for (const std::string* chance : {&chances.equal, &chances.atLeast, &chances.atMost}) {
      text += separator;
      text += *chance;
    }
    if (!extraHeading.empty()) text += separator + extra(o.result);
    text += '\n';
  }
  return text;
}

inline std::string OddsTableText(const DiceOdds& odds, char separator) {
  return OddsTableText(odds, separator, {}, [](int32_t) { return std::string(); });
}

}  // namespace korvath
