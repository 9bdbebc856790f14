// Feeds arbitrary bytes to the dice-code evaluator. For a code of the older
// notation the result and the dice drawn must match the literal version of the
// rules, and the dice drawn stay within the limits: at most 32766 per "d" in
// the code, none for a code of more than 32766 characters. A code with the
// additions (keep, drop, explode, reroll, count, parentheses, "d%") must roll
// the same read once or every time, with its dice shown or not, and draw
// nothing when it cannot be read. The sanitizers catch everything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/core/dice/dice_reference.h"
#include "core/dice/dice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  constexpr uint64_t kSeed = 20240613;
  if (korvath::DiceCodeFormOf(code) == korvath::DiceCodeForm::kExtended) {
    korvath::Random plain(kSeed), prepared(kSeed), shown(kSeed);
    const korvath::PreparedDiceCode once{std::string(code)};
    for (int roll = 0; roll < 3; ++roll) {
      const int32_t result = korvath::RollDiceCode(code, plain);
      if (once.Roll(prepared) != result) std::abort();
      if (korvath::RollDiceCodeShown(code, shown).result != result) std::abort();
    }
    const double a = plain.Next(), b = prepared.Next(), c = shown.Next();
    if (a != b || b != c) std::abort();  // a different number of dice drawn
    if (!korvath::IsReadableDiceCode(code)) {
      korvath::Random none(kSeed), fresh(kSeed);
      if (korvath::RollDiceCode(code, none) != 0 || none.Next() != fresh.Next()) std::abort();
    }
    return 0;
  }
  korvath::Random fast(kSeed), slow(kSeed);
  const int32_t result = korvath::RollDiceCode(code, fast);
  const korvath::reference::Roll expected = korvath::reference::RollDiceCode(code, slow);
  if (result != expected.result) std::abort();
  if (fast.Next() != slow.Next()) std::abort();  // a different number of dice drawn

  int64_t dice_letters = 0;
  for (char c : code)
    dice_letters += c == 'd' || c == 'D';
  if (expected.draws > dice_letters * korvath::kMaxDicePerFactor) std::abort();
  if (size > korvath::kMaxDiceCodeLength && expected.draws != 0) std::abort();
  return 0;
}
