// Dice of any faces, limits, rounding on request, keeping among sub-codes,
// checks and labels: how they read, roll, show and count.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/common/random.h"
#include "core/dice/dice.h"
#include "core/dice/dice_expression.h"
#include "core/dice/dice_odds.h"

namespace korvath {
namespace {

// Each code is checked three ways: the message built from FindUnreadDiceCode and
// UnreadDiceCodeText, agreement with IsReadableDiceCode, and, for codes that cannot be read, a
// roll worth 0 that takes no draw.
TEST(DiceMechanics, ReadsWhatPlayersWrite) {
  struct Case {
    const char* code;
    const char* unread;  // "" when readable, else the message
  };
  // Readable codes come first: dF, written faces, limits, floor and ceil, max and min, lists kept
  // or counted, checks and labels. Codes that cannot be read follow, and their messages count
  // characters from 1.
  for (const Case& c : {
           Case{"4dF", ""},
           Case{"4df+1", ""},
           Case{"d{0,1,1,2}", ""},
           Case{"2d{-3,5}kh1", ""},
           Case{"4d6min3", ""},
           Case{"4d6max5min2dl1", ""},
           Case{"floor(d20/2)", ""},
           Case{"CEIL(3d6/4)*2", ""},
           Case{"max(d8!,d6!)", ""},
           Case{"min(d20,d20)+5", ""},
           Case{"{2d6,3d4,d10}kh1", ""},
           Case{"{d6,d8,d10}dl1", ""},
           Case{"{d20+5,d20+5}>=15", ""},
           Case{"(2d20kh1+5)>=15", ""},
           Case{"(d20-5)>-2", ""},
           Case{"2d20kh1+5 # attack", ""},
           Case{"4dF!",
                "at character 4 (\"!\"): dice of faces written out (dF, d{...}) cannot explode or reroll"},
           Case{"d{1,2}r1",
                "at character 7 (\"r\"): dice of faces written out (dF, d{...}) cannot explode or reroll"},
           Case{"d{1,x}",
                "at character 5 (\"x\"): a face of d{...} must be a whole number within the 32-bit range (as "
                "d{-1,0,0,2})"},
           Case{"d{1,2", "at character 2 (\"{\"): a \"{\" without its \"}\""},
           Case{"d{3000000000}",
                "at character 3 (\"3\"): a face of d{...} must be a whole number within the 32-bit range (as "
                "d{-1,0,0,2})"},
           Case{"4d6min", "at character 4 (\"m\"): a limit without its number (as min3 or max5)"},
           Case{"4d6min3min2", "at character 8 (\"m\"): a second min or max on the same dice"},
           Case{"4d6min5max3", "at character 8 (\"m\"): a min above the max of the same dice"},
           Case{"min3", "at character 1 (\"m\"): a limit with no dice before it (as 4d6min3 or 2d6max5)"},
           Case{"max(d6,)",
                "at character 8 (\")\"): an empty entry (max(...), min(...) and {...} take codes "
                "between commas, as {2d6,d10})"},
           Case{"{}",
                "at character 2 (\"}\"): an empty entry (max(...), min(...) and {...} take codes between "
                "commas, as {2d6,d10})"},
           Case{"{d6,d8", "at character 1 (\"{\"): a \"{\" without its \"}\""},
           Case{"d6}", "at character 3 (\"}\"): a \"}\" without its \"{\""},
           Case{"d6,d8", "at character 3 (\",\"): a \",\" outside max(...), min(...) and {...}"},
           Case{"(d6,d8)", "at character 4 (\",\"): a \",\" outside max(...), min(...) and {...}"},
           Case{"{d6,d8}kh1>=3",
                "at character 11 (\">\"): keeping or dropping dice cannot go with counting them"},
           Case{"(d6)>=3>=1", "at character 8 (\">\"): a second count rule on the same dice"},
           Case{"floor d6", "at character 1 (\"f\"): a character outside the dice notation"},
           Case{"fire", "at character 1 (\"f\"): a character outside the dice notation"},
           Case{"3max(d6)",
                "at character 2 (\"m\"): a character where a sign, an operator or the end belongs"},
           Case{"# attack", "at character 1 (\"#\"): a label (# text) with no code before it"},
           Case{"d20#attack", "at character 4 (\"#\"): a label is written after a blank (as d20+5 # attack)"},
           Case{"d20 +5 # attack", "at character 4 (a blank): a code is written without blanks"},
       }) {
    // Every failing expectation below is reported with this code attached.
    SCOPED_TRACE(c.code);
    const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(c.code);
    EXPECT_EQ(unread ? UnreadDiceCodeText(c.code, *unread) : "", c.unread);
    EXPECT_EQ(IsReadableDiceCode(c.code), !unread);
    if (unread) {  // worth 0, and nothing is drawn
      Random random(3);
      // One draw is scripted; ScriptDone staying false below shows that the roll of a code that
      // cannot be read left it unused.
      random.Script({0.5});
      EXPECT_EQ(RollDiceCode(c.code, random), 0);
      EXPECT_FALSE(random.ScriptDone());
    }
  }
}

// Codes that held "{", "#", "min", "max", "F" or "//" before these rules keep
// what they gave: a value in the older notation, else 0 with the reason.
TEST(DiceMechanics, OlderCodesWithTheNewCharactersKeepTheirMeaning) {
  // `result` is what RollDiceCode gives; `unread` is the reader's message, empty when the code
  // reads wholly.
  struct Case {
    const char* code;
    int32_t result;
    const char* unread;
  };
  // The roll and the message are checked apart, since a code can still roll a value while the
  // reader reports where it stops: "3+6//2" rolls 3 yet is reported at its second "/".
  for (const Case& c : {
           Case{"3+6//2", 3, "at character 5 (\"/\"): two operators in a row"},  // the older notation's
           Case{"8//2", 0, "at character 3 (\"/\"): two operators in a row"},
           Case{"1d6#1", 0, "at character 4 (\"#\"): a label is written after a blank (as d20+5 # attack)"},
           Case{"abc", 0, "at character 1 (\"a\"): a character outside the dice notation"},
           Case{"n/a", 0, "at character 1 (\"n\"): a character outside the dice notation"},
           Case{"1e3", 0, "at character 2 (\"e\"): a character outside the dice notation"},
           Case{"3d6F", 0, "at character 4 (\"F\"): a character outside the dice notation"},
           Case{"F", 0, "at character 1 (\"F\"): a character outside the dice notation"},
           Case{"max", 0, "at character 1 (\"m\"): a character outside the dice notation"},
           Case{"{1}", 1, ""},  // worth 0 before, a list of one entry now
       }) {
    SCOPED_TRACE(c.code);
    Random random(4);
    EXPECT_EQ(RollDiceCode(c.code, random), c.result);
    const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(c.code);
    EXPECT_EQ(unread ? UnreadDiceCodeText(c.code, *unread) : "", c.unread);
  }
}

// A plain "/" rounds half to even, and floor(...) or ceil(...) sets the rounding of the divisions
// inside. So ceil(5/2)+5/2 is 3 + 2 = 5, since 2.5 outside ceil rounds to the even 2. In
// floor(ceil(7/2)/3) the inner ceil gives 4, then 4/3 floors to 1. Division by 0 fails its term,
// so floor(7/0)+1 is 0 + 1.
TEST(DiceMechanics, DivisionsRoundAsAsked) {
  struct Case {
    const char* code;
    int32_t result;
  };
  // None of these codes holds dice, so one generator serves all of them.
  Random random(5);
  for (const Case& c :
       {Case{"7/2", 4}, Case{"floor(7/2)", 3}, Case{"ceil(7/2)", 4}, Case{"floor((-7)/2)", -4},
        Case{"floor(-7/2)", -3} /* the sign after the product */, Case{"ceil((-7)/2)", -3},
        Case{"floor(9/3)", 3}, Case{"ceil(5/2)+5/2", 5}, Case{"floor(ceil(7/2)/3)", 1},
        Case{"floor((7)/(-2))", -4}, Case{"floor(7/0)+1", 1}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(RollDiceCode(c.code, random), c.result);
  }
}

// A draw that shows face number `face` (from 1) of a die of `faces` faces.
double Face(int face, int faces) {
  // This is the middle of the face's share of [0, 1), away from the edges. Face 3 of 3 gives 2.5 /
  // 3 ≈ 0.833, inside [2/3, 1).
  return (face - 0.5) / faces;
}

// The same draws are scripted into two generators, so the shown and the plain roll are compared on
// identical dice. In the shown text, "[...]" holds a group of dice, "(...)" a dropped value, ↑ or
// ↓ a limit applied, "{...}" a list or check, and "*" a success.
TEST(DiceMechanics, RollsAndShowsEachDie) {
  struct Case {
    const char* code;
    std::vector<std::pair<int, int>> draws;  // face number and faces, in order
    int32_t result;
    const char* dice;
  };
  for (const Case& c : {
           // Faces 3, 1, 2, 3 of dF show +, -, 0, +, which total 1.
           Case{"4dF", {{3, 3}, {1, 3}, {2, 3}, {3, 3}}, 1, "[+ - 0 +]"},
           Case{"3d{0,1,1,2}", {{1, 4}, {4, 4}, {3, 4}}, 3, "[0 2 1]"},
           Case{"4d6min3", {{1, 6}, {5, 6}, {2, 6}, {6, 6}}, 17, "[1\u21913 5 2\u21913 6]"},
           Case{"2d6max4kh1", {{6, 6}, {3, 6}}, 4, "[6\u21934 (3)]"},
           Case{"max(d8,d6)", {{2, 8}, {5, 6}}, 5, "[2] [5] {(2) 5}"},
           Case{"min(d8,d6)", {{2, 8}, {5, 6}}, 2, "[2] [5] {2 (5)}"},
           Case{"{d6,d6,d6}kh2", {{4, 6}, {4, 6}, {1, 6}}, 8, "[4] [4] [1] {4 4 (1)}"},
           Case{"{d6,d6,d6}>=4", {{4, 6}, {3, 6}, {6, 6}}, 2, "[4] [3] [6] {4* 3 6*}"},
           Case{"(2d20kh1+5)>=15", {{9, 20}, {12, 20}}, 1, "[(9) 12] {17*}"},
           Case{"(d20)>=15", {{3, 20}}, 0, "[3] {3}"},
           Case{"{d6,d6}", {{2, 6}, {3, 6}}, 5, "[2] [3] {2 3}"},
           Case{"d20+5 # attack", {{11, 20}}, 16, "[11]"},
       }) {
    SCOPED_TRACE(c.code);
    Random shown(1), plain(1);
    for (const auto& [face, faces] : c.draws) {
      // Each call adds one draw after the earlier ones, in the order the code rolls its dice.
      shown.Script({Face(face, faces)});
      plain.Script({Face(face, faces)});
    }
    const ShownRoll roll = RollDiceCodeShown(c.code, shown);
    EXPECT_EQ(roll.result, c.result);
    EXPECT_EQ(roll.dice, c.dice);
    EXPECT_TRUE(shown.ScriptDone());
    EXPECT_EQ(RollDiceCode(c.code, plain), c.result);
    EXPECT_TRUE(plain.ScriptDone());
  }
}

// The odds of each rule against every sequence of draws: `draws` draws, each
// one of `faces` evenly spaced values (a common multiple of the dice's
// faces), so that the tally is the exact distribution; counted odds must give
// it to the last bit.
TEST(DiceMechanics, OddsMatchEveryDrawSequence) {
  // Each sequence s is read in base `faces`, one digit per draw, and each digit is turned into a
  // midpoint draw. A common multiple such as 24 splits evenly over d4, d6 and d8, so each sequence
  // has the same weight.
  struct Case {
    const char* code;
    int draws;
    int64_t faces;
  };
  for (const Case& c : {
           Case{"4dF", 4, 3},
           Case{"2d{0,1,1,2}-d{-3,5}", 3, 4},
           Case{"3d{-1,-1,0,4,4}kh2", 3, 5},
           Case{"4d6min3", 4, 6},
           Case{"3d6max4dl1", 3, 6},
           Case{"2d6min2>=4", 2, 6},
           Case{"floor(2d6/4)-ceil(d6/4)", 3, 6},
           Case{"floor((d6-4)/3)", 1, 6},
           Case{"max(d8,d6)", 2, 24},
           Case{"min(d4,d6,d8)", 3, 24},
           Case{"{2d4,d6,d8}kh2", 4, 24},
           Case{"{d6,d6,d6}dh1", 3, 6},
           Case{"{d6,d4-2,d8}kl2", 3, 24},
           Case{"{d6,d6+1,2d4}>=5", 4, 12},
           Case{"(2d6kh1+d4)>=6", 3, 12},
           Case{"(d6-d6)<0", 2, 6},
           Case{"{1073741824*d2,1073741824*d2}+1", 2, 2},  // a sum past the range gives 0
           Case{"d6+d4 # damage", 2, 12},
       }) {
    SCOPED_TRACE(c.code);
    // This is faces^draws; for example, 24^4 = 331776 sequences for {2d4,d6,d8}kh2.
    int64_t sequences = 1;
    for (int i = 0; i < c.draws; ++i)
      sequences *= c.faces;
    std::map<int32_t, int64_t> tally;
    for (int64_t s = 0; s < sequences; ++s) {
      Random random(1);
      int64_t rest = s;
      // For s = 5 with 3 faces and 4 draws, the digits are 2, 1, 0, 0, giving draws 2.5/3, 1.5/3,
      // 0.5/3 and 0.5/3.
      for (int i = 0; i < c.draws; ++i, rest /= c.faces)
        random.Script({(static_cast<double>(rest % c.faces) + 0.5) / static_cast<double>(c.faces)});
      ++tally[RollDiceCode(c.code, random)];
      // Every scripted draw must be used, or the tally would not match the sequences counted.
      ASSERT_TRUE(random.ScriptDone());
    }
    const DiceOdds odds = ComputeDiceOdds(c.code);
    ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
    // The tally is in ascending order of result, and it is walked beside the outcomes, so the
    // counts must agree and the outcomes must ascend too.
    ASSERT_EQ(odds.outcomes.size(), tally.size());
    auto it = tally.begin();
    for (const DiceOutcome& o : odds.outcomes) {
      EXPECT_EQ(o.result, it->first);
      const double exact = static_cast<double>(it->second) / static_cast<double>(sequences);
      EXPECT_NEAR(o.equal, exact, o.equalError + 1e-300) << o.result;
      // Besides holding the exact chance, the error that the odds report must itself stay within
      // 1e-14 of that chance.
      EXPECT_LE(o.equalError, 1e-14 * exact) << o.result;
      ++it;
    }
  }
}

// Keeping among sub-codes is counted over values: sums of many dice stay quick.
TEST(DiceMechanics, KeepingAmongLargeSubCodesIsExact) {
  // Counting over values pairs the 101 sums of 20d6 with the 141 sums of 20d8, rather than rolling
  // 40 dice. The range runs from 20, where both are least, to 160.
  const DiceOdds best = ComputeDiceOdds("{20d6,20d8}kh1");
  ASSERT_EQ(best.status, DiceOddsStatus::kExact);
  EXPECT_EQ(best.outcomes.front().result, 20);
  EXPECT_EQ(best.outcomes.back().result, 160);
  // Only 20d8 reaches past 120: there the chance is 20d8's own.
  const DiceOdds eights = ComputeDiceOdds("20d8");
  const DiceOutcome& top = best.outcomes.back();
  // The chance at 160 is 8^-20 ≈ 8.7e-19, so the tolerance is taken relative to it.
  EXPECT_NEAR(top.equal, eights.outcomes.back().equal, 1e-12 * top.equal);
  // The better of the two is never below either: its mean lies above 20d8's.
  EXPECT_GT(best.mean, eights.mean);
  // Each 30d6 has a mean of 105, and the lowest of three lies below that. This is 181^3 triples of
  // values, counted exactly.
  const DiceOdds lowest = ComputeDiceOdds("min(30d6,30d6,30d6)");
  ASSERT_EQ(lowest.status, DiceOddsStatus::kExact);
  EXPECT_LT(lowest.mean, 105);
}

}  // namespace
}  // namespace korvath
