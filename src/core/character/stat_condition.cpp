// House rules on the whole set of stats.
//
// The chance of a condition for a new character: the stats that are not
// "n/a" are independent, each with the values of its code after the stat
// minimum. An "all" part keeps only the values that meet it, stat by stat.
// "any" parts are counted by inclusion and exclusion over the parts that fail:
// P(every "any" holds) is the sum over the sets S of "any" parts of
// (-1)^|S| P(no stat meets a part of S), and "no stat meets" is again a rule
// stat by stat. A "total" part then needs the distribution of the sum of the
// kept values, added up one stat at a time.
#include "core/character/stat_condition.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <iterator>
#include <limits>

#include "core/character/stat_odds.h"
#include "core/character/value_text.h"
#include "core/common/numbers.h"

namespace korvath {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The position of byte `at` counted in characters from 1 (a character of
// several bytes of UTF-8 counts once).
size_t CharacterNumber(std::string_view text, size_t at) {
  size_t number = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++number;
  return number;
}

constexpr std::string_view kComparisonTexts[] = {">=", "<=", ">", "<", "="};
constexpr std::string_view kScopeTexts[] = {"total", "any", "all"};

std::string_view ComparisonText(StatComparison comparison) {
  return kComparisonTexts[static_cast<size_t>(comparison)];
}

// Reads a condition part by part; each step either moves on or records the
// first fault.
class ConditionReader {
 public:
  explicit ConditionReader(std::string_view text) : text_(text) {}

  StatConditionReading Read() {
    if (text_.size() > kMaxStatConditionLength)
      return Fail(0,
                  "the condition is longer than " + std::to_string(kMaxStatConditionLength) + " characters");
    SkipBlanks();
    if (at_ == text_.size()) return {std::nullopt, "the condition is empty: write parts such as total>=75"};
    StatCondition condition;
    size_t anyParts = 0;
    while (true) {
      const size_t start = at_;
      std::optional<StatClause> clause = ReadClause();
      if (!clause) return {std::nullopt, error_};
      if (condition.clauses.size() == kMaxStatClauses)
        return Fail(start, "a condition has at most " + std::to_string(kMaxStatClauses) + " parts");
      if (clause->scope == StatScope::kAny && ++anyParts > kMaxAnyClauses)
        return Fail(start, "a condition has at most " + std::to_string(kMaxAnyClauses) + " 'any' parts");
      condition.clauses.push_back(*clause);
      SkipBlanks();
      if (at_ == text_.size()) break;
      if (text_[at_] != ',') return Fail(at_, "expected a comma or the end of the condition");
      ++at_;
      SkipBlanks();
    }
    return {std::move(condition), ""};
  }

 private:
  std::optional<StatClause> ReadClause() {
    StatClause clause;
    const size_t wordStart = at_;
    while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])) != 0)
      ++at_;
    std::string word(text_.substr(wordStart, at_ - wordStart));
    for (char& c : word)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto scope = std::find(std::begin(kScopeTexts), std::end(kScopeTexts), word);
    if (scope == std::end(kScopeTexts)) return Stop(wordStart, "expected total, any or all");
    clause.scope = static_cast<StatScope>(scope - std::begin(kScopeTexts));
    SkipBlanks();
    const size_t comparisonStart = at_;
    const auto comparison =
        std::find_if(std::begin(kComparisonTexts), std::end(kComparisonTexts),
                     [&](std::string_view c) { return text_.substr(at_).starts_with(c); });
    if (comparison == std::end(kComparisonTexts))
      return Stop(comparisonStart, "expected >=, <=, >, < or = after '" + word + "'");
    clause.comparison = static_cast<StatComparison>(comparison - std::begin(kComparisonTexts));
    at_ += comparison->size();
    SkipBlanks();
    if (!ReadNumber(clause.value, *comparison)) return std::nullopt;
    return clause;
  }

  bool ReadNumber(int64_t& value, std::string_view after) {
    const size_t start = at_;
    const bool negative = at_ < text_.size() && text_[at_] == '-';
    if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) ++at_;
    const size_t digits = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
      ++at_;
    if (at_ == digits) {
      Stop(start, "expected a whole number after '" + std::string(after) + "'");
      return false;
    }
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text_.data() + digits, text_.data() + at_, magnitude);
    if (ec != std::errc() || magnitude > static_cast<uint64_t>(kMaxStatConditionNumber)) {
      Stop(start, "the number is too large (at most " + std::to_string(kMaxStatConditionNumber) + ")");
      return false;
    }
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
  }

  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_]))
      ++at_;
  }

  std::optional<StatClause> Stop(size_t at, const std::string& what) {
    error_ = "at character " + std::to_string(CharacterNumber(text_, at)) + ": " + what;
    return std::nullopt;
  }

  StatConditionReading Fail(size_t at, const std::string& what) {
    Stop(at, what);
    return {std::nullopt, error_};
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string error_;
};

bool Compare(int64_t value, StatComparison comparison, int64_t bound) {
  switch (comparison) {
    case StatComparison::kAtLeast:
      return value >= bound;
    case StatComparison::kAtMost:
      return value <= bound;
    case StatComparison::kGreater:
      return value > bound;
    case StatComparison::kLess:
      return value < bound;
    case StatComparison::kEqual:
      return value == bound;
  }
  return false;
}

// The parts of a condition by scope.
struct ConditionParts {
  std::vector<StatClause> totals, anys, alls;
  explicit ConditionParts(const StatCondition& condition) {
    for (const StatClause& clause : condition.clauses)
      (clause.scope == StatScope::kTotal ? totals
       : clause.scope == StatScope::kAny ? anys
                                         : alls)
          .push_back(clause);
  }
};

bool EveryHolds(const std::vector<StatClause>& clauses, int64_t value) {
  return std::all_of(clauses.begin(), clauses.end(),
                     [&](const StatClause& c) { return Compare(value, c.comparison, c.value); });
}

// The unit of rounding of a double.
constexpr double kUnit = std::numeric_limits<double>::epsilon();

// A chance with a bound on its error.
struct Bounded {
  double chance = 0;
  double error = 0;
};

// The totals that meet every total part: one range, perhaps empty.
struct TotalRange {
  int64_t least = std::numeric_limits<int64_t>::min();
  int64_t greatest = std::numeric_limits<int64_t>::max();
  explicit TotalRange(const std::vector<StatClause>& totals) {
    for (const StatClause& c : totals) {
      const bool below = c.comparison == StatComparison::kAtMost || c.comparison == StatComparison::kLess;
      const bool above = c.comparison == StatComparison::kAtLeast || c.comparison == StatComparison::kGreater;
      if (!below) least = std::max(least, c.comparison == StatComparison::kGreater ? c.value + 1 : c.value);
      if (!above)
        greatest = std::min(greatest, c.comparison == StatComparison::kLess ? c.value - 1 : c.value);
    }
  }
};

// The chance that every stat keeps its value (a product of the kept masses).
Bounded KeptChance(const std::vector<std::vector<StatValueChance>>& stats) {
  Bounded result{1, 0};
  size_t counted = 0;
  for (const auto& values : stats) {
    Bounded mass;
    for (const StatValueChance& v : values) {
      mass.chance += v.chance;
      mass.error += v.error;
    }
    result.chance *= mass.chance;
    result.error += mass.error;
    counted += values.size();
  }
  result.error += static_cast<double>(counted + stats.size() + 2) * kUnit;
  return result;
}

// The chance that independent stats with these values (each list the values
// kept for one stat) give a total within `range`; nothing when the work
// passes the limits. `work` counts the steps taken so far. A total that no
// kept values can reach has the chance 0 exactly.
std::optional<Bounded> TotalChance(const std::vector<std::vector<StatValueChance>>& stats,
                                   const TotalRange& range, uint64_t& work) {
  int64_t lowest = 0, highest = 0;
  for (const auto& values : stats) {
    if (values.empty()) return Bounded{0, 0};
    lowest += values.front().value;
    highest += values.back().value;
  }
  if (highest < range.least || lowest > range.greatest) return Bounded{0, 0};
  if (lowest >= range.least && highest <= range.greatest) return KeptChance(stats);
  // The distribution of the total so far, from `least` up.
  std::vector<double> sums{1.0};
  int64_t least = 0;
  Bounded result;
  size_t counted = 0;
  for (const auto& values : stats) {
    const int64_t low = values.front().value, high = values.back().value;
    const auto width = static_cast<uint64_t>(high - low) + sums.size();
    work += sums.size() * values.size();
    if (width > kMaxStatTotals || work > kMaxStatOddsWork) return std::nullopt;
    std::vector<double> next(width, 0.0);
    for (size_t i = 0; i < sums.size(); ++i) {
      if (sums[i] == 0) continue;
      for (const StatValueChance& v : values)
        next[i + static_cast<size_t>(v.value - low)] += sums[i] * v.chance;
    }
    for (const StatValueChance& v : values)
      result.error += v.error;
    counted += values.size();
    sums = std::move(next);
    least += low;
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    const int64_t total = least + static_cast<int64_t>(i);
    if (total >= range.least && total <= range.greatest) result.chance += sums[i];
  }
  // Every sum is of non-negative terms: the rounding of each step is
  // relative, at most a unit for each term added, on a total of at most 1.
  result.error += static_cast<double>(counted + 2 * sums.size() + 16) * kUnit;
  return result;
}

}  // namespace

StatConditionReading ReadStatCondition(std::string_view text) {
  return ConditionReader(text).Read();
}

std::string StatConditionText(const StatCondition& condition) {
  std::string text;
  for (const StatClause& clause : condition.clauses) {
    if (!text.empty()) text += ", ";
    text += kScopeTexts[static_cast<size_t>(clause.scope)];
    text += ComparisonText(clause.comparison);
    text += std::to_string(clause.value);
  }
  return text;
}

bool StatConditionHolds(const StatCondition& condition, std::span<const int64_t> stats) {
  int64_t total = 0;
  for (int64_t stat : stats)
    total += stat;
  for (const StatClause& clause : condition.clauses) {
    auto meets = [&](int64_t stat) { return Compare(stat, clause.comparison, clause.value); };
    bool holds = false;
    switch (clause.scope) {
      case StatScope::kTotal:
        holds = meets(total);
        break;
      case StatScope::kAny:
        holds = std::any_of(stats.begin(), stats.end(), meets);
        break;
      case StatScope::kAll:
        holds = std::all_of(stats.begin(), stats.end(), meets);
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool StatConditionHolds(const StatCondition& condition, const CharacterRecord& record) {
  std::vector<int64_t> stats;
  for (Value value : kStatValues) {
    const std::string& text = record.base[value];
    if (IsNotApplicable(text)) continue;
    stats.push_back(static_cast<int64_t>(WholeValue(LeadingNumber(text))));
  }
  return StatConditionHolds(condition, stats);
}

StatConditionOdds NewCharacterStatConditionOdds(const GameData& data, const Settings& settings,
                                                int16_t raceIndex, const StatCondition& condition) {
  const RaceStatOdds odds(data, raceIndex, EffectiveStatMinimum(settings));
  if (!odds.Rolled()) return {0.0, 0.0};
  std::vector<std::vector<StatValueChance>> stats;
  for (size_t k = 0; k < kStatCount; ++k) {
    if (odds.NotApplicable(k)) continue;
    std::optional<std::vector<StatValueChance>> values = odds.Values(k);
    if (!values) return {};
    stats.push_back(std::move(*values));
  }
  const ConditionParts parts(condition);
  const TotalRange totals(parts.totals);
  Bounded sum;
  uint64_t work = 0;
  for (uint32_t failing = 0; failing < (1u << parts.anys.size()); ++failing) {
    // The values of each stat that meet every "all" part and none of the
    // "any" parts of this set.
    auto kept = [&](int64_t value) {
      if (!EveryHolds(parts.alls, value)) return false;
      for (size_t j = 0; j < parts.anys.size(); ++j)
        if ((failing >> j & 1u) != 0 && Compare(value, parts.anys[j].comparison, parts.anys[j].value))
          return false;
      return true;
    };
    std::vector<std::vector<StatValueChance>> keptStats;
    for (const auto& values : stats) {
      keptStats.emplace_back();
      std::copy_if(values.begin(), values.end(), std::back_inserter(keptStats.back()),
                   [&](const StatValueChance& v) { return kept(v.value); });
    }
    std::optional<Bounded> part = TotalChance(keptStats, totals, work);
    if (!part) return {};
    sum.chance += (std::popcount(failing) % 2 == 0 ? 1 : -1) * part->chance;
    sum.error += part->error;
  }
  if (sum.error > 0) sum.error += static_cast<double>(1u << parts.anys.size()) * kUnit;
  return {std::clamp(sum.chance, 0.0, 1.0), sum.error};
}

}  // namespace korvath
