#include "core/dice/kept_dice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/dice/combining.h"
#include "core/dice/entries_odds.h"

namespace korvath::odds {
namespace {

using dice_notation::kInt32Max;

constexpr double kExactLimit = 9007199254740992.0;  // 2^53
// What the rounding of numbers below the doubles' normal range can add to a
// chance, all of it: a unit of 2^-1074 for each of fewer than 2^40 steps.
constexpr double kUnderflowBound = 1e-310;

// total^n while it stays within 53 bits.
std::optional<double> ExactPower(double total, int64_t n) {
  double power = 1;
  for (int64_t i = 0; i < n; ++i) {
    power *= total;
    if (power > kExactLimit) return std::nullopt;
  }
  return power;
}

// The terms C(n, c) a^c b^(n - c) for the counts of a die's faces: whole
// numbers computed exactly while every count fits 53 bits, otherwise through
// logarithms (a relative error of a few units times the size of the
// logarithms, which `RelativeError` gives).
class Binomials {
 public:
  Binomials(int64_t most, bool exact) : exact_(exact) {
    if (exact_) {
      pascal_.assign(static_cast<size_t>(most + 1), {});
      for (int64_t n = 0; n <= most; ++n) {
        auto& row = pascal_[static_cast<size_t>(n)];
        row.assign(static_cast<size_t>(n + 1), 1.0);
        for (int64_t c = 1; c < n; ++c)
          row[static_cast<size_t>(c)] = pascal_[static_cast<size_t>(n - 1)][static_cast<size_t>(c - 1)] +
                                        pascal_[static_cast<size_t>(n - 1)][static_cast<size_t>(c)];
      }
    } else {
      logFactorial_.resize(static_cast<size_t>(most + 1));
      for (int64_t k = 0; k <= most; ++k)
        logFactorial_[static_cast<size_t>(k)] = std::lgamma(static_cast<double>(k) + 1);
    }
  }

  // C(n, c) a^c b^(n - c); with b < 0, C(n, c) a^c alone.
  double Term(int64_t n, int64_t c, double a, double b) const {
    const int64_t rest = b < 0 ? 0 : n - c;
    if ((a == 0 && c > 0) || (b == 0 && rest > 0)) return 0;
    if (exact_) {
      double term = pascal_[static_cast<size_t>(n)][static_cast<size_t>(c)];
      for (int64_t i = 0; i < c; ++i)
        term *= a;
      for (int64_t i = 0; i < rest; ++i)
        term *= b;
      return term;
    }
    double log = logFactorial_[static_cast<size_t>(n)] - logFactorial_[static_cast<size_t>(c)] -
                 logFactorial_[static_cast<size_t>(n - c)];
    if (c > 0) log += static_cast<double>(c) * std::log(a);
    if (rest > 0) log += static_cast<double>(rest) * std::log(b);
    return std::exp(log);
  }

  bool Exact() const { return exact_; }

  // A bound on the relative error of any Term(n, ...) with n <= most, for
  // weights within `smallest` and 1.
  double RelativeError(int64_t most, double smallest) const {
    if (exact_) return 0;
    const double size = 3 * logFactorial_[static_cast<size_t>(most)] +
                        static_cast<double>(most) * std::abs(std::log(smallest)) + 4;
    return 4 * kEpsilon * size;
  }

 private:
  bool exact_;
  std::vector<std::vector<double>> pascal_;
  std::vector<double> logFactorial_;
};

// The faces as probabilities, whatever they carry.
Dist Probabilities(const DieFaces& die) {
  Dist faces = die.faces;
  if (die.counts) {
    for (Mass& m : faces.masses)
      m.p /= die.total;
    faces.relative += kEpsilon / 2;
  }
  return faces;
}

// Dense weights over first + index, gathered into a distribution; `scale`
// divides every weight. With `everyValue` every value occurs, and one whose
// weight is below the doubles' range still shows, with 0.
Dist FromDense(const std::vector<double>& dense, int64_t first, double scale, bool everyValue) {
  Dist out;
  for (size_t i = 0; i < dense.size(); ++i)
    if (everyValue || dense[i] > 0) out.masses.push_back({first + static_cast<int64_t>(i), dense[i] / scale});
  CheckSize(out.masses.size());
  return out;
}

// The sum of the `kept` highest of `count` dice, faces taken from the highest
// down: the state is how many dice show a face taken (fewer than kept, all
// kept) with their sum.
//
// With whole-number weights (`binomials` exact) the state carries the weight
// of the dice placed so far alone: counts below 2^53. With probabilities it
// carries the chance that those dice show those faces and the others a face
// not yet taken: each face's weight is taken relative to the faces left, so
// that nothing grows past 1 (C(1200, 759) times a chance to the 759th power
// would pass the doubles' range long before the powers bring it down).
std::vector<double> KeepFewFromTop(const Dist& faces, int64_t count, int64_t kept,
                                   const Binomials& binomials) {
  const std::vector<Mass>& f = faces.masses;
  const int64_t low = f.front().value, range = f.back().value - low;
  std::vector<double> result(static_cast<size_t>(kept * range + 1), 0.0);
  std::vector<double> below(f.size(), 0.0);  // the weight of the faces below each
  for (size_t i = 1; i < f.size(); ++i)
    below[i] = below[i - 1] + f[i - 1].p;
  const bool relative = !binomials.Exact();
  std::vector<std::vector<double>> state(static_cast<size_t>(kept)), next(static_cast<size_t>(kept));
  state[0] = {1.0};
  for (size_t i = f.size(); i-- > 0;) {
    const int64_t step = f[i].value - low;
    // This face and the faces below it, as weights or relative to the faces left.
    const double remaining = below[i] + f[i].p;
    const double here = relative ? f[i].p / remaining : f[i].p;
    const double under = relative ? below[i] / remaining : -1;
    const double underFill = relative ? under : below[i];
    for (int64_t j = 0; j < kept; ++j)
      next[static_cast<size_t>(j)].assign(static_cast<size_t>(j * range + 1), 0.0);
    for (int64_t j = 0; j < kept; ++j) {
      const std::vector<double>& from = state[static_cast<size_t>(j)];
      if (from.empty()) continue;
      const int64_t left = count - j;
      // c more dice show this face and all still count.
      for (int64_t c = 0; c <= std::min(kept - 1 - j, left); ++c) {
        const double w = binomials.Term(left, c, here, under);
        if (w == 0) continue;
        std::vector<double>& to = next[static_cast<size_t>(j + c)];
        const size_t shift = static_cast<size_t>(c * step);
        for (size_t t = 0; t < from.size(); ++t)
          to[t + shift] += w * from[t];
      }
      // Enough dice show this face to fill the kept ones; the rest lie below.
      double fill = 0;
      for (int64_t c = kept - j; c <= left; ++c)
        fill += binomials.Term(left, c, here, underFill);
      if (fill == 0) continue;
      const size_t shift = static_cast<size_t>((kept - j) * step);
      for (size_t t = 0; t < from.size(); ++t)
        result[t + shift] += fill * from[t];
    }
    state.swap(next);
  }
  return result;
}

// windows[e] = values[e - width + 1] + ... + values[e] for every e from 0 to
// values.size() + width - 2, values outside the array being 0. Each window is
// a block's tail plus the next block's head (blocks of `width` values), all
// sums of values of one sign: every window is within (width + 1) units in the
// last place of its value.
void WindowSums(const std::vector<double>& values, size_t width, std::vector<double>& windows) {
  // The values padded with width - 1 zeros on each side.
  const size_t pad = width - 1, size = values.size() + 2 * pad;
  auto at = [&](size_t i) { return i >= pad && i - pad < values.size() ? values[i - pad] : 0.0; };
  std::vector<double> head(size), tail(size);
  for (size_t start = 0; start < size; start += width) {
    const size_t end = std::min(start + width, size);
    double sum = 0;
    for (size_t i = start; i < end; ++i)
      head[i] = sum += at(i);
    sum = 0;
    for (size_t i = end; i-- > start;)
      tail[i] = sum += at(i);
  }
  windows.resize(values.size() + pad);
  for (size_t e = 0; e < windows.size(); ++e) {
    const size_t first = e, last = e + pad;  // in the padded array
    windows[e] = first % width == 0 ? head[last] : tail[first] + head[last];
  }
}

// Places more dice at one face, of weight `here` with `over` for the faces
// above it, in each state of DropFewFromBottom (how many dice show a face
// taken, fewer than state.size(), the dice dropped). The states still short of
// the dropped dice go to `next`; the others add to `coefficient`, by how many
// dice are left for the faces above.
void PlaceDropped(const std::vector<double>& state, int64_t count, double here, double over,
                  const Binomials& binomials, std::vector<double>& next, std::vector<double>& coefficient) {
  const auto dropped = static_cast<int64_t>(state.size());
  for (int64_t j = 0; j < dropped; ++j) {
    if (state[static_cast<size_t>(j)] == 0) continue;
    const int64_t left = count - j;
    for (int64_t c = 0; c <= left; ++c) {
      const double w = state[static_cast<size_t>(j)] * binomials.Term(left, c, here, over);
      if (j + c < dropped)
        next[static_cast<size_t>(j + c)] += w;
      else
        coefficient[static_cast<size_t>(left - c)] += w;  // dice left for the faces above
    }
  }
}

// Whether the faces above face i are every value from its own + 1 up, all of
// one weight, so that a window sum takes the place of a product.
bool EvenAbove(const std::vector<Mass>& f, size_t i) {
  const size_t above = f.size() - i - 1;
  bool even = above > 0 && f.back().value - f[i].value == static_cast<int64_t>(above);
  for (size_t k = i + 1; even && k < f.size(); ++k)
    even = f[k].p == f[i + 1].p;
  return even;
}

// One die more on the faces above face i: grown[s] is the weight of sums[t]
// with a face s - t above face i's value, each face's weight divided by
// `scaleAbove`. `windows` is room for the window sums.
void TimesFacesAbove(const std::vector<double>& sums, const std::vector<Mass>& f, size_t i, bool even,
                     double scaleAbove, std::vector<double>& grown, std::vector<double>& windows) {
  const int64_t v = f[i].value;
  const size_t widen = static_cast<size_t>(f.back().value - v);
  grown.assign(sums.size() + widen, 0.0);
  if (even) {
    // grown[s] = w * (sums[s - widen] + ... + sums[s - 1]): windows of
    // one length, each the sum of a block's tail and the next block's
    // head, so that nothing is subtracted and small sums keep their digits.
    WindowSums(sums, widen, windows);
    const double w = f[i + 1].p / scaleAbove;
    for (size_t s = 1; s < grown.size(); ++s)
      grown[s] = w * windows[s - 1];
  } else {
    for (size_t t = 0; t < sums.size(); ++t) {
      if (sums[t] == 0) continue;
      for (size_t u = i + 1; u < f.size(); ++u)
        grown[t + static_cast<size_t>(f[u].value - v)] += sums[t] * (f[u].p / scaleAbove);
    }
  }
}

// The kept dice once the dropped ones lie at or below face i: coefficient[k]
// weighs k dice on the faces above, the rest at face i. Leaves in `sums` the
// weights over values (kept - k) * v + index, by Horner's rule from k = most
// down to 0; `grown` and `windows` are room for the work.
void SumsAbove(const std::vector<double>& coefficient, int64_t most, const std::vector<Mass>& f, size_t i,
               double scaleAbove, std::vector<double>& sums, std::vector<double>& grown,
               std::vector<double>& windows) {
  const bool even = EvenAbove(f, i);
  sums.assign(1, coefficient[static_cast<size_t>(most)]);
  for (int64_t k = most - 1; k >= 0; --k) {
    TimesFacesAbove(sums, f, i, even, scaleAbove, grown, windows);
    grown[0] += coefficient[static_cast<size_t>(k)];
    sums.swap(grown);
  }
}

// The sum of the `kept` highest of `count` dice when few are dropped, faces
// taken from the lowest up: the state is how many dice show a face taken
// (all dropped, fewer than count - kept). Once the dropped dice are placed,
// the rest are kept: some at this face, the others above it, whose sums are
// powers of the faces above, added up by Horner's rule.
//
// As KeepFewFromTop does, with probabilities the state and the weights of the
// faces above are taken relative to the faces left, so that nothing passes 1.
std::vector<double> DropFewFromBottom(const Dist& faces, int64_t count, int64_t kept,
                                      const Binomials& binomials) {
  const std::vector<Mass>& f = faces.masses;
  const int64_t dropped = count - kept;
  const int64_t low = f.front().value, high = f.back().value, range = high - low;
  const bool relative = !binomials.Exact();
  std::vector<double> fromHere(f.size() + 1, 0.0);  // the weight of each face and those above it
  for (size_t i = f.size(); i-- > 0;)
    fromHere[i] = fromHere[i + 1] + f[i].p;
  std::vector<double> result(static_cast<size_t>(kept * range + 1), 0.0);
  std::vector<double> state(static_cast<size_t>(dropped), 0.0), next(state.size());
  state[0] = 1;
  std::vector<double> coefficient(static_cast<size_t>(kept + 1)), sums, grown, windows;
  for (size_t i = 0; i < f.size(); ++i) {
    const int64_t v = f[i].value;
    std::fill(next.begin(), next.end(), 0.0);
    std::fill(coefficient.begin(), coefficient.end(), 0.0);
    // This face and the faces above, as weights or relative to the faces left.
    const double here = relative ? f[i].p / fromHere[i] : f[i].p;
    const double over = relative ? fromHere[i + 1] / fromHere[i] : -1;
    const double scaleAbove = relative && fromHere[i + 1] > 0 ? fromHere[i + 1] : 1;
    PlaceDropped(state, count, here, over, binomials, next, coefficient);
    state.swap(next);
    const size_t above = f.size() - i - 1;
    int64_t most = kept;
    while (most > 0 && (coefficient[static_cast<size_t>(most)] == 0 || above == 0))
      --most;
    if (coefficient[static_cast<size_t>(most)] == 0 && most == 0) continue;
    SumsAbove(coefficient, most, f, i, scaleAbove, sums, grown, windows);
    const size_t shift = static_cast<size_t>(kept * (v - low));
    for (size_t t = 0; t < sums.size(); ++t)
      result[t + shift] += sums[t];
  }
  return result;
}

// How many of `count` dice hold the condition.
Dist Successes(const DieFaces& die, int64_t count, const DiceCondition& condition, Work& work) {
  const std::optional<double> exactTotal = die.counts ? ExactPower(die.total, count) : std::nullopt;
  // The chance of one die holding: whole weights added exactly and divided
  // once, or probabilities added with a rounding for each face.
  double hit = 0, miss = 0;
  for (const Mass& m : die.faces.masses)
    (condition.Holds(m.value) ? hit : miss) += m.p;
  if (hit == 0) return Point(0);
  if (miss == 0) return Point(count);
  double oneDie = 0;  // the relative error of hit and miss
  if (die.counts && !exactTotal) {
    hit /= die.total, miss /= die.total;
    oneDie = kEpsilon / 2;
  } else if (!die.counts) {
    oneDie = die.faces.relative + static_cast<double>(die.faces.masses.size()) * kEpsilon;
  }
  work.Spend(static_cast<uint64_t>(count) * 64 + 1);
  const Binomials binomials(count, exactTotal.has_value());
  Dist out;
  for (int64_t c = 0; c <= count; ++c)  // every count occurs
    out.masses.push_back({c, binomials.Term(count, c, hit, miss) / exactTotal.value_or(1.0)});
  if (exactTotal) {
    out.relative = kEpsilon / 2;
    out.denominator = CountedDenominator(*exactTotal, 1, 0);
  } else {
    out.relative = static_cast<double>(count) * oneDie + binomials.RelativeError(count, std::min(hit, miss)) +
                   4 * kEpsilon;
    // A term below the doubles' normal range is within this of the truth.
    out.absolute = static_cast<double>(count) * die.faces.absolute + kUnderflowBound;
  }
  return out;
}

// The sum of `count` dice alike, by doubling.
Dist SumOf(const Dist& die, int64_t count, Work& work) {
  Dist result = Point(0), power = die;
  for (int64_t n = count;;) {
    if (n & 1) result = Convolve(result, power, work);
    n >>= 1;
    if (n == 0) break;
    power = Convolve(power, power, work);
    work.Keep(power.masses.size());
  }
  return result;
}

}  // namespace

Dist KeepHighest(const DieFaces& die, int64_t count, int64_t kept, Work& work, KeepWay way) {
  const Dist& faces = die.faces;
  if (kept == 0) return Point(0);
  if (faces.IsPoint()) return Point(faces.masses[0].value * kept);
  const uint64_t m = faces.masses.size();
  const uint64_t range = static_cast<uint64_t>(faces.masses.back().value - faces.masses.front().value);
  const uint64_t k = static_cast<uint64_t>(kept), n = static_cast<uint64_t>(count);
  const uint64_t dropped = n - k;
  CheckSize(static_cast<size_t>(std::min<uint64_t>(Times(k, range) + 1, kMaxOddsOutcomes + 1)));
  // The work of each way, in steps: states times moves, and the sums they carry.
  const uint64_t sumLength = Times(k, range) / 2 + 1;
  const uint64_t fromTop = Times(m, Times(Times(k, k) / 2 + 1, sumLength) + Times(k, n));
  // From the bottom, the faces above each one are added by a window sum when
  // they are every value up to the highest with one weight, else face by face.
  bool even = true;
  for (size_t i = 2; even && i < faces.masses.size(); ++i)
    even = faces.masses[i].p == faces.masses[1].p && faces.masses[i].value == faces.masses[i - 1].value + 1;
  // From the bottom, each face adds the powers of the faces above it, which
  // span up to kept * (highest - face) values.
  uint64_t fromBottom = Times(m, Times(dropped, n));
  for (size_t i = 0; i < faces.masses.size(); ++i) {
    const uint64_t span = static_cast<uint64_t>(faces.masses.back().value - faces.masses[i].value);
    const uint64_t above = faces.masses.size() - i - 1;
    fromBottom += Times(Times(Times(k, k) / 2 + 1, span), even ? 3 : above);
  }
  const bool top = way == KeepWay::kCheaper ? fromTop <= fromBottom : way == KeepWay::kFromTop;
  work.Spend(top ? fromTop : fromBottom);
  work.Keep(static_cast<size_t>(std::min<uint64_t>(Times(k, sumLength), kMaxOddsKept + 1)));

  const std::optional<double> exactTotal = die.counts ? ExactPower(die.total, count) : std::nullopt;
  const Binomials binomials(count, exactTotal.has_value());
  const Dist weights = exactTotal ? faces : Probabilities(die);
  std::vector<double> dense = top ? KeepFewFromTop(weights, count, kept, binomials)
                                  : DropFewFromBottom(weights, count, kept, binomials);
  // Faces of every value from the lowest to the highest make every kept sum
  // between theirs.
  const bool everyValue = m == range + 1;
  Dist out = FromDense(dense, faces.masses.front().value * kept, exactTotal.value_or(1.0), everyValue);
  if (exactTotal) {
    out.relative = kEpsilon / 2;  // one division from the exact count
    out.denominator = CountedDenominator(*exactTotal, 1, 0);
  } else {
    out.relative = static_cast<double>(count) * weights.relative +
                   binomials.RelativeError(count, LeastChance(weights)) +
                   static_cast<double>(m + k + 4) * 2 * kEpsilon;
    out.relative += top ? 0 : static_cast<double>(k + 1) * static_cast<double>(range + 2) * kEpsilon;
    // The weight below each face is a sum of faces, raised to a power, and
    // each face's share of the faces left a quotient, raised to one too.
    out.relative += static_cast<double>(count) * static_cast<double>(m + 2) * kEpsilon;
    out.absolute = static_cast<double>(count) * faces.absolute + kUnderflowBound;
  }
  return out;
}

DieFaces DieOf(const DiceRoll& dice, Work& work) {
  const int64_t sides = dice.sides;
  DieFaces die;
  if (sides == 1) {
    die.faces = Point(1);
    die.counts = true;
    return die;
  }
  CheckSize(static_cast<size_t>(sides));
  work.Spend(static_cast<uint64_t>(sides));
  // The first roll: whole-number weights.
  std::vector<double> first(static_cast<size_t>(sides), 1.0);
  double total = static_cast<double>(sides);
  if (dice.reroll) {
    double held = 0;
    for (int64_t v = 1; v <= sides; ++v)
      held += dice.reroll->Holds(v) ? 1 : 0;
    for (int64_t v = 1; v <= sides; ++v)
      first[static_cast<size_t>(v - 1)] = (dice.reroll->Holds(v) ? 0 : total) + held;
    total *= total;
  }
  if (!dice.explode) {
    for (int64_t v = 1; v <= sides; ++v)
      die.faces.masses.push_back({v, first[static_cast<size_t>(v - 1)]});
    die.total = total;
    die.counts = true;
    return die;
  }
  // Exploding: a chain of k highest faces and then another face, up to
  // kMaxExplosions, after which the last roll stands whatever it shows.
  const uint64_t values =
      Times(static_cast<uint64_t>(sides - 1), kMaxExplosions) + static_cast<uint64_t>(sides);
  CheckSize(static_cast<size_t>(std::min<uint64_t>(values, kMaxOddsOutcomes + 1)));
  work.Spend(values);
  const double s = static_cast<double>(sides);
  double reach = first[static_cast<size_t>(sides - 1)] / total;  // of rolling the highest face so far
  for (int64_t v = 1; v < sides; ++v)
    if (first[static_cast<size_t>(v - 1)] > 0)
      die.faces.masses.push_back({v, first[static_cast<size_t>(v - 1)] / total});
  for (int64_t k = 1; k <= kMaxExplosions && reach > 0; ++k) {
    const double each = reach / s;
    const int64_t last = k == kMaxExplosions ? sides : sides - 1;
    for (int64_t v = 1; v <= last; ++v)
      die.faces.masses.push_back({k * sides + v, each});
    reach = each;
  }
  die.faces.relative = (kMaxExplosions + 4) * kEpsilon;
  // A chain so unlikely that its chance is below the doubles' range is left
  // out, and one below their normal range keeps only an absolute precision:
  // what either holds is within this.
  die.faces.absolute = reach >= std::numeric_limits<double>::min() ? 0 : kUnderflowBound;
  return die;
}

Dist DiceRuleValue(const DiceRoll& dice, Work& work) {
  const DieFaces die = dice.Numbered() && !dice.Limited() ? DieOf(dice, work) : ShapedDie(dice, work);
  Dist value;
  if (dice.success) {
    value = Successes(die, dice.count, *dice.success, work);
  } else if (dice.keep == DiceRoll::Keep::kAll) {
    value = SumOf(Probabilities(die), dice.count, work);
  } else if (dice.keep == DiceRoll::Keep::kHighest) {
    value = KeepHighestShaped(die, dice.count, dice.kept, work);
  } else {
    DieFaces negated = die;
    negated.faces = Negated(die.faces);
    value = Negated(KeepHighestShaped(negated, dice.count, dice.kept, work));
  }
  // A total past the 32-bit range fails, and a failure is 0.
  if (value.masses.back().value > kInt32Max || value.masses.front().value < -kInt32Max) {
    work.Fail(DiceFailure::kOutOfRange);
    Collector collector;
    for (const Mass& m : value.masses)
      collector.Add(m.value > kInt32Max || m.value < -kInt32Max ? 0 : m.value, m.p);
    uint64_t merged = 1;
    value.masses = collector.Finish(merged);
    value.absoluteEach.clear();
    value.relative += 2 * kEpsilon;
    value.absolute *= static_cast<double>(merged);
    value.denominator = CountedDenominator(value.denominator, 1, merged);
  }
  return value;
}

}  // namespace korvath::odds
