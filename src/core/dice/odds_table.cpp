/*
 * Writes one result's three chances as text: exact fractions of `ways` when the odds were counted,
 * otherwise each estimate within its error bound.
 */
#include "core/dice/odds_table.h"

#include "core/dice/probability_text.h"

namespace korvath {

namespace {

std::string FractionText(double count, double ways, int digits) {
  char text[kProbabilityTextSize];
  return {text, FractionDigits(text, count, ways, digits)};
}

}  // namespace

OutcomeChanceTexts ChanceTextsOf(const DiceOdds& odds, const DiceOutcome& o, int digits) {
  // Counted odds give both tails from the counts: with ways 36, belowCount 20 and equalCount 6,
  // P(>=) is 16/36 and P(<=) is 26/36.
  if (odds.ways > 0)
    return {FractionText(o.equalCount, odds.ways, digits),
            FractionText(odds.ways - o.belowCount, odds.ways, digits),
            FractionText(o.belowCount + o.equalCount, odds.ways, digits)};
  return {ProbabilityText(o.equal, o.equalError, digits), ProbabilityText(o.atLeast, o.atLeastError, digits),
          ProbabilityText(o.atMost, o.atMostError, digits)};
}

}  // namespace korvath
