// Feeds arbitrary bytes to the exact odds of a dice code. Whatever the code,
// the odds end (the sanitizers catch the rest), and they must describe the
// evaluator: with every outcome listed, the probabilities are a distribution
// over increasing results that holds every result RollDiceCode gives; with too
// many outcomes, those results lie within the least and greatest given.
//
// The same bytes then choose a code of the whole notation, small enough for
// an independent brute-force reference (tests/core/dice/odds_reference.h),
// whose odds must match it: every result, each chance within its bound, only
// right digits printed, the mean and deviation, whether a term can fail.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "../tests/core/dice/odds_reference.h"
#include "core/dice/dice.h"
#include "core/dice/dice_odds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  const korvath::DiceOdds odds = korvath::ComputeDiceOdds(code);
  const korvath::DiceResultRange range = korvath::DiceCodeRange(code);
  if (odds.status == korvath::DiceOddsStatus::kExact) {
    if (odds.outcomes.empty()) std::abort();
    double sum = 0;
    for (size_t i = 0; i < odds.outcomes.size(); ++i) {
      const korvath::DiceOutcome& o = odds.outcomes[i];
      if (i > 0 && o.result <= odds.outcomes[i - 1].result) std::abort();
      if (!(o.equal >= 0 && o.equal <= 1)) std::abort();
      sum += o.equal;
    }
    if (std::abs(sum - 1) > 1e-9) std::abort();
    if (odds.range.least != odds.outcomes.front().result) std::abort();
    if (odds.range.greatest != odds.outcomes.back().result) std::abort();
    if (range.least && *range.least != *odds.range.least) std::abort();
    if (range.greatest && *range.greatest != *odds.range.greatest) std::abort();
    if (!(odds.errorBound >= 0 && odds.errorBound < 1)) std::abort();
  } else {
    if (!odds.outcomes.empty()) std::abort();
    if (odds.range.least != range.least || odds.range.greatest != range.greatest) std::abort();
  }
  korvath::Random random(20240613);
  for (int roll = 0; roll < 4; ++roll) {
    const int32_t result = korvath::RollDiceCode(code, random);
    if (odds.range.least && result < *odds.range.least) std::abort();
    if (odds.range.greatest && result > *odds.range.greatest) std::abort();
    if (odds.status != korvath::DiceOddsStatus::kExact) continue;
    bool listed = false;
    for (const korvath::DiceOutcome& o : odds.outcomes)
      listed = listed || o.result == result;
    if (!listed) std::abort();
  }

  const std::string generated = korvath::reference::CodeGenerator(code).Code();
  if (!korvath::IsReadableDiceCode(generated)) std::abort();
  // Small enough to check a hundred codes a second, sanitizers and all.
  const std::optional<korvath::reference::Odds> ref =
      korvath::reference::OddsReader(generated).Read(20000, 50000);
  if (!ref) return 0;  // too big for brute force
  const std::string mismatch =
      korvath::reference::Mismatch(generated, *ref, korvath::ComputeDiceOdds(generated));
  if (!mismatch.empty()) {
    std::fprintf(stderr, "%s: %s\n", generated.c_str(), mismatch.c_str());
    std::abort();
  }
  return 0;
}
