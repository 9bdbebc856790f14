// The additions to the dice notation, read into a tree: keeping and dropping
// dice ("4d6dl1", "2d20kh1"), exploding dice ("8d6!"), rerolling low faces
// once ("2d6r1", "4d6r<=2"), counting successes ("8d10>=7"), parentheses
// around any sub-code ("(1d4+1)*10"), "d%" for d100, dice of any faces ("4dF",
// "d{0,1,1,2}"), limits on each die ("4d6min3"), divisions that round down or
// up ("floor(d20/2)", "ceil(...)"), keeping among sub-codes ("max(d8!,d6!)",
// "min(...)", "{2d6,3d4,d10}kh1") and a check on a whole sub-code
// ("(2d20kh1+5)>=15").
//
// A code that uses any of them is read here as a whole, by a grammar that has
// no other meaning for them: every such code was worth 0 before they existed,
// since their characters lay outside the notation. Codes written only with
// the older characters never come here, and keep their values and odds
// exactly (core/dice/notation.h reads them).
//
// The grammar, letters in either case:
//   code    = term { sign term } ; the first term may go without its sign
//   term    = [sign] factor { ("*" | "x" | "/" | "\") factor }
//   factor  = number | dice | group [compare target]
//           | "{" list "}" [keep | compare target]
//   group   = "(" code ")" | ("max" | "min") "(" list ")"
//           | ("floor" | "ceil") "(" code ")"
//   list    = code { "," code }
//   dice    = [count] "d" (sides | "%" | "F" | "{" face { "," face } "}") { rule }
//   face    = ["-"] number
//   rule    = "!"                         explode
//           | "r" [compare] number        reroll once ("r1" is "r=1")
//           | keep
//           | compare target              count the dice that hold
//           | ("min" | "max") number      a limit on each die
//   keep    = ("k" | "kh" | "kl" | "dh" | "dl") [number]   keep or drop (1 without a number)
//   compare = "=" | "<" | "<=" | ">" | ">="
//   target  = ["-"] number
// `sides` is digits only: the older notation's exponent ("d6d2", 600 sides)
// is not read here, so "4d6d1" cannot be read rather than rolling 4d60.
//
// What each rule does, in this order, whatever order they are written in:
//   - a die whose first roll holds the reroll condition is rolled once more,
//     and the new roll stands;
//   - a die of 2 or more sides that shows its highest face is rolled again and
//     the roll added, at most kMaxExplosions times for one die;
//   - keep or drop: only the kept dice count ("dl1" keeps all but the lowest;
//     keeping more dice than there are keeps them all);
//   - a count: the result is how many dice hold the condition, not their sum.
//     A count cannot go with keeping or dropping.
//   - a limit: a die whose value (after its reroll and explosions) is below
//     "min" counts as "min", one above "max" as "max".
// "dF" is a die of the faces -1, 0 and 1; "d{...}" a die of the faces written
// (repeats allowed), each face equally likely. Such dice neither explode nor
// reroll.
//
// A list's sub-codes are its entries, rolled in order. "{...}" alone is their
// sum; with a keep rule, only the kept entries count; with a condition, the
// value is how many entries hold it. "max(...)" is "{...}kh1" and "min(...)"
// "{...}kl1". A condition after "(...)", "max(...)", "min(...)", "floor(...)"
// or "ceil(...)" checks the whole sub-code: 1 when it holds, else 0. Inside
// "floor(...)" every division rounds down, inside "ceil(...)" up (the
// innermost one decides); elsewhere half to even.
//
// Values and failures follow the older notation: a term that fails (too many
// dice, a value past the 32-bit range, division by zero) counts 0; a sum past
// that range, of the code or of a sub-code, gives 0. A sub-code's value may
// be negative; multiplying and dividing keep the sign, and division rounds
// half to even on the magnitude.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/dice/notation.h"

namespace korvath {

// The most times one die explodes: its rolls stop there.
inline constexpr int kMaxExplosions = 100;
// The deepest parentheses may nest.
inline constexpr int kMaxDiceNesting = 64;

enum class DiceCompare : uint8_t { kEqual, kLess, kLessEqual, kGreater, kGreaterEqual };

// How a division rounds its quotient.
enum class DiceRounding : uint8_t { kHalfEven, kDown, kUp };

struct DiceCondition {
  DiceCompare compare = DiceCompare::kEqual;
  int64_t value = 0;

  bool Holds(int64_t face) const {
    switch (compare) {
      case DiceCompare::kEqual:
        return face == value;
      case DiceCompare::kLess:
        return face < value;
      case DiceCompare::kLessEqual:
        return face <= value;
      case DiceCompare::kGreater:
        return face > value;
      case DiceCompare::kGreaterEqual:
        return face >= value;
    }
    return false;
  }
};

// One dice factor with its rules.
struct DiceRoll {
  int64_t count = 1;
  int64_t sides = 1;     // at least 1
  bool failing = false;  // more than kMaxDicePerFactor dice, or sides past the 32-bit range
  std::optional<DiceCondition> reroll;
  bool explode = false;
  enum class Keep : uint8_t { kAll, kHighest, kLowest } keep = Keep::kAll;
  int64_t kept = 0;  // with kHighest or kLowest: how many dice count, 0 to count - 1
  std::optional<DiceCondition> success;
  // "dF" and "d{...}": the faces as written, `sides` of them; empty for
  // dice that show 1 to `sides`.
  std::vector<int64_t> faces;
  // "min" and "max": the least and greatest value each die counts as.
  std::optional<int64_t> least, greatest;

  // A plain sum of dice, as the older notation rolls it.
  bool Plain() const {
    return !reroll && !(explode && sides > 1) && keep == Keep::kAll && !success && Numbered() && !Limited();
  }
  // Dice that show 1 to `sides`.
  bool Numbered() const { return faces.empty(); }
  bool Limited() const { return least || greatest; }
  // A die's value within its limits.
  int64_t Limit(int64_t value) const {
    if (least && value < *least) return *least;
    if (greatest && value > *greatest) return *greatest;
    return value;
  }
  // How many dice count towards the result.
  int64_t Counted() const { return keep == Keep::kAll ? count : kept; }
};

struct DiceTermNode;

struct DiceFactorNode {
  // kEntries: sub-codes rolled in order, summed, kept or counted.
  enum class Kind : uint8_t { kNumber, kDice, kGroup, kEntries } kind = Kind::kNumber;
  bool divide = false;
  DiceRounding rounding = DiceRounding::kHalfEven;  // of a division
  int64_t number = 0;                               // kNumber; dice_notation::kHuge when past every range
  DiceRoll dice;                                    // kDice
  std::vector<DiceTermNode> group;                  // kGroup: the sub-code's terms
  // kEntries: each entry's terms; with kHighest or kLowest, `kept` of them
  // count (0 to entries - 1); with `success`, the value is how many hold it.
  std::vector<std::vector<DiceTermNode>> entries;
  DiceRoll::Keep keep = DiceRoll::Keep::kAll;
  int64_t kept = 0;
  std::optional<DiceCondition> success;
};

struct DiceTermNode {
  bool negative = false;
  std::vector<DiceFactorNode> factors;  // at least one
  size_t begin = 0, end = 0;            // where it stands in the code, its sign included
};

struct DiceExpression {
  std::vector<DiceTermNode> terms;  // at least one
};

// A code of the form DiceCodeForm::kExtended read whole, or where it stops
// being readable (then it is worth 0, as any code that cannot be read).
struct DiceExpressionRead {
  std::optional<DiceExpression> expression;
  std::optional<UnreadDiceCode> unread;
};
DiceExpressionRead ReadDiceExpression(std::string_view code);

// acc times or divided by value, as a term's steps take them, for values of
// either sign; nothing for a failure (division by 0, a result past the
// 32-bit range). For values of 0 or more this is the older notation's step.
std::optional<int64_t> DiceStep(int64_t acc, bool divide, int64_t value,
                                DiceRounding rounding = DiceRounding::kHalfEven);

// A code and the label written after it: "2d20kh1+5 # attack" is the code
// "2d20kh1+5" named "attack". The first "#" at the start or after a blank or
// tab starts the label; the blanks around the code and the label are not
// theirs. A text without such a "#" is all code ("1d6#1" cannot be read).
struct DiceLabelled {
  std::string_view code;
  std::string_view label;
  bool labelled = false;
};
DiceLabelled SplitDiceLabel(std::string_view text);

}  // namespace korvath
