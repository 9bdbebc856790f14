// A house rule on the whole set of a character's stats ("total>=75, any>=15,
// all>=6"), its test on a rolled character and its exact chance for a new
// character of a race.
//
// A condition is one or more parts separated by commas, all of which must
// hold. A part is a scope, a comparison and a whole number:
//   total   the sum of the stats
//   any     at least one stat
//   all     every stat
// compared with >=, <=, >, < or =. Blanks around the words are ignored and the
// scopes may be written in any case. A stat that is "n/a" for the race takes
// no part: it adds nothing to the total, never meets "any" and never fails
// "all".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/character/character.h"
#include "core/data/gamedata.h"
#include "core/settings/settings.h"

namespace korvath {

enum class StatScope { kTotal, kAny, kAll };
enum class StatComparison { kAtLeast, kAtMost, kGreater, kLess, kEqual };

struct StatClause {
  StatScope scope = StatScope::kTotal;
  StatComparison comparison = StatComparison::kAtLeast;
  int64_t value = 0;
  bool operator==(const StatClause&) const = default;
};

struct StatCondition {
  std::vector<StatClause> clauses;  // one or more, all of which must hold
  bool operator==(const StatCondition&) const = default;
};

// The limits of a condition: its length, its parts, its "any" parts (each
// doubles the work of the odds) and the size of its numbers.
inline constexpr size_t kMaxStatConditionLength = 1000;
inline constexpr size_t kMaxStatClauses = 16;
inline constexpr size_t kMaxAnyClauses = 4;
inline constexpr int64_t kMaxStatConditionNumber = 1'000'000'000'000;

// A condition read, or why not: `error` names the character (from 1) where
// reading stopped and what was expected there ("at character 8: expected a
// whole number after '>='").
struct StatConditionReading {
  std::optional<StatCondition> condition;
  std::string error;
};
StatConditionReading ReadStatCondition(std::string_view text);

// The condition written in its own form: "total>=75, any>=15, all>=6".
std::string StatConditionText(const StatCondition& condition);

// Whether the condition holds for these stat values (the stats that are not
// "n/a").
bool StatConditionHolds(const StatCondition& condition, std::span<const int64_t> stats);

// Whether it holds for the stats a character was rolled with (the base layer:
// the new character's stats, before a class adds to them).
bool StatConditionHolds(const StatCondition& condition, const CharacterRecord& record);

// The chance that the condition holds for a new character of a race: its
// stats rolled from the race's codes, raised to the stat minimum of the
// settings, as RollCharacter rolls them. The true chance lies within `error`
// of `chance` (core/dice/probability_text.h prints the digits this leaves
// right). No chance when a stat code has too many outcomes to work out, or the
// totals are too many to add up (more than kMaxStatTotals distinct totals or
// kMaxStatOddsWork steps).
inline constexpr size_t kMaxStatTotals = size_t{1} << 22;
inline constexpr uint64_t kMaxStatOddsWork = uint64_t{1} << 28;
struct StatConditionOdds {
  std::optional<double> chance;
  double error = 0;
};
StatConditionOdds NewCharacterStatConditionOdds(const GameData& data, const Settings& settings,
                                                int16_t raceIndex, const StatCondition& condition);

}  // namespace korvath
