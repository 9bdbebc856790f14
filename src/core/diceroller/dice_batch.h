// The dice roller's rules without the window: the quick-button texts, how a
// quick button extends the code, and rolling a code a number of times into the
// results text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/random.h"
#include "core/dice/notation.h"

namespace korvath {

// How many characters the code box holds.
inline constexpr size_t kDiceCodeBoxLength = 250;

// The captions of the quick buttons, by index; each is also the text the button
// appends. Indexes 0 to 4 form the first row of a group, 5 to 9 the second.
inline constexpr std::array<std::string_view, 10> kQuickDice = {"d2",  "d3",  "d4",  "d6",  "d8",
                                                                "d10", "d12", "d20", "d30", "d100"};
inline constexpr std::array<std::string_view, 10> kQuickMultipliersDivisors = {
    "*2", "*3", "*4", "*10", "*100", "/2", "/3", "/4", "/10", "/100"};
inline constexpr std::array<std::string_view, 10> kQuickBonusesPenalties = {"+1", "+2", "+3", "+4", "+5",
                                                                            "-1", "-2", "-3", "-4", "-5"};

// A quick die added to the code: the die alone on an empty code, otherwise "+"
// and the die ("d6" then "d6+d6"; "3" then "3+d6").
std::string AppendQuickDie(std::string_view code, std::string_view die);
// A multiplier, divisor, bonus or penalty added to the code with no joining
// character ("d6" then "d6*10", then "d6*10+2").
std::string AppendQuickModifier(std::string_view code, std::string_view modifier);

// How many times a batch rolls for the repeat text: its leading number, rounded
// half to even. A count of 0 or less rolls nothing, and so does a count beyond
// the signed 16-bit range of counts (a repeat such as "9E99").
int32_t BatchRollCount(std::string_view repeatText);

// The rolls of a batch in which a term failed (and counted 0, as the rules
// say), and the first such failure.
struct BatchFailures {
  int32_t rolls = 0;
  std::optional<DiceFailure> first;
};

// One batch: reseeds `random` from the clock, then rolls `code` BatchRollCount
// times, each roll drawing fresh numbers. The results in the order rolled;
// with `dice`, the dice of each roll too (RollDiceCodeShown), from the same
// draws; with `failures`, the rolls in which a term failed.
std::vector<int32_t> RollDiceResults(std::string_view code, std::string_view repeatText, Random& random,
                                     std::vector<std::string>* dice = nullptr,
                                     BatchFailures* failures = nullptr);

// The results text of a batch: each result in decimal digits, one a line,
// joined by CR LF with no line end after the last; "" for no results. With
// `dice` (one text per result), each result is followed by a blank and its
// dice when it has any: "13 [6 5 2 (1)]".
std::string BatchResultsText(const std::vector<int32_t>& results,
                             const std::vector<std::string>* dice = nullptr);

// One batch as its results text: BatchResultsText(RollDiceResults(...)).
std::string RollDiceBatch(std::string_view code, std::string_view repeatText, Random& random);

}  // namespace korvath
