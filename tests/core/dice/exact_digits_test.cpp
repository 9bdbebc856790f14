// Every printed digit of exploding and reroll codes against exact fractions.
//
// The reference works the chances out in whole numbers over one common
// denominator (GMP's big integers), from the rules alone: a die rolled once
// more when its first face holds the reroll condition, then, exploding, rolled
// again and added while it shows its highest face, at most 100 times. It
// shares nothing with the odds engine. Each chance the odds print, in the
// 15 digits of tsv and json and the 10 of the table, must be the exact chance
// correctly rounded, or a bound that holds it; and every result whose chance
// is at least 1e-300 must print at least six right digits.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/dice/dice_odds.h"
#include "core/dice/probability_text.h"

namespace korvath {
namespace {

// Chances as whole weights over a common denominator.
struct ExactOdds {
  std::map<int64_t, mpz_class> weights;
  mpz_class denominator = 1;
};

struct Condition {
  char compare = '=';  // '=', '<', 'l' (<=), '>', 'g' (>=)
  int64_t face = 1;
  bool Holds(int64_t f) const {
    switch (compare) {
      case '<':
        return f < face;
      case 'l':
        return f <= face;
      case '>':
        return f > face;
      case 'g':
        return f >= face;
      default:
        return f == face;
    }
  }
  std::string Text() const {
    const std::string op = compare == 'l' ? "<=" : compare == 'g' ? ">=" : std::string(1, compare);
    return op + std::to_string(face);
  }
};

constexpr int kExplosions = 100;

// One die of `sides` faces with its rules.
ExactOdds Die(int64_t sides, const std::optional<Condition>& reroll, bool explode) {
  ExactOdds die;
  // The first roll, over sides^2 when there is a reroll: a face that holds
  // the condition is rolled again, and the second roll stands.
  std::vector<mpz_class> first(static_cast<size_t>(sides + 1), 0);
  mpz_class firstTotal = sides;
  if (reroll) {
    int64_t again = 0;
    for (int64_t f = 1; f <= sides; ++f)
      again += reroll->Holds(f) ? 1 : 0;
    for (int64_t f = 1; f <= sides; ++f)
      first[static_cast<size_t>(f)] = (reroll->Holds(f) ? 0 : sides) + again;
    firstTotal = sides * sides;
  } else {
    for (int64_t f = 1; f <= sides; ++f)
      first[static_cast<size_t>(f)] = 1;
  }
  if (!explode || sides == 1) {
    for (int64_t f = 1; f <= sides; ++f)
      if (first[static_cast<size_t>(f)] != 0) die.weights[f] = first[static_cast<size_t>(f)];
    die.denominator = firstTotal;
    return die;
  }
  // The chain of a highest face: roll n + 1 (n from 0) shows g with chance
  // 1 / sides^(n + 1); all over firstTotal * sides^100.
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), static_cast<unsigned long>(sides), kExplosions);
  die.denominator = firstTotal * scale;
  for (int64_t f = 1; f < sides; ++f)
    if (first[static_cast<size_t>(f)] != 0) die.weights[f] = first[static_cast<size_t>(f)] * scale;
  mpz_class chain = first[static_cast<size_t>(sides)] * scale;  // the weight of reaching this roll
  for (int n = 0; n < kExplosions && chain != 0; ++n) {
    chain /= sides;  // exact: scale holds sides^100
    for (int64_t g = 1; g <= sides; ++g)
      if (g < sides || n + 1 == kExplosions) die.weights[sides * (n + 1) + g] += chain;
  }
  return die;
}

ExactOdds Sum(const ExactOdds& a, const ExactOdds& b) {
  ExactOdds sum;
  sum.denominator = a.denominator * b.denominator;
  for (const auto& [x, wa] : a.weights)
    for (const auto& [y, wb] : b.weights)
      sum.weights[x + y] += wa * wb;
  return sum;
}

ExactOdds Dice(int64_t count, int64_t sides, const std::optional<Condition>& reroll, bool explode) {
  const ExactOdds die = Die(sides, reroll, explode);
  ExactOdds total = die;
  for (int64_t i = 1; i < count; ++i)
    total = Sum(total, die);
  return total;
}

// The exact value of a printed figure ("0.0123", "1.5e-20").
mpq_class Decimal(const std::string& text, int& exponentOfUnit) {
  const size_t e = text.find('e');
  const std::string mantissa = text.substr(0, e);
  int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
  std::string digits;
  for (char c : mantissa)
    if (c == '.')
      exponent -= static_cast<int>(mantissa.size() - mantissa.find('.') - 1);
    else
      digits += c;
  exponentOfUnit = exponent;
  mpq_class value{mpz_class(digits, 10)};
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
  return exponent >= 0 ? mpq_class(value * power) : mpq_class(value / power);
}

mpq_class PowerOfTen(int exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(exponent)));
  return exponent >= 0 ? mpq_class(power) : mpq_class(1, power);
}

// What is wrong with `text` as the print of `exact`, or "".
std::string Wrong(const std::string& text, const mpq_class& exact) {
  if (text.rfind("< ", 0) == 0) {
    int unused = 0;
    if (!(exact < Decimal(text.substr(2), unused))) return "a bound below the chance";
    if (exact >= mpq_class(PowerOfTen(-300))) return "a bound for a chance of at least 1e-300";
    return "";
  }
  int unitExponent = 0;
  const mpq_class shown = Decimal(text, unitExponent);
  const mpq_class off = abs(shown - exact);
  if (off * 2 > PowerOfTen(unitExponent)) return "a digit that is not right";
  if (exact >= mpq_class(PowerOfTen(-300))) {
    // Six right digits: within half a unit of the sixth significant digit.
    mpq_class scaled = shown / PowerOfTen(unitExponent);
    int leading = unitExponent;  // the exponent of the first significant digit
    while (scaled >= 10) {
      scaled /= 10;
      ++leading;
    }
    if (off * 2 > PowerOfTen(leading - 5)) return "fewer than six right digits";
  }
  return "";
}

// An exact chance to 20 digits, for the messages: "0.12345...e-5".
std::string Digits(const mpq_class& exact) {
  mp_exp_t exponent = 0;
  const std::string digits = mpf_class(exact, 96).get_str(exponent, 10, 20);
  return "0." + digits + "e" + std::to_string(exponent);
}

std::string Print(const DiceOdds& odds, double count, double p, double error, int digits) {
  char text[kProbabilityTextSize];
  return odds.ways > 0 ? std::string(text, FractionDigits(text, count, odds.ways, digits))
                       : std::string(text, ProbabilityDigits(text, p, error, digits));
}

// Every printed chance of `code` against the exact odds; "" when all hold.
std::string Check(const std::string& code, const ExactOdds& exact) {
  const DiceOdds odds = ComputeDiceOdds(code);
  if (odds.status != DiceOddsStatus::kExact) return "no exact odds";
  if (odds.outcomes.size() != exact.weights.size())
    return std::to_string(odds.outcomes.size()) + " results, not " + std::to_string(exact.weights.size());
  mpz_class below = 0;
  auto it = exact.weights.begin();
  for (const DiceOutcome& o : odds.outcomes) {
    if (o.result != it->first)
      return "result " + std::to_string(o.result) + " is not " + std::to_string(it->first);
    const mpq_class equal(it->second, exact.denominator), atMost(below + it->second, exact.denominator),
        atLeast(exact.denominator - below, exact.denominator);
    const struct {
      const char* name;
      double count, p, error;
      const mpq_class& exact;
    } figures[] = {{"P(=)", o.equalCount, o.equal, o.equalError, equal},
                   {"P(>=)", odds.ways - o.belowCount, o.atLeast, o.atLeastError, atLeast},
                   {"P(<=)", o.belowCount + o.equalCount, o.atMost, o.atMostError, atMost}};
    for (const auto& f : figures)
      for (int digits : {15, 10}) {
        const std::string text = Print(odds, f.count, f.p, f.error, digits);
        if (const std::string wrong = Wrong(text, f.exact); !wrong.empty())
          return "result " + std::to_string(o.result) + ": " + f.name + " prints " + text + ", " + wrong +
                 " (exactly " + Digits(f.exact) + ")";
      }
    below += it->second;
    ++it;
  }
  return "";
}

TEST(ExactDigits, EveryResultOf3d6ExplodingPrintsOnlyRightDigits) {
  const ExactOdds exact = Dice(3, 6, std::nullopt, true);
  ASSERT_EQ(exact.weights.size(), 1816u);
  EXPECT_EQ(Check("3d6!", exact), "");
}

TEST(ExactDigits, SumsOfExplodingAndRerolledDiceMatchExactFractions) {
  for (const char* code : {"2d10!", "4d6r1", "3d6r<3!", "2d4!+3d3!"}) {
    SCOPED_TRACE(code);
    ExactOdds exact;
    if (std::string(code) == "2d10!")
      exact = Dice(2, 10, std::nullopt, true);
    else if (std::string(code) == "4d6r1")
      exact = Dice(4, 6, Condition{'=', 1}, false);
    else if (std::string(code) == "3d6r<3!")
      exact = Dice(3, 6, Condition{'<', 3}, true);
    else
      exact = Sum(Dice(2, 4, std::nullopt, true), Dice(3, 3, std::nullopt, true));
    EXPECT_EQ(Check(code, exact), "");
  }
}

// Random small codes of one or two terms of dice, each with or without a
// reroll condition and explosion.
TEST(ExactDigits, RandomExplodingAndRerollCodesPrintOnlyRightDigits) {
  std::mt19937_64 random(20240611);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
  constexpr int64_t kSides[] = {2, 3, 4, 5, 6, 8, 10};
  constexpr char kCompare[] = {'=', '<', 'l', '>', 'g'};
  for (int round = 0; round < 24; ++round) {
    std::string code;
    ExactOdds exact;
    const int terms = 1 + pick(2);
    for (int t = 0; t < terms; ++t) {
      const int64_t sides = kSides[pick(7)];
      const bool explode = pick(3) != 0;
      const int64_t count = 1 + pick(explode ? 3 : 5);
      std::optional<Condition> reroll;
      if (pick(2) == 0) reroll = Condition{kCompare[pick(5)], 1 + pick(static_cast<int>(sides))};
      code += (t > 0 ? "+" : "") + std::to_string(count) + "d" + std::to_string(sides) +
              (reroll ? "r" + reroll->Text() : "") + (explode ? "!" : "");
      const ExactOdds dice = Dice(count, sides, reroll, explode);
      exact = t == 0 ? dice : Sum(exact, dice);
    }
    SCOPED_TRACE(code);
    EXPECT_EQ(Check(code, exact), "");
  }
}

}  // namespace
}  // namespace korvath
