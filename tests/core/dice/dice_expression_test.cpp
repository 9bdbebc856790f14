// The additions to the dice notation: how codes with them are read, rolled and
// shown, and that no code of the older notation changes its value or odds.
#include "core/dice/dice_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/random.h"
#include "core/dice/dice.h"
#include "core/dice/dice_odds.h"
#include "core/dice/kept_dice.h"

namespace korvath {
namespace {

// Every code of tests/fixtures/dice/notation_results.tsv keeps what the
// evaluator gave before the additions: five rolls from a seed and, where kept,
// the odds.
TEST(DiceAdditions, OlderCodesKeepTheirRollsAndOdds) {
  std::ifstream in(KORVATH_FIXTURES_DIR "/dice/notation_results.tsv");
  ASSERT_TRUE(in) << "fixture missing";
  std::string line;
  int codes = 0, withOdds = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');)
      fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u) << line;
    const std::string& code = fields[0];
    SCOPED_TRACE("code \"" + code + "\"");
    ASSERT_NE(DiceCodeFormOf(code), DiceCodeForm::kExtended);
    Random random(std::stoull(fields[1]));
    std::string rolls;
    for (int i = 0; i < 5; ++i)
      rolls += (i ? " " : "") + std::to_string(RollDiceCode(code, random));
    EXPECT_EQ(rolls, fields[2]);
    ++codes;
    if (fields[3] == "-") continue;
    ++withOdds;
    const DiceOdds odds = ComputeDiceOdds(code);
    std::stringstream expected(fields[3]);
    size_t i = 0;
    for (std::string pair; expected >> pair; ++i) {
      ASSERT_LT(i, odds.outcomes.size());
      const size_t colon = pair.find(':');
      EXPECT_EQ(odds.outcomes[i].result, std::stol(pair.substr(0, colon)));
      const double p = std::stod(pair.substr(colon + 1));
      EXPECT_NEAR(odds.outcomes[i].equal, p, 1e-15 + 1e-12 * p) << odds.outcomes[i].result;
    }
    EXPECT_EQ(i, odds.outcomes.size());
  }
  EXPECT_EQ(codes, 600);
  EXPECT_GT(withOdds, 100);
}

TEST(DiceAdditions, ReadsWhatPlayersWrite) {
  struct Case {
    const char* code;
    const char* unread;  // "" when readable, else the message
  };
  for (const Case& c : {
           Case{"4d6dl1", ""},
           Case{"4D6DL1", ""},
           Case{"2d20kh1", ""},
           Case{"2d20k", ""},
           Case{"2d20kl1", ""},
           Case{"5d6dh2", ""},
           Case{"8d6!", ""},
           Case{"2d6r1", ""},
           Case{"4d6r<=2dl1", ""},
           Case{"4d6dl1r<3", ""},  // the rules in any order
           Case{"8d10>=7", ""},
           Case{"6d6=6*2", ""},
           Case{"d%", ""},
           Case{"3d%+(1d4+1)*10", ""},
           Case{"-(2d6-7)/2", ""},
           Case{"((((d6))))", ""},
           Case{"(2d6", "at character 1 (\"(\"): a \"(\" without its \")\""},
           Case{"2d6)", "at character 4 (\")\"): a \")\" without its \"(\""},
           Case{"()", "at character 2 (\")\"): nothing between \"(\" and \")\""},
           Case{"(*3)", "at character 2 (\"*\"): an operator with nothing before it"},
           Case{"(3*)", "at character 3 (\"*\"): an operator with nothing after it"},
           Case{"(3**2)", "at character 4 (\"*\"): two operators in a row"},
           Case{"(3+)", "at character 3 (\"+\"): a sign with no number or dice after it"},
           Case{"(+-3)", "at character 2 (\"+\"): a sign with no number or dice after it"},
           Case{"2*(", "at character 3 (\"(\"): a \"(\" without its \")\""},
           Case{")3", "at character 1 (\")\"): a \")\" without its \"(\""},
           Case{"k3", "at character 1 (\"k\"): a keep or drop rule with no dice before it"},
           Case{"3k", "at character 2 (\"k\"): a keep or drop rule with no dice before it"},
           Case{"!", "at character 1 (\"!\"): an explode rule with no dice before it"},
           Case{"r1+d6", "at character 1 (\"r\"): a reroll rule with no dice before it"},
           Case{">=3", "at character 1 (\">\"): a count rule with no dice before it"},
           Case{"%", "at character 1 (\"%\"): a \"%\" without the \"d\" before it"},
           Case{"4d6kh3>=5", "at character 7 (\">\"): keeping or dropping dice cannot go with counting them"},
           Case{"4d6>=5kh3", "at character 7 (\"k\"): keeping or dropping dice cannot go with counting them"},
           Case{"4d6kh3dl1", "at character 7 (\"d\"): a second keep or drop rule on the same dice"},
           Case{"4d6!!", "at character 5 (\"!\"): a second explode rule on the same dice"},
           Case{"4d6r1r2", "at character 6 (\"r\"): a second reroll rule on the same dice"},
           Case{"4d6r", "at character 4 (\"r\"): a reroll rule without its number (as r1 or r<3)"},
           Case{"4d6>=", "at character 4 (\">\"): a count rule without its number (as >=5)"},
           Case{"4d6h1",
                "at character 4 (\"h\"): an \"h\" or \"l\" without the \"k\" or \"d\" before it (as kh1 or "
                "dl1)"},
           // The older notation's exponent is not read beside the additions.
           Case{"1d6d2+(1)",
                "at character 4 (\"d\"): a second \"d\" after the number of sides (to drop dice, write dl or "
                "dh, as 4d6dl1)"},
           Case{"4d6d1kh1",
                "at character 4 (\"d\"): a second \"d\" after the number of sides (to drop dice, write dl or "
                "dh, as 4d6dl1)"},
           Case{"d!", "at character 2 (\"!\"): dice without a number of sides"},
           Case{"(2d6)3", "at character 6 (\"3\"): a character where a sign, an operator or the end belongs"},
           Case{"(1)(2)", "at character 4 (\"(\"): a character where a sign, an operator or the end belongs"},
           Case{"4d6 dl1", "at character 4 (a blank): a code is written without blanks"},
       }) {
    SCOPED_TRACE(c.code);
    const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(c.code);
    EXPECT_EQ(unread ? UnreadDiceCodeText(c.code, *unread) : "", c.unread);
    EXPECT_EQ(IsReadableDiceCode(c.code), !unread);
    if (unread) {  // worth 0, and nothing is drawn
      Random random(3);
      random.Script({0.5});
      EXPECT_EQ(RollDiceCode(c.code, random), 0);
      EXPECT_FALSE(random.ScriptDone());
      EXPECT_EQ(ComputeDiceOdds(c.code).outcomes.size(), 1u);
    }
  }
  const std::string deep =
      std::string(kMaxDiceNesting + 1, '(') + "1" + std::string(kMaxDiceNesting + 1, ')');
  const std::optional<UnreadDiceCode> unread = FindUnreadDiceCode(deep);
  ASSERT_TRUE(unread);
  EXPECT_EQ(unread->reason, UnreadDiceCode::kTooDeep);
  Random random(1);
  EXPECT_EQ(RollDiceCode(deep, random), 0);
  EXPECT_EQ(RollDiceCode(deep.substr(1, deep.size() - 2), random), 1);
}

// A draw that shows `face` on a die of `sides` sides.
double Face(int face, int sides) {
  return (face - 0.5) / sides;
}

TEST(DiceAdditions, RollsAndShowsEachDie) {
  struct Case {
    const char* code;
    std::vector<int> faces;  // the faces drawn, in order
    int sides;
    int32_t result;
    const char* dice;
  };
  for (const Case& c : {
           Case{"4d6dl1", {6, 1, 5, 2}, 6, 13, "[6 (1) 5 2]"},
           Case{"4d6kh3", {3, 3, 3, 3}, 6, 9, "[3 3 3 (3)]"},
           Case{"2d20kl1", {17, 4}, 20, 4, "[(17) 4]"},
           Case{"2d20k1", {17, 4}, 20, 17, "[17 (4)]"},
           Case{"3d6dh1", {6, 6, 2}, 6, 8, "[6 (6) 2]"},
           Case{"2d6!", {6, 6, 2, 3}, 6, 17, "[6+6+2 3]"},
           Case{"2d6r1", {1, 1, 4}, 6, 5, "[1\u21921 4]"},
           Case{"2d6r<3!", {2, 6, 1, 5}, 6, 12, "[2\u21926+1 5]"},
           Case{"5d10>=7", {7, 10, 3, 6, 9}, 10, 3, "[7* 10* 3 6 9*]"},
           Case{"2d6+(1d6-7)*2", {1, 2, 3}, 6, -5, "[1 2] [3]"},
           Case{"3d6", {4, 5, 2}, 6, 11, "[4 5 2]"},
           Case{"d6*0+2", {4}, 6, 2, "[4]"},
           Case{"2+3", {}, 6, 5, ""},
           Case{"0d6dl1", {}, 6, 0, "[]"},
       }) {
    SCOPED_TRACE(c.code);
    Random random(1), plain(1);
    for (int face : c.faces) {
      random.Script({Face(face, c.sides)});
      plain.Script({Face(face, c.sides)});
    }
    const ShownRoll roll = RollDiceCodeShown(c.code, random);
    EXPECT_EQ(roll.result, c.result);
    EXPECT_EQ(roll.dice, c.dice);
    EXPECT_TRUE(random.ScriptDone());
    EXPECT_EQ(RollDiceCode(c.code, plain), c.result);
  }
}

// A code read once rolls as RollDiceCode rolls it, draw for draw.
TEST(DiceAdditions, APreparedCodeRollsAsTheCodeItself) {
  for (const char* code : {"3d6+2", "4d6dl1", "4d6kh3", "2d20kl1", "8d6!", "4d6r<=2dl1!", "8d10>=7",
                           "(d4+1)*10-d%", "3d6 + 2", "(2d6", "5+", "", "2.5", "40000d6dl1+4"}) {
    SCOPED_TRACE(code);
    const PreparedDiceCode prepared(code);
    Random a(11), b(11), c(12), d(12);
    for (int i = 0; i < 50; ++i) {
      EXPECT_EQ(prepared.Roll(a), RollDiceCode(code, b));
      const ShownRoll one = prepared.RollShown(c), other = RollDiceCodeShown(code, d);
      EXPECT_EQ(one.result, other.result);
      EXPECT_EQ(one.dice, other.dice);
    }
    EXPECT_EQ(a.Next(), b.Next());  // the same number of draws
  }
}

TEST(DiceAdditions, ValuesFollowTheOlderRules) {
  struct Case {
    const char* code;
    int32_t result;
  };
  Random random(5);
  for (const Case& c : {
           Case{"(7)/2", 4},  // half to even
           Case{"(-7)/2", -4},
           Case{"(-5)/2", -2},
           Case{"(3)/(0)+1", 1},            // division by 0 fails its term
           Case{"(2147483647)+(1)", 0},     // a sum past the range gives 0
           Case{"(2147483647+1)*2+3", 3},   // a sub-code past the range gives 0
           Case{"(-2147483647-1)", 0},      // a term's magnitude stops at 2147483647
           Case{"(-2147483647-1)*1+2", 2},  // a product past the range fails
           Case{"(1073741824)*(2)+5", 5},
           Case{"40000d6dl1+4", 4},  // too many dice: the term fails
           Case{"3d1!", 3},          // a die of one side never explodes
           Case{"d1!*5", 5},
           Case{"3d6k0", 0},
           Case{"3d6dl5", 0},
           Case{"3d1k9", 3},
       }) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(RollDiceCode(c.code, random), c.result);
    const DiceOdds odds = ComputeDiceOdds(c.code);
    ASSERT_EQ(odds.outcomes.size(), 1u);
    EXPECT_EQ(odds.outcomes[0].result, c.result);
  }
}

TEST(DiceAdditions, ExplodingStopsAtItsDepth) {
  // One d4 that explodes: 4k + v for v < 4 with chance 4^-(k+1), and after
  // kMaxExplosions the last roll stands.
  const DiceOdds odds = ComputeDiceOdds("d4!");
  ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
  ASSERT_EQ(odds.outcomes.size(), static_cast<size_t>(3 * kMaxExplosions + 4));
  for (const DiceOutcome& o : odds.outcomes) {
    const int k = std::min((o.result - 1) / 4, kMaxExplosions);
    const double expected = std::pow(0.25, k + 1);
    EXPECT_NEAR(o.equal, expected, expected * 1e-12) << o.result;
  }
  EXPECT_EQ(odds.outcomes.back().result, 4 * kMaxExplosions + 4);
  // A die that always explodes in a scripted roll stops there too.
  Random random(1);
  for (int i = 0; i <= kMaxExplosions + 1; ++i)
    random.Script({Face(2, 2)});
  EXPECT_EQ(RollDiceCode("d2!", random), 2 * (kMaxExplosions + 1));
  EXPECT_FALSE(random.ScriptDone());  // the last scripted draw is left over
}

// Keeping and dropping many dice: exact in well under a second, and right by
// independent sums.
TEST(DiceAdditions, KeepsAndDropsAmongManyDice) {
  {
    // 100d100 without its lowest: the mean is the whole mean less the
    // lowest's, whose mean is the sum over v of P(lowest >= v).
    const DiceOdds odds = ComputeDiceOdds("100d100dl1");
    ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
    double lowest = 0;
    for (int v = 1; v <= 100; ++v)
      lowest += std::pow((101.0 - v) / 100, 100);
    EXPECT_NEAR(odds.mean, 100 * 50.5 - lowest, 1e-9);
    EXPECT_EQ(odds.outcomes.front().result, 99);
    EXPECT_EQ(odds.outcomes.back().result, 9900);
    // At least 99 dice show 100.
    const double top = std::pow(0.01, 99) * (0.01 + 100 * 0.99);
    EXPECT_NEAR(odds.outcomes.back().equal, top, top * 1e-9);
  }
  {
    // 1000d6, the ten highest: 60 unless fewer than ten dice show a 6.
    const DiceOdds odds = ComputeDiceOdds("1000d6kh10");
    ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
    double fewer = 0;
    for (int c = 0; c < 10; ++c)
      fewer += std::exp(std::lgamma(1001) - std::lgamma(c + 1) - std::lgamma(1001 - c) +
                        c * std::log(1.0 / 6) + (1000 - c) * std::log(5.0 / 6));
    ASSERT_EQ(odds.outcomes.back().result, 60);
    EXPECT_NEAR(odds.outcomes.back().atMost, 1, 1e-12);
    EXPECT_NEAR(odds.outcomes[odds.outcomes.size() - 2].atMost, fewer, fewer * 1e-9);
  }
}

// Keeping hundreds of a thousand dice: C(1200, 759) alone passes the doubles'
// range, the chances stay finite all the same and add up to 1, and the mean
// is what the counts of dice below each face give: the sum of the k lowest
// is the sum over t of max(0, k - the dice below t), each count binomial.
TEST(DiceAdditions, KeepingManyOfVeryManyDiceStaysFinite) {
  for (const char* code : {"1200d11kl760", "1200d11dh440", "1200d11kh760"}) {
    SCOPED_TRACE(code);
    const DiceOdds odds = ComputeDiceOdds(code);
    ASSERT_EQ(odds.status, DiceOddsStatus::kExact);
    double total = 0;
    for (const DiceOutcome& o : odds.outcomes) {
      ASSERT_TRUE(std::isfinite(o.equal) && std::isfinite(o.equalError)) << o.result;
      total += o.equal;
    }
    EXPECT_NEAR(total, 1, 1e-9);
    const int n = 1200, k = 760, sides = 11;
    long double lowestMean = 0;
    for (int t = 1; t <= sides; ++t) {
      const long double below = (t - 1) / 11.0L;  // the chance that a die shows less than t
      for (int m = 0; m < k; ++m) {               // m dice below t: max(0, k - m) kept at t or above
        const long double pm =
            below == 0 ? (m == 0 ? 1.0L : 0.0L)
                       : std::exp(std::lgamma(n + 1.0L) - std::lgamma(m + 1.0L) - std::lgamma(n - m + 1.0L) +
                                  m * std::log(below) + (n - m) * std::log1p(-below));
        lowestMean += (k - m) * pm;
      }
    }
    // The highest k of the dice are the lowest k of the dice turned over (12 - face).
    const bool highest = std::string(code).find("kh") != std::string::npos;
    const long double mean = highest ? static_cast<long double>(k) * (sides + 1) - lowestMean : lowestMean;
    EXPECT_NEAR(odds.mean, static_cast<double>(mean), 1e-9 * odds.mean);
  }
}

// The two ways of keeping give the same odds, for dice of even and uneven faces.
TEST(DiceAdditions, BothWaysOfKeepingAgree) {
  struct Case {
    const char* code;  // the dice, without a keep rule
    int64_t kept;
  };
  for (const Case& c : {Case{"7d6", 3}, Case{"7d6", 5}, Case{"12d4r1", 4}, Case{"6d8r<=3", 5},
                        Case{"5d3!", 2}, Case{"30d20", 29}, Case{"30d20", 1}}) {
    SCOPED_TRACE(std::string(c.code) + " keeping " + std::to_string(c.kept));
    const DiceExpressionRead read = ReadDiceExpression(c.code);
    ASSERT_TRUE(read.expression);
    const DiceRoll& dice = read.expression->terms[0].factors[0].dice;
    odds::Work work;
    const odds::DieFaces die = odds::DieOf(dice, work);
    const odds::Dist top = odds::KeepHighest(die, dice.count, c.kept, work, odds::KeepWay::kFromTop);
    const odds::Dist bottom = odds::KeepHighest(die, dice.count, c.kept, work, odds::KeepWay::kFromBottom);
    ASSERT_EQ(top.masses.size(), bottom.masses.size());
    double total = 0;
    for (size_t i = 0; i < top.masses.size(); ++i) {
      ASSERT_TRUE(std::isfinite(top.masses[i].p) && std::isfinite(bottom.masses[i].p)) << top.masses[i].value;
      EXPECT_EQ(top.masses[i].value, bottom.masses[i].value);
      EXPECT_NEAR(top.masses[i].p, bottom.masses[i].p, 1e-13 + top.masses[i].p * 1e-10)
          << top.masses[i].value;
      total += top.masses[i].p;
    }
    EXPECT_NEAR(total, 1, 1e-12);
  }
}

}  // namespace
}  // namespace korvath
