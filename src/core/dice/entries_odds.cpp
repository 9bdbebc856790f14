#include "core/dice/entries_odds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace korvath::odds {
namespace {

// What the rounding of numbers below the doubles' normal range can add to a
// chance, all of it: a unit of 2^-1074 for each of fewer than 2^40 steps.
constexpr double kUnderflowBound = 1e-310;
// The largest product of the entries' numbers of ways that is counted: the
// sums of products of counts then stay whole numbers below 2^53.
constexpr double kMostWays = 1125899906842624.0;  // 2^50

// A weight and whether it can happen at all (a chance below the doubles'
// range is 0 but still a result).
struct Cell {
  double w = 0;
  bool can = false;
  void Add(double weight, bool possible) {
    w += weight;
    can = can || possible;
  }
};

// The entries as weights: whole counts when `ways` is not 0, else chances.
struct Weighted {
  std::vector<std::vector<Mass>> masses;
  double ways = 0;  // the product of the entries' numbers of ways, when counted
  size_t most = 0;  // the most values of one entry
};

Weighted WeightsOf(const std::vector<const Dist*>& entries) {
  Weighted weighted;
  double ways = 1;
  for (const Dist* entry : entries) {
    ways = entry->denominator > 0 ? ways * entry->denominator : 0;
    if (ways > kMostWays) ways = 0;
    weighted.most = std::max(weighted.most, entry->masses.size());
  }
  weighted.ways = ways;
  for (const Dist* entry : entries) {
    std::vector<Mass> masses = entry->masses;
    if (ways > 0)
      for (Mass& m : masses)
        m.p = std::nearbyint(m.p * entry->denominator);
    weighted.masses.push_back(std::move(masses));
  }
  return weighted;
}

// The result from weights gathered by value, with its error bound: exact
// counts divided once, or the entries' errors carried and `chain` steps of
// rounding added (see the header).
Dist Finished(const std::map<int64_t, Cell>& cells, const Weighted& weighted,
              const std::vector<const Dist*>& entries, double chain) {
  Dist out;
  for (const auto& [value, cell] : cells)
    if (cell.can) out.masses.push_back({value, weighted.ways > 0 ? cell.w / weighted.ways : cell.w});
  CheckSize(out.masses.size());
  if (out.masses.size() == 1) return Point(out.masses[0].value);
  if (weighted.ways > 0) {
    out.relative = kEpsilon / 2;
    out.denominator = weighted.ways;
    return out;
  }
  double relative = 0, absolute = 0;
  for (const Dist* entry : entries) {
    relative += entry->relative;
    absolute += std::min(static_cast<double>(entry->masses.size()) * entry->absolute, entry->absoluteSum);
  }
  // (1 + r1)(1 + r2)... - 1, for small sums of r, and the rounding.
  const double rounding = (chain + 4) * kEpsilon;
  out.relative = (relative * (1 + relative) + rounding) * (1 + 4 * rounding);
  out.absolute = absolute * (1 + 2 * (relative + absolute)) * (1 + rounding) + kUnderflowBound;
  out.absoluteSum = out.absolute * static_cast<double>(out.masses.size() + 1);
  out.absoluteSum = std::min(out.absoluteSum, (absolute + kUnderflowBound) * 4);
  return out;
}

// The distinct values of all the entries, in increasing order.
std::vector<int64_t> ValuesOf(const Weighted& weighted) {
  std::set<int64_t> distinct;
  for (const std::vector<Mass>& masses : weighted.masses)
    for (const Mass& m : masses)
      distinct.insert(m.value);
  return {distinct.begin(), distinct.end()};
}

// Where an entry's values stand against a threshold: the weight below it,
// at it, and the first value above it.
struct Split {
  double below = 0, at = 0;
  bool canBelow = false, canAt = false;
  size_t above = 0;  // index of the first mass above the threshold
};

// The states of one threshold t: state a * (kept + 1) + c holds, by the sum
// of the a entries above t, the weight of a entries above t and min(c, kept)
// at it.
using Sums = std::map<int64_t, Cell>;
using States = std::vector<Sums>;

// One entry more in every state.
void PlaceEntry(const std::vector<Mass>& masses, const Split& split, int64_t kept, const States& from,
                States& to, Work& work) {
  const auto k = static_cast<size_t>(kept);
  for (Sums& sums : to)
    sums.clear();
  auto at = [&to, k](size_t a, size_t c) -> Sums& { return to[a * (k + 1) + c]; };
  for (size_t a = 0; a < k; ++a)
    for (size_t c = 0; c <= k; ++c) {
      const Sums& sums = from[a * (k + 1) + c];
      if (sums.empty()) continue;
      work.Spend(sums.size() * (3 + (a + 1 < k ? masses.size() - split.above : 0)));
      for (const auto& [sum, cell] : sums) {
        if (split.canBelow) at(a, c)[sum].Add(cell.w * split.below, cell.can);
        if (split.canAt) at(a, std::min(c + 1, k))[sum].Add(cell.w * split.at, cell.can);
        if (a + 1 == k) continue;  // the entry above would make t no kept value
        for (size_t i = split.above; i < masses.size(); ++i)
          at(a + 1, c)[sum + masses[i].value].Add(cell.w * masses[i].p, cell.can);
      }
    }
}

}  // namespace

Dist KeepHighestEntries(const std::vector<const Dist*>& entries, int64_t kept, Work& work) {
  const Weighted weighted = WeightsOf(entries);
  const std::vector<int64_t> values = ValuesOf(weighted);
  const auto k = static_cast<size_t>(kept);
  std::map<int64_t, Cell> result;
  // Running tails of each entry: the weight below the threshold and where
  // its values above it begin.
  std::vector<Split> splits(entries.size());
  std::vector<size_t> next(entries.size(), 0);
  States states(k * (k + 1)), scratch(k * (k + 1));
  for (const int64_t t : values) {
    for (size_t e = 0; e < entries.size(); ++e) {
      const std::vector<Mass>& masses = weighted.masses[e];
      Split& split = splits[e];
      // The masses below t join the weight below it, one by one in order.
      for (; next[e] < masses.size() && masses[next[e]].value < t; ++next[e]) {
        split.below += masses[next[e]].p;
        split.canBelow = true;
      }
      const bool at = next[e] < masses.size() && masses[next[e]].value == t;
      split.at = at ? masses[next[e]].p : 0;
      split.canAt = at;
      split.above = next[e] + (at ? 1 : 0);
    }
    for (Sums& sums : states)
      sums.clear();
    states[0][0] = Cell{1, true};
    for (size_t e = 0; e < entries.size(); ++e) {
      PlaceEntry(weighted.masses[e], splits[e], kept, states, scratch, work);
      states.swap(scratch);
    }
    // Enough entries at t to fill the kept ones: t is the lowest kept value.
    for (size_t a = 0; a < k; ++a)
      for (size_t c = k - a; c <= k; ++c)
        for (const auto& [sum, cell] : states[a * (k + 1) + c])
          result[sum + static_cast<int64_t>(k - a) * t].Add(cell.w, cell.can);
    CheckSize(result.size());
  }
  // Along any chain: each entry's tail (its values summed), a product and
  // the sums into a state, then the sums of the states into a result.
  double chain = static_cast<double>(values.size() * (k + 1) * (k + 1)) + 4;
  for (const std::vector<Mass>& masses : weighted.masses)
    chain += 2 * static_cast<double>(masses.size()) + 4;
  return Finished(result, weighted, entries, chain);
}

Dist CountEntries(const std::vector<const Dist*>& entries, const DiceCondition& condition, Work& work) {
  const Weighted weighted = WeightsOf(entries);
  std::vector<Cell> counts(1, Cell{1, true});
  double chain = 4;
  for (const std::vector<Mass>& masses : weighted.masses) {
    work.Spend(masses.size() + counts.size() * 4);
    // Each summed apart: 1 - hit would leave a rounding error as a chance.
    Cell hit, miss;
    for (const Mass& m : masses)
      (condition.Holds(m.value) ? hit : miss).Add(m.p, true);
    std::vector<Cell> grown(counts.size() + 1);
    for (size_t c = 0; c < counts.size(); ++c) {
      if (miss.can) grown[c].Add(counts[c].w * miss.w, counts[c].can);
      if (hit.can) grown[c + 1].Add(counts[c].w * hit.w, counts[c].can);
    }
    counts.swap(grown);
    chain += static_cast<double>(masses.size()) + 3;
  }
  std::map<int64_t, Cell> result;
  for (size_t c = 0; c < counts.size(); ++c)
    if (counts[c].can) result[static_cast<int64_t>(c)] = counts[c];
  return Finished(result, weighted, entries, chain);
}

Dist KeepHighestShaped(const DieFaces& die, int64_t count, int64_t kept, Work& work) {
  const std::vector<Mass>& faces = die.faces.masses;
  const auto span = static_cast<uint64_t>(faces.back().value - faces.front().value);
  if (kept == 0 || span <= 64 * faces.size()) return KeepHighest(die, count, kept, work);
  Dist one = die.faces;
  if (die.counts) {
    for (Mass& m : one.masses)
      m.p /= die.total;
    one.relative = kEpsilon / 2;
    one.denominator = die.total;
  }
  work.Spend(static_cast<uint64_t>(count));
  const std::vector<const Dist*> entries(static_cast<size_t>(count), &one);
  return KeepHighestEntries(entries, kept, work);
}

DieFaces ShapedDie(const DiceRoll& dice, Work& work) {
  DieFaces die;
  if (!dice.Numbered()) {
    // Faces written out: each written face one way, repeats adding up.
    work.Spend(dice.faces.size() * 4);
    std::map<int64_t, double> ways;
    for (const int64_t face : dice.faces)
      ways[dice.Limit(face)] += 1;
    for (const auto& [value, count] : ways)
      die.faces.masses.push_back({value, count});
    die.total = static_cast<double>(dice.faces.size());
    die.counts = true;
  } else {
    die = DieOf(dice, work);
    // The faces past a limit counted at it: whole weights add exactly,
    // chances with a rounding for each one added.
    Collector collector;
    for (const Mass& m : die.faces.masses)
      collector.Add(dice.Limit(m.value), m.p);
    uint64_t merged = 1;
    die.faces.masses = collector.Finish(merged);
    if (!die.counts) {
      die.faces.relative += static_cast<double>(merged) * kEpsilon;
      die.faces.absolute *= static_cast<double>(merged);
    }
  }
  if (die.counts) {
    die.faces.denominator = die.total;
    die.faces.relative = 0;
  }
  return die;
}

}  // namespace korvath::odds
