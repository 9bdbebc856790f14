// The exact odds of a dice code: the probability of every result RollDiceCode
// can return for it, computed (never sampled) under the evaluator's own rules,
// for a die that shows floor(r * sides) + 1 for an ideal uniform r in [0, 1).
//
// The work is bounded, so that a window can call this as the player types:
// small codes take microseconds, and a code whose results or work would pass
// the limits below ends quickly with the status kTooManyOutcomes, giving the
// least and greatest result where they are known. Sums of many dice use
// discrete Fourier transforms; each probability is then within `errorBound` of
// the true value.
//
// Safe to call from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/dice/notation.h"

namespace korvath {

// The most distinct values any step of the computation may hold: the dice total
// of one factor, a term, a partial sum of terms, the result.
inline constexpr size_t kMaxOddsOutcomes = size_t{1} << 20;  // 1,048,576
// The most pairs of values one multiplication or division of two uncertain
// factors (such as 100d6*100d6) may combine.
inline constexpr uint64_t kMaxOddsPairs = uint64_t{1} << 24;
// The most steps one code may take, all together: a step is an addition of a
// direct sum or an FFT point times its log; a pair of values combined counts 4
// to 128 steps, by how its result is gathered. About half a second here.
inline constexpr uint64_t kMaxOddsWork = uint64_t{1} << 27;
// The most values that all the distributions one code makes may hold
// together (16 bytes each: 256 MiB). With the scratch arrays of one step,
// which span at most 4,194,304 values, this bounds the memory of any code.
inline constexpr uint64_t kMaxOddsKept = uint64_t{1} << 24;

enum class DiceOddsStatus {
  kExact,            // every result with its probability
  kTooManyOutcomes,  // a limit above was passed: no probabilities
};

struct DiceOutcome {
  int32_t result = 0;
  double equal = 0;    // P(= result)
  double atLeast = 0;  // P(>= result)
  double atMost = 0;   // P(<= result)
  // A bound on the error of each: the true chance lies within it of the
  // value (core/dice/probability_text.h prints the digits that this leaves right).
  double equalError = 0;
  double atLeastError = 0;
  double atMostError = 0;
  // With counted odds (DiceOdds::ways): the ways of this result and of all
  // the smaller ones, whole numbers.
  double equalCount = 0;
  double belowCount = 0;
};

// The least and greatest result of a code, each where it is known.
struct DiceResultRange {
  std::optional<int32_t> least, greatest;
};

struct DiceOdds {
  DiceOddsStatus status = DiceOddsStatus::kExact;
  // Every result the code can give, in increasing order, each once. A result
  // so unlikely that its probability is below the smallest double still shows,
  // with P(=) 0. Empty when there are too many outcomes.
  std::vector<DiceOutcome> outcomes;
  DiceResultRange range;  // with kExact, the first and last outcome
  double mean = 0;        // with kExact only
  double standardDeviation = 0;
  // Bounds on the errors of the two: the true figure lies within them
  // (core/dice/probability_text.h prints the digits they leave right). 0 when the
  // figure is exact, as for a code with one result.
  double meanError = 0;
  double standardDeviationError = 0;
  // A bound on the error of every P(=) given, from the rounding of the
  // computation (the FFT steps above all): below 1e-12 for sums of dice of
  // every size. It is a worst case: where a later step adds up many
  // probabilities from an FFT (32766d6/1000), it adds up their bounds too.
  double errorBound = 0;
  // The bound of each probability p given is relativeError * p +
  // absoluteError; the tails add up the bounds of what they sum, with their
  // own rounding (the outcomes' *Error fields).
  double relativeError = 0;
  double absoluteError = 0;
  // Not 0 when the odds are counted exactly: every chance is a count of ways
  // (DiceOutcome::equalCount) divided by this number of ways, at most 2^53.
  double ways = 0;
  // With kExact: a term of the code that can fail (and count 0), or a sum
  // that can leave the 32-bit range (and give 0), the first one found; its
  // chance is in the odds, as the rules count it.
  std::optional<DiceFailure> failure;
};

// Never fails and never throws: a code that cannot be read has the one result
// 0, as RollDiceCode gives it.
DiceOdds ComputeDiceOdds(std::string_view code);

// The odds of a contest: `first` against `second`, each rolled once, as in
// an attack against a defence.
struct DiceContest {
  DiceOddsStatus status = DiceOddsStatus::kExact;
  // The odds of first - second; its failure is the first code's, else the
  // second's.
  DiceOdds difference;
  // P(first > second), P(first = second), P(first < second), each within its
  // error (core/dice/probability_text.h prints the digits that this leaves right).
  double greater = 0, equal = 0, less = 0;
  double greaterError = 0, equalError = 0, lessError = 0;
  // The first failure each code can meet.
  std::optional<DiceFailure> firstFailure, secondFailure;
};

// Never fails and never throws, like ComputeDiceOdds; kTooManyOutcomes when
// either code or their difference passes the limits, or the difference
// leaves the 32-bit range.
DiceContest ComputeDiceContest(std::string_view first, std::string_view second);

// The least and greatest result of a code, without the odds: quick for any
// code. Either end is left out when the rules make it hard to know (a product
// past the 32-bit range that cuts off an unknown set of values, or a sum of
// terms that can leave that range and so give 0).
DiceResultRange DiceCodeRange(std::string_view code);

}  // namespace korvath
