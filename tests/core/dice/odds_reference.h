// An independent reference for the exact odds of codes with the additions to
// the notation, and a generator of random codes to check them on.
//
// The reference reads a code with its own small reader and works out its
// distribution by brute force, in long double: every face of every die, every
// tuple of dice for keeping and dropping, every pair of values for a step of
// the arithmetic. It shares nothing with the odds engine but the rules: it is
// slow and only for small codes. The generator writes codes of the whole
// notation (signs, products, quotients, parentheses, keeping and dropping,
// rerolls, explosions, counts, "d%", "dF", "d{...}", limits, "floor(...)" and
// "ceil(...)", "{...}" kept or counted, "max(...)", "min(...)", checks,
// labels, results on both sides of 0) that are small enough for it.
//
// Used by the dice tests and the odds fuzz target.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dice/dice_odds.h"
#include "core/dice/probability_text.h"

namespace korvath::reference {

constexpr int64_t kMaxValue = 2147483647;
constexpr int64_t kMinValue = -2147483648LL;

// A distribution with the chance of a failure among its 0.
struct Odds {
  std::map<int64_t, long double> p;
  bool canFail = false;  // a term or sum of the code fails with a chance above 0
};

// Chances below this are left out of an exploding die's long chains; what
// they held is below the doubles' range, so no printed digit depends on it.
constexpr long double kNegligible = 1e-330L;

// A running sum that keeps its digits over a million terms (Neumaier's).
class ExactSum {
 public:
  ExactSum& operator+=(long double x) {
    const long double t = sum_ + x;
    compensation_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
    return *this;
  }
  long double Value() const { return sum_ + compensation_; }

 private:
  long double sum_ = 0, compensation_ = 0;
};

// Chances gathered by value, each sum exact to a few units of a long double.
using Sums = std::map<int64_t, ExactSum>;
inline std::map<int64_t, long double> Finished(const Sums& sums) {
  std::map<int64_t, long double> dist;
  for (const auto& [v, sum] : sums)
    dist.emplace_hint(dist.end(), v, sum.Value());
  return dist;
}

class OddsReader {
 public:
  // A label after the code (" # text") is left out, as the rules leave it.
  explicit OddsReader(std::string_view code) : code_(WithoutLabel(code)) {}

  // The odds, or nothing when the code cannot be read (or is too big for
  // brute force: more than `maxTuples` tuples of dice to keep or drop, or
  // than `maxPairs` pairs of values in one step).
  std::optional<Odds> Read(size_t maxTuples = 2000000, size_t maxPairs = 20000000) {
    maxTuples_ = maxTuples;
    maxPairs_ = maxPairs;
    Odds odds;
    std::optional<std::map<int64_t, long double>> sum = Sum(odds.canFail, 0);
    if (!sum || pos_ != code_.size() || tooBig_) return std::nullopt;
    odds.p = std::move(*sum);
    return odds;
  }

 private:
  using Dist = std::map<int64_t, long double>;

  char Peek(size_t ahead = 0) const {
    return pos_ + ahead < code_.size() ? Lower(code_[pos_ + ahead]) : '\0';
  }
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
  static bool Digit(char c) { return c >= '0' && c <= '9'; }
  static std::string_view WithoutLabel(std::string_view code) {
    for (size_t i = 1; i < code.size(); ++i)
      if (code[i] == '#' && (code[i - 1] == ' ' || code[i - 1] == '\t')) {
        size_t end = i;
        while (end > 0 && (code[end - 1] == ' ' || code[end - 1] == '\t'))
          --end;
        return code.substr(0, end);
      }
    return code;
  }
  bool At(std::string_view word) const {
    for (size_t i = 0; i < word.size(); ++i)
      if (Peek(i) != word[i]) return false;
    return true;
  }
  int64_t Number() {
    int64_t n = 0;
    while (Digit(Peek())) {
      n = std::min<int64_t>(n * 10 + (Peek() - '0'), int64_t{1} << 40);
      ++pos_;
    }
    return n;
  }

  static Dist Point(int64_t v) { return Dist{{v, 1.0L}}; }
  bool TooManyPairs(size_t a, size_t b) {
    if (a * b > maxPairs_) tooBig_ = true;
    return tooBig_;
  }

  struct Condition {
    char op = '=';
    bool orEqual = false;
    int64_t value = 0;
    bool Holds(int64_t f) const {
      switch (op) {
        case '<':
          return orEqual ? f <= value : f < value;
        case '>':
          return orEqual ? f >= value : f > value;
        default:
          return f == value;
      }
    }
  };
  // The sum of terms up to the end or a ")"; outside the 32-bit range, 0.
  std::optional<Dist> Sum(bool& canFail, int depth) {
    if (depth > 64) return std::nullopt;
    Dist sum = Point(0);
    for (bool first = true;; first = false) {
      bool negative = false;
      if (Peek() == '+' || Peek() == '-') {
        negative = Peek() == '-';
        ++pos_;
      } else if (!first) {
        return std::nullopt;
      }
      std::optional<Dist> term = Term(canFail, depth);
      if (!term || TooManyPairs(sum.size(), term->size())) return std::nullopt;
      Sums next;
      for (const auto& [a, p] : sum)
        for (const auto& [b, q] : *term)
          next[a + (negative ? -b : b)] += p * q;
      sum = Finished(next);
      if (pos_ == code_.size() || Peek() == ')' || Peek() == ',' || Peek() == '}') break;
    }
    Dist ranged;
    for (const auto& [v, p] : sum) {
      const bool out = v < kMinValue || v > kMaxValue;
      if (out && p > 0) canFail = true;
      ranged[out ? 0 : v] += p;
    }
    return ranged;
  }

  // A term's value, 0 for a failure; `canFail` set when a failure has a chance.
  std::optional<Dist> Term(bool& canFail, int depth) {
    // The value so far, with the chance that the term has failed kept apart.
    Dist acc = Point(1);
    long double failed = 0;
    bool divide = false;
    const int rounding = rounding_;
    bool failing = false;  // too many dice or sides: the term fails at once
    for (bool first = true;; first = false) {
      std::optional<Dist> value = Factor(canFail, depth, failing);
      if (!value) return std::nullopt;
      if (failing) {
        canFail = true;
        acc = Point(1);  // read on to the end of the term
        failed = 0;
      }
      if (TooManyPairs(acc.size(), value->size())) return std::nullopt;
      Sums next;
      ExactSum nextFailed;
      nextFailed += failed;
      bool failedHere = false;
      for (const auto& [a, p] : acc)
        for (const auto& [v, q] : *value) {
          const std::optional<int64_t> r = Step(first ? 1 : a, first ? false : divide, v, rounding);
          if (r) {
            next[*r] += p * q;
          } else {
            nextFailed += p * q;
            failedHere = true;
          }
        }
      if (failedHere) canFail = true;
      acc = Finished(next);
      failed = nextFailed.Value();
      const char c = Peek();
      if (c != '*' && c != 'x' && c != '/' && c != '\\') break;
      divide = c == '/' || c == '\\';
      ++pos_;
    }
    if (failing) return Point(0);
    if (failed > 0) acc[0] += failed;
    return acc;
  }

  // acc times or divided by v; nothing for a failure. A quotient rounds half
  // to even (rounding 0), down (-1) or up (1), as the real numbers say.
  static std::optional<int64_t> Step(int64_t acc, bool divide, int64_t v, int rounding = 0) {
    if (divide) {
      if (v == 0) return std::nullopt;
      if (rounding != 0) {
        const long double q = static_cast<long double>(acc) / static_cast<long double>(v);
        return static_cast<int64_t>(rounding < 0 ? std::floor(q) : std::ceil(q));
      }
      const int64_t a = std::llabs(acc), b = std::llabs(v);
      int64_t q = a / b;
      const int64_t r = a % b;
      if (2 * r > b || (2 * r == b && q % 2 == 1)) ++q;
      return (acc < 0) != (v < 0) ? -q : q;
    }
    if (acc == 0) return 0;
    if (std::llabs(v) > kMaxValue) return std::nullopt;
    const long double product = static_cast<long double>(acc) * static_cast<long double>(v);
    if (std::fabs(product) > kMaxValue) return std::nullopt;
    return acc * v;
  }

  std::optional<Dist> Factor(bool& canFail, int depth, bool& failing) {
    for (const auto& [word, rounding] :
         {std::pair{std::string_view("floor("), -1}, std::pair{std::string_view("ceil("), 1},
          std::pair{std::string_view("("), 2}})
      if (At(word)) {
        pos_ += word.size();
        const int outer = rounding_;
        if (rounding != 2) rounding_ = rounding;
        std::optional<Dist> group = Sum(canFail, depth + 1);
        rounding_ = outer;
        if (!group || Peek() != ')') return std::nullopt;
        ++pos_;
        return Checked(std::move(*group));
      }
    if (At("max(") || At("min(")) {
      const bool highest = At("max(");
      pos_ += 4;
      std::vector<Dist> entries;
      if (!Entries(entries, canFail, depth, ')')) return std::nullopt;
      std::optional<Dist> kept = KeepEntries(entries, highest ? 1 : -1, std::nullopt, canFail);
      if (!kept) return std::nullopt;
      return Checked(std::move(*kept));
    }
    if (Peek() == '{') {
      ++pos_;
      std::vector<Dist> entries;
      if (!Entries(entries, canFail, depth, '}')) return std::nullopt;
      int keep = 0;  // the entries kept: + highest, - lowest, 0 all
      std::optional<Condition> success;
      if (Peek() == 'k' || (Peek() == 'd' && (Peek(1) == 'h' || Peek(1) == 'l'))) {
        const bool keepRule = Peek() == 'k';
        ++pos_;
        bool high = true;
        if (Peek() == 'h' || Peek() == 'l') {
          high = Peek() == 'h';
          ++pos_;
        }
        const int64_t n = Digit(Peek()) ? Number() : 1;
        const auto count = static_cast<int64_t>(entries.size());
        const int64_t keepCount = keepRule ? std::min(n, count) : std::max<int64_t>(count - n, 0);
        keep = keepCount == count ? 0 : static_cast<int>(keepRule == high ? keepCount : -keepCount);
        if (keepCount == 0) return Point(0);
      } else if (Peek() == '=' || Peek() == '<' || Peek() == '>') {
        success = ReadCondition();
        if (!success) return std::nullopt;
      }
      return KeepEntries(entries, keep, success, canFail);
    }
    const bool digits = Digit(Peek());
    const int64_t number = Number();
    if (Peek() != 'd') {
      if (!digits) return std::nullopt;
      return Point(number);
    }
    ++pos_;
    const int64_t count = digits ? number : 1;
    int64_t sides = 0;
    faces_.clear();
    if (Peek() == '%') {
      sides = 100;
      ++pos_;
    } else if (Peek() == 'f') {
      faces_ = {-1, 0, 1};
      sides = 3;
      ++pos_;
    } else if (Peek() == '{') {
      ++pos_;
      for (;;) {
        const bool negative = Peek() == '-';
        if (negative) ++pos_;
        if (!Digit(Peek())) return std::nullopt;
        faces_.push_back(negative ? -Number() : Number());
        if (Peek() == '}') break;
        if (Peek() != ',') return std::nullopt;
        ++pos_;
      }
      ++pos_;
      sides = static_cast<int64_t>(faces_.size());
    } else {
      if (!Digit(Peek())) return std::nullopt;
      sides = Number();
    }
    if (failing) {  // the term has failed: its later dice are only read
      bool unused = false;
      Dice(count, std::max<int64_t>(sides, 1), unused, canFail, true);
      return Point(0);
    }
    return Dice(count, std::max<int64_t>(sides, 1), failing, canFail, false);
  }

  // The entries of a list up to `close`, each a sub-code.
  bool Entries(std::vector<Dist>& entries, bool& canFail, int depth, char close) {
    for (;;) {
      std::optional<Dist> entry = Sum(canFail, depth + 1);
      if (!entry) return false;
      entries.push_back(std::move(*entry));
      if (Peek() == close) {
        ++pos_;
        return true;
      }
      if (Peek() != ',') return false;
      ++pos_;
    }
  }

  // Every tuple of entries: the kept ones summed (keep > 0: that many
  // highest, < 0: lowest, 0: all), or those that hold `success` counted.
  std::optional<Dist> KeepEntries(const std::vector<Dist>& entries, int keep,
                                  const std::optional<Condition>& success, bool& canFail) {
    size_t tuples = 1;
    for (const Dist& entry : entries) {
      tuples *= entry.size();
      if (tuples > maxTuples_) {
        tooBig_ = true;
        return Point(0);
      }
    }
    std::vector<std::vector<std::pair<int64_t, long double>>> lists;
    for (const Dist& entry : entries)
      lists.emplace_back(entry.begin(), entry.end());
    Sums total;
    std::vector<size_t> index(entries.size(), 0);
    std::vector<int64_t> values(entries.size());
    for (size_t t = 0; t < tuples; ++t) {
      long double p = 1;
      for (size_t i = 0; i < index.size(); ++i) {
        values[i] = lists[i][index[i]].first;
        p *= lists[i][index[i]].second;
      }
      int64_t result = 0;
      if (success) {
        for (const int64_t v : values)
          result += success->Holds(v) ? 1 : 0;
      } else {
        std::sort(values.begin(), values.end());
        const size_t n = keep == 0 ? values.size() : static_cast<size_t>(std::abs(keep));
        for (size_t k = 0; k < n; ++k)
          result += keep >= 0 ? values[values.size() - 1 - k] : values[k];
        if (result > kMaxValue || result < -kMaxValue) {
          if (p > 0) canFail = true;
          result = 0;
        }
      }
      total[result] += p;
      for (size_t i = 0; i < index.size() && ++index[i] == lists[i].size(); ++i)
        index[i] = 0;
    }
    return Finished(total);
  }

  // A condition after a whole sub-code: 1 when its value holds it, else 0.
  std::optional<Dist> Checked(Dist value) {
    if (Peek() != '=' && Peek() != '<' && Peek() != '>') return value;
    const std::optional<Condition> condition = ReadCondition();
    if (!condition) return std::nullopt;
    Dist checked;
    for (const auto& [v, p] : value)
      checked[condition->Holds(v) ? 1 : 0] += p;
    return checked;
  }

  std::optional<Condition> ReadCondition() {
    Condition c;
    if (Peek() == '=' || Peek() == '<' || Peek() == '>') {
      c.op = Peek();
      ++pos_;
      if (c.op != '=' && Peek() == '=') {
        c.orEqual = true;
        ++pos_;
      }
      if (Peek() == '-' && Digit(Peek(1))) {
        ++pos_;
        c.value = -Number();
        return c;
      }
    }
    if (!Digit(Peek())) return std::nullopt;
    c.value = Number();
    return c;
  }

  // Dice with their rules.
  std::optional<Dist> Dice(int64_t count, int64_t sides, bool& failing, bool& canFail, bool readOnly) {
    std::optional<Condition> reroll, success;
    std::optional<int64_t> least, greatest;
    const std::vector<int64_t> written = faces_;
    bool explode = false, keepRule = false;
    bool keepHighest = true;
    int64_t keepCount = -1;  // -1: all
    for (;;) {
      const char c = Peek();
      if (c == '!') {
        if (explode) return std::nullopt;
        explode = true;
        ++pos_;
      } else if (c == 'r') {
        if (reroll) return std::nullopt;
        ++pos_;
        reroll = ReadCondition();
        if (!reroll) return std::nullopt;
      } else if (c == 'k' || (c == 'd' && (Peek(1) == 'h' || Peek(1) == 'l'))) {
        if (keepRule || success) return std::nullopt;
        keepRule = true;
        const bool keep = c == 'k';
        ++pos_;
        bool high = true;
        if (Peek() == 'h' || Peek() == 'l') {
          high = Peek() == 'h';
          ++pos_;
        }
        const int64_t n = Digit(Peek()) ? Number() : 1;
        keepHighest = keep == high;
        keepCount = keep ? std::min(n, count) : std::max<int64_t>(count - n, 0);
      } else if (c == '=' || c == '<' || c == '>') {
        if (success || keepRule) return std::nullopt;
        success = ReadCondition();
        if (!success) return std::nullopt;
      } else if (At("min") || At("max")) {
        std::optional<int64_t>& limit = At("min") ? least : greatest;
        pos_ += 3;
        if (limit || !Digit(Peek())) return std::nullopt;
        limit = Number();
      } else {
        break;
      }
    }
    if (!written.empty() && (explode || reroll)) return std::nullopt;
    if (least && greatest && *least > *greatest) return std::nullopt;
    const char next = Peek();
    if (!(pos_ == code_.size() || next == '*' || next == 'x' || next == '/' || next == '\\' || next == '+' ||
          next == '-' || next == ')' || next == ',' || next == '}'))
      return std::nullopt;
    if (readOnly) return Point(0);
    if (count > 32766 || sides > kMaxValue) {
      failing = true;
      return Point(0);
    }
    if (count == 0) return Point(0);
    Dist die;
    if (written.empty()) {
      die = OneDie(sides, reroll, explode && sides > 1);
    } else {
      for (const int64_t face : written)
        die[face] += 1.0L / static_cast<long double>(written.size());
    }
    if (least || greatest) {
      Dist limited;
      for (const auto& [v, p] : die)
        limited[least && v < *least ? *least : greatest && v > *greatest ? *greatest : v] += p;
      die = std::move(limited);
    }
    if (success) {
      // Each summed apart: 1 - hit would leave a rounding error as a chance.
      long double hit = 0, miss = 0;
      for (const auto& [v, p] : die)
        (success->Holds(v) ? hit : miss) += p;
      Dist counted = Point(0);
      for (int64_t i = 0; i < count; ++i) {
        Dist next;
        for (const auto& [k, p] : counted) {
          if (hit > 0) next[k + 1] += p * hit;
          if (miss > 0) next[k] += p * miss;
        }
        counted = std::move(next);
      }
      return counted;
    }
    if (keepCount == 0) return Point(0);
    if (keepCount < 0 || keepCount >= count) {
      Dist total = Point(0);
      for (int64_t i = 0; i < count; ++i) {
        if (TooManyPairs(total.size(), die.size())) return Point(0);
        Sums next;
        for (const auto& [a, p] : total)
          for (const auto& [v, q] : die)
            next[a + v] += p * q;
        total = Finished(next);
      }
      return Ranged(std::move(total), canFail);
    }
    // Every tuple of dice: the kept ones summed.
    const std::vector<std::pair<int64_t, long double>> faces(die.begin(), die.end());
    size_t tuples = 1;
    for (int64_t i = 0; i < count; ++i) {
      tuples *= faces.size();
      if (tuples > maxTuples_) {
        tooBig_ = true;
        return Point(0);
      }
    }
    Sums total;
    std::vector<size_t> index(static_cast<size_t>(count), 0);
    std::vector<int64_t> values(static_cast<size_t>(count));
    for (size_t t = 0; t < tuples; ++t) {
      long double p = 1;
      for (size_t i = 0; i < index.size(); ++i) {
        values[i] = faces[index[i]].first;
        p *= faces[index[i]].second;
      }
      std::sort(values.begin(), values.end());
      int64_t sum = 0;
      for (int64_t k = 0; k < keepCount; ++k)
        sum +=
            keepHighest ? values[values.size() - 1 - static_cast<size_t>(k)] : values[static_cast<size_t>(k)];
      total[sum] += p;
      for (size_t i = 0; i < index.size() && ++index[i] == faces.size(); ++i)
        index[i] = 0;
    }
    return Ranged(Finished(total), canFail);
  }

  // A dice total past the 32-bit range fails its term.
  static Dist Ranged(Dist total, bool& canFail) {
    if (total.empty() || (total.rbegin()->first <= kMaxValue && total.begin()->first >= -kMaxValue))
      return total;
    Dist ranged;
    for (const auto& [v, p] : total)
      ranged[v > kMaxValue || v < -kMaxValue ? 0 : v] += p;
    canFail = true;
    return ranged;
  }

  // One die: rolled once more when its first face holds the reroll condition,
  // then, exploding, rolled again and added while it shows its highest face,
  // at most 100 times.
  static Dist OneDie(int64_t sides, const std::optional<Condition>& reroll, bool explode) {
    const long double each = 1.0L / static_cast<long double>(sides);
    std::vector<long double> first(static_cast<size_t>(sides) + 1, 0);
    long double again = 0;
    for (int64_t f = 1; f <= sides; ++f) {
      if (reroll && reroll->Holds(f))
        again += each;
      else
        first[static_cast<size_t>(f)] += each;
    }
    for (int64_t f = 1; f <= sides; ++f)
      first[static_cast<size_t>(f)] += again * each;
    Dist die;
    for (int64_t f = 1; f <= sides; ++f) {
      const long double p = first[static_cast<size_t>(f)];
      if (p == 0) continue;
      if (!explode || f < sides) {
        die[f] += p;
        continue;
      }
      // f is the highest face: the extra rolls, each uniform.
      long double chain = p;
      int64_t base = f;
      for (int n = 0; n < 100 && chain > kNegligible; ++n) {
        for (int64_t g = 1; g <= sides; ++g) {
          if (g == sides && n + 1 < 100) continue;  // explodes on
          die[base + g] += chain * each;
        }
        chain *= each;
        base += sides;
      }
    }
    return die;
  }

  std::string_view code_;
  size_t pos_ = 0;
  int rounding_ = 0;            // of the divisions being read: 0 half to even, -1 down, 1 up
  std::vector<int64_t> faces_;  // of the dice being read, when written out
  size_t maxTuples_ = 0;
  size_t maxPairs_ = 0;
  bool tooBig_ = false;
};

// A random code of the whole notation, small enough for the reference:
// at most a few dice per factor, a few factors, sub-codes two deep.
class CodeGenerator {
 public:
  explicit CodeGenerator(uint64_t seed) : gen_(seed) {}
  // A generator driven by the bytes of a fuzz input, one choice per byte
  // (then 0s), so that the fuzzer's mutations change the code bit by bit.
  explicit CodeGenerator(std::string_view choices) : gen_(0), choices_(choices), driven_(true) {}

  std::string Code() {
    dice_ = 0;
    std::string code = Sum(0);
    if (Pick(12) == 0) code += Pick(2) == 0 ? " # attack" : "\t#  to hit ";
    return code;
  }

 private:
  int Pick(int n) {
    if (driven_) {
      const int c = next_ < choices_.size() ? static_cast<unsigned char>(choices_[next_++]) : 0;
      return c % n;
    }
    return static_cast<int>(gen_() % static_cast<uint64_t>(n));
  }

  std::string Sum(int depth) {
    std::string code;
    const int terms = 1 + Pick(depth == 0 ? 3 : 2);
    for (int t = 0; t < terms; ++t) {
      if (t > 0)
        code += Pick(2) == 0 ? "+" : "-";
      else if (Pick(4) == 0)
        code += Pick(2) == 0 ? "-" : "+";
      code += Term(depth);
    }
    return code;
  }

  std::string Term(int depth) {
    static constexpr const char* kOps[] = {"*", "x", "/", "\\"};
    std::string term;
    const int factors = 1 + Pick(3);
    for (int f = 0; f < factors; ++f) {
      if (f > 0) term += kOps[Pick(4)];
      term += Factor(depth);
    }
    return term;
  }

  std::string Factor(int depth) {
    const int kind = Pick(13);
    if (kind < 3) {
      const int n = Pick(12);
      return std::to_string(n == 11 ? 1073741824 : n);
    }
    if (kind < 5 && depth < 2) {
      static constexpr const char* kOpen[] = {"(", "(", "floor(", "ceil("};
      return kOpen[Pick(4)] + Sum(depth + 1) + ")" + Check();
    }
    if (kind < 7 && depth < 1) return List(depth);
    return Dice();
  }

  // Sometimes a condition after a whole sub-code: a check.
  std::string Check() {
    if (Pick(4) != 0) return "";
    static constexpr const char* kCompare[] = {"=", "<", "<=", ">", ">="};
    const int target = Pick(9) - 2;
    return kCompare[Pick(5)] + std::to_string(target);
  }

  // "max(...)", "min(...)" or "{...}" with a keep rule, a count or nothing.
  std::string List(int depth) {
    const int entries = 1 + Pick(3);
    std::string list;
    for (int e = 0; e < entries; ++e)
      list += (e > 0 ? "," : "") + Sum(depth + 1);
    switch (Pick(3)) {
      case 0:
        return (Pick(2) == 0 ? "max(" : "min(") + list + ")" + Check();
      case 1: {
        static constexpr const char* kKeep[] = {"k", "kh", "kl", "dh", "dl"};
        const int n = Pick(entries + 2);
        return "{" + list + "}" + kKeep[Pick(5)] + (n == 0 && Pick(2) == 0 ? "" : std::to_string(n));
      }
      default:
        return "{" + list + "}" + (Pick(2) == 0 ? Check() : "");
    }
  }

  std::string Dice() {
    static constexpr int kSides[] = {2, 3, 4, 6, 1, 100};
    const int budget = 4 - dice_;
    int count = budget <= 0 ? 0 : 1 + Pick(std::min(budget, 3));
    if (Pick(20) == 0) count = Pick(2) == 0 ? 0 : 40000;  // no dice, or too many
    const int sides = kSides[Pick(6)];
    dice_ += std::min(count, 4);
    std::string written = sides == 100 && Pick(2) == 0 ? std::string("%") : std::to_string(sides);
    // Dice of faces written out, which neither explode nor reroll.
    const int shape = Pick(8);
    const bool faces = shape < 2;
    if (shape == 0) {
      written = Pick(2) == 0 ? "F" : "f";
    } else if (shape == 1) {
      static constexpr const char* kFaces[] = {"{0,1,1,2}", "{-3,5}", "{2}", "{-1,-1,0,4,4}",
                                               "{1073741824,-7}"};
      written = kFaces[Pick(5)];
    }
    std::string dice = (count == 1 && Pick(2) == 0 ? "" : std::to_string(count)) + "d" + written;
    // Rules, in any order: reroll, explode, keep or drop, or count.
    std::vector<std::string> rules;
    auto condition = [&](bool bare) {
      static constexpr const char* kCompare[] = {"=", "<", "<=", ">", ">="};
      const int face = 1 + Pick(std::min(sides, 6));
      return (bare && Pick(3) == 0 ? std::string() : std::string(kCompare[Pick(5)])) + std::to_string(face);
    };
    if (!faces && Pick(4) == 0) rules.push_back("r" + condition(true));
    if (!faces && Pick(5) == 0 && sides <= 6 && count <= 2) rules.push_back("!");
    if (Pick(5) == 0) {
      const int least = Pick(4), greatest = least + Pick(5);
      const int which = Pick(3);
      if (which != 1) rules.push_back("min" + std::to_string(least));
      if (which != 0) rules.push_back("max" + std::to_string(greatest));
    }
    const int last = Pick(5);
    if (last == 0 && count <= 3) {
      static constexpr const char* kKeep[] = {"k", "kh", "kl", "dh", "dl"};
      const int n = Pick(count + 2);
      rules.push_back(std::string(kKeep[Pick(5)]) + (n == 0 && Pick(2) == 0 ? "" : std::to_string(n)));
    } else if (last == 1) {
      rules.push_back(Pick(2) == 0 ? ">=" + std::to_string(1 + Pick(sides)) : condition(false));
    }
    if (rules.size() >= 2 && Pick(2) == 0) std::swap(rules[0], rules[rules.size() - 1]);
    for (const std::string& rule : rules)
      dice += rule;
    return dice;
  }

  std::mt19937_64 gen_;
  std::string_view choices_;
  size_t next_ = 0;
  bool driven_ = false;
  int dice_ = 0;
};

// Whether a printed figure says only the truth about `exact`: a bound ("<
// 2e-13", "0 \u00b1 2e-13") that holds it, or digits that are `exact`
// correctly rounded. `exact` is itself known within a few units of a long
// double, or within `known` where that is more (a mean of values far from it,
// whose chances carry their own rounding); where that leaves the rounding
// open, either side is accepted.
inline bool TellsTheTruth(const std::string& text, long double exact, long double known = 0) {
  const long double slack = 1e-17L * std::fabs(exact) + known + 1e-4000L;
  if (text.rfind("< ", 0) == 0) return exact < std::strtold(text.c_str() + 2, nullptr) + slack;
  constexpr std::string_view kAroundZero = "0 \u00b1 ";
  if (text.rfind(kAroundZero, 0) == 0)
    return std::fabs(exact) <= std::strtold(text.c_str() + kAroundZero.size(), nullptr) + slack;
  // The unit of the last digit written.
  const size_t e = text.find('e');
  const std::string mantissa = text.substr(0, e);
  const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  const size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const long double unit = std::pow(10.0L, exponent - decimals);
  const long double shown = std::strtold(text.c_str(), nullptr);
  return std::fabs(shown - exact) <= unit / 2 * (1 + 1e-15L) + slack;
}

inline std::string Digits(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", x);
  return text;
}

// What the odds get wrong against the reference, or "" when nothing: the
// results and their order, each chance within its bound and printed with
// right digits only, the tails, the mean and deviation, and whether a term
// can fail.
inline std::string Mismatch(std::string_view code, const Odds& ref, const DiceOdds& odds) {
  if (odds.status != DiceOddsStatus::kExact) {
    // Many results, or products of exploding dice (each a hundred
    // explosions long), can pass the odds' limits: then the range is what
    // they give, where it is known.
    if (ref.p.size() < 2000 && code.find('!') == std::string_view::npos)
      return "no exact odds for " + std::to_string(ref.p.size()) + " results";
    if (odds.range.least && *odds.range.least != ref.p.begin()->first) return "a wrong least result";
    if (odds.range.greatest && *odds.range.greatest != ref.p.rbegin()->first)
      return "a wrong greatest result";
    return "";
  }
  if (ref.canFail != odds.failure.has_value())
    return ref.canFail ? "a failure that can happen is not told" : "a failure is told that cannot happen";
  // Results with a chance in a double's range must all be listed; others may
  // be, with a chance that prints as a bound.
  constexpr long double kListed = 1e-300L;
  // The mean and variance about a whole number near the mean: deviations
  // from it are exact, so a small variance far from 0 keeps its digits.
  ExactSum below, meanSum;
  for (const auto& [v, p] : ref.p)
    meanSum += p * static_cast<long double>(v);
  const long double mean = meanSum.Value();
  const auto center = static_cast<int64_t>(std::llround(mean));
  // Each chance is within a few units of a long double of the truth: the
  // mean and variance are then known within as many units of the sums of
  // |deviation| and deviation^2 (far from 0 when values far from the mean
  // nearly cancel, as in 1073741824*(1d6-1d6)).
  ExactSum offsetSum, squareSum, spread;
  for (const auto& [v, p] : ref.p) {
    const auto d = static_cast<long double>(v - center);
    offsetSum += p * d;
    squareSum += p * d * d;
    spread += p * std::fabs(d);
  }
  constexpr long double kUnits = 64 * std::numeric_limits<long double>::epsilon();
  const long double meanKnown = kUnits * spread.Value();
  const long double offset = offsetSum.Value();
  const long double variance = squareSum.Value() - offset * offset;
  // The upper tails, summed from the top so that a small one keeps its digits.
  std::map<int64_t, long double> above;
  ExactSum running;
  for (auto r = ref.p.rbegin(); r != ref.p.rend(); ++r)
    above[r->first] = (running += r->second).Value();
  auto it = ref.p.begin();
  for (size_t i = 0; i < odds.outcomes.size(); ++i) {
    const DiceOutcome& o = odds.outcomes[i];
    const std::string at = "result " + std::to_string(o.result) + ": ";
    if (i > 0 && o.result <= odds.outcomes[i - 1].result) return at + "out of order";
    while (it != ref.p.end() && it->first < o.result) {
      if (it->second > kListed) return "result " + std::to_string(it->first) + " is missing";
      below += it->second;
      ++it;
    }
    const long double exact = it != ref.p.end() && it->first == o.result ? it->second : 0;
    if (exact == 0 && o.equal > 1e-300) return at + "listed, though it cannot happen";
    const auto upper = above.lower_bound(o.result);
    const long double atMost = below.Value() + exact, atLeast = upper == above.end() ? 0 : upper->second;
    struct Figure {
      const char* name;
      double value, error;
      long double exact;
    } figures[] = {{"P(=)", o.equal, o.equalError, exact},
                   {"P(>=)", o.atLeast, o.atLeastError, atLeast},
                   {"P(<=)", o.atMost, o.atMostError, atMost}};
    for (const Figure& f : figures) {
      if (std::fabs(static_cast<long double>(f.value) - f.exact) > f.error + 1e-17L * f.exact + 1e-300L)
        return at + f.name + " " + Digits(f.value) + " is " + Digits(f.exact) + " give or take " +
               Digits(f.error) + " no more";
      const std::string text = ProbabilityText(f.value, f.error, 15);
      if (!TellsTheTruth(text, f.exact)) return at + f.name + " prints " + text;
    }
    if (odds.ways > 0) {
      char text[kProbabilityTextSize];
      const std::string counted(text, FractionDigits(text, o.equalCount, odds.ways, 15));
      if (!TellsTheTruth(counted, exact)) return at + "counted P(=) prints " + counted;
    }
    if (it != ref.p.end() && it->first == o.result) {
      below += it->second;
      ++it;
    }
  }
  for (; it != ref.p.end(); ++it)
    if (it->second > kListed) return "result " + std::to_string(it->first) + " is missing";
  const std::string meanText = FigureText(odds.mean, odds.meanError, 15);
  if (!TellsTheTruth(meanText, mean, meanKnown)) return "the mean prints " + meanText;
  const std::string deviationText = FigureText(odds.standardDeviation, odds.standardDeviationError, 15);
  const long double deviation = std::sqrt(variance);
  const long double deviationKnown = deviation > 0 ? kUnits * 3 * squareSum.Value() / (2 * deviation) : 0;
  if (!TellsTheTruth(deviationText, deviation, deviationKnown))
    return "the standard deviation prints " + deviationText;
  return "";
}

}  // namespace korvath::reference
