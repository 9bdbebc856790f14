// The dice-code evaluator: turns a code such as "3d6", "d100" or "2d6*10+5"
// into one whole number, drawing one random number per die.
//
// The notation, letters in either case:
//   digits, "d" (dice: an optional count, "d", the number of sides),
//   "+" and "-" (the sign of a term; every sign after the first character
//   starts a new term), "*" and "x" (multiply by the factor that follows),
//   "/" and "\" (divide by the factor that follows, rounding half to even).
// Multiplication and division bind tighter than the signs and go strictly
// from left to right, rounding half to even after every step.
//
// Reading a code:
//   - A code written as a plain number in canonical form (CanonicalNumberText:
//     "12", "-4", "2.5", ".5") is that number rounded half to even; this is the
//     only way a fraction is accepted ("0.5" and "1.50" are not canonical).
//   - Any character outside the notation (a blank, ".", another letter) makes
//     the whole code worth 0, and no die is drawn. "" gives 0, "n/a" gives 0.
//   - A dice factor's count is the number before its first "d" (1 when the "d"
//     comes first), its sides the leading number after that "d", where a further
//     "d" starts an exponent: "1d6d2" is one die of 600 sides. A die shows
//     floor(r * sides) + 1 for one draw r in [0, 1), so a die without sides
//     ("3d", "3d0", "d") shows 1.
//   - Dice are drawn term by term, factor by factor, die by die, one draw each.
//
// Failures count 0 for their term while the other terms still count ("5+1d6/0"
// gives 5): a term that is only a sign, division by zero, 32767 or more dice in
// one factor, and a count, sides, dice total, product or quotient outside the
// signed 32-bit range. A failing dice factor draws nothing, a dice total stops
// drawing at the die that takes it out of range, and the rest of its term is
// not rolled.
//
// Where the rules leave the result open, the code gives 0: a canonical plain
// number outside the signed 32-bit range ("1E+20"), a sum of term values outside
// it ("2147483647+1"), and a code of more than 32766 characters (nothing is
// drawn for it).
//
// A code that uses the additions (keep and drop, exploding dice, rerolls,
// counts, parentheses, "d%", "dF", "d{...}", limits, "{...}", "max(...)",
// "min(...)", "floor(...)", "ceil(...)", checks) is read whole by
// core/dice/dice_expression.h, which says what they do; such a code that
// cannot be read is worth 0. A label after the code ("d20+5 # attack") names
// it and changes nothing of its value; a label with no code is worth 0.
//
// Never fails and never throws; the work is one pass over the code plus one
// draw per die (up to kMaxExplosions more for an exploding die), at most
// 32766 dice per factor. How a code is read is decided in one place,
// core/dice/notation.h and core/dice/dice_expression.h, which the exact odds read it
// with too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/random.h"
#include "core/dice/notation.h"  // kMaxDiceCodeLength, kMaxDicePerFactor

namespace korvath {

// Evaluates a dice code. Never fails: a code that cannot be read gives 0, and a
// term that fails (division by zero, a value out of range, too many dice) counts
// 0 while the other terms still count. With `failure`, the first such failure
// of this roll is noted there (it is left alone when there is none).
int32_t RollDiceCode(std::string_view code, Random& random, std::optional<DiceFailure>* failure = nullptr);

// Whether RollDiceCode reads `code` at all: as a code of the notation or as a
// plain number in canonical form ("2.5"). False for "", a code longer than
// kMaxDiceCodeLength, and a code with any other character ("3d6 ", "2d6+1e",
// "0.50", "1E+20"): such a code is worth 0.
bool IsReadableDiceCode(std::string_view code);

// A roll with its dice: the result RollDiceCode gives for the same draws, and
// the dice each dice factor rolled, in the order drawn: "[6 5 2 (1)]" for
// "4d6dl1" (a die that does not count in parentheses), "6+6+2" for a die that
// exploded twice, "1→4" for a die rolled once more, "*" after a die that
// holds a count's condition; one bracket per dice factor, separated by
// blanks; "" when no dice are rolled.
struct ShownRoll {
  int32_t result = 0;
  std::string dice;
  std::optional<DiceFailure> failure;  // the first term of the roll that failed
};
ShownRoll RollDiceCodeShown(std::string_view code, Random& random);

struct DiceExpression;

// A code read once and rolled many times (a batch, korvath-cli roll --repeat):
// each roll gives what RollDiceCode and RollDiceCodeShown give for the same
// draws, without reading the code again.
class PreparedDiceCode {
 public:
  explicit PreparedDiceCode(std::string code);
  int32_t Roll(Random& random, std::optional<DiceFailure>* failure = nullptr) const;
  ShownRoll RollShown(Random& random) const;
  // The label written after the code ("attack" in "d20+5 # attack"), or "".
  const std::string& Label() const { return label_; }

 private:
  std::string code_;
  std::string label_;
  std::shared_ptr<const DiceExpression> expression_;  // a code with the additions, read
  bool unreadable_ = false;                           // a code with the additions that cannot be read
};

}  // namespace korvath
