// korvath-cli roll [--repeat N] [--seed S] [--dice] [--] CODE
// Evaluates a dice code N times and prints each result on its own line; with
// --dice, each result is followed by the dice rolled ("13 [6 5 2 (1)]"); a
// code's label follows last ("17 # attack").
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli.h"
#include "core/common/random.h"
#include "core/dice/dice.h"

namespace korvath::cli {
namespace {

constexpr const char* kUsage = "usage: korvath-cli roll [--repeat N] [--seed S] [--dice] [--] CODE\n";

int Usage() {
  Err() << kUsage;
  return 2;
}

}  // namespace

int RunRoll(const Args& args) {
  uint64_t repeat = 1;
  std::optional<uint64_t> seed;
  bool dice = false;
  size_t i = 0;
  // Options come first; an argument that begins with "--" is an option, and
  // "--" alone ends them, so that a code may begin with "--" too.
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.rfind("--", 0) != 0) break;
    if (arg == "--dice") {
      dice = true;
      continue;
    }
    if (arg != "--repeat" && arg != "--seed") return Usage();
    if (i + 1 == args.size()) return Usage();
    std::optional<uint64_t> value = ReadWholeNumber(args[++i]);
    if (!value) return Usage();
    if (arg == "--repeat")
      repeat = *value;
    else
      seed = *value;
  }
  if (i + 1 != args.size()) return Usage();  // no code, or more than one
  const std::string& code = args[i];
  if (RefuseUnreadableCode("roll", code)) return 1;

  Random random = seed ? Random(*seed) : Random::FromTimeOfDay();
  // Results are gathered into blocks: a stream operation per line would cost
  // as much as the roll itself.
  std::string block;
  auto flush = [&block] {
    Out() << block;
    block.clear();
  };
  const PreparedDiceCode prepared(code);
  std::optional<DiceFailure> failure;
  for (uint64_t n = 0; n < repeat && Out(); ++n) {
    // A roll in which a term fails ends the command: its result, the rules'
    // own, is not the roll the code asks for.
    std::string line;
    if (dice) {
      ShownRoll roll = prepared.RollShown(random);
      failure = roll.failure;
      line = std::to_string(roll.result);
      if (!roll.dice.empty()) line += " " + roll.dice;
    } else {
      line = std::to_string(prepared.Roll(random, &failure));
    }
    if (failure) {
      flush();
      Out().Flush();  // the results before it come first on a terminal
      ReportDiceFailure("roll", code, repeat > 1 ? "failed at roll " + std::to_string(n + 1) : "failed",
                        *failure);
      return 1;
    }
    // A labelled code names each roll as it was written: "17 [12 (4)] # attack".
    if (!prepared.Label().empty()) line += " # " + prepared.Label();
    block += line;
    block += '\n';
    if (block.size() >= 1 << 16 || n + 1 == repeat) flush();
  }
  return 0;
}

}  // namespace korvath::cli
