// The dice roller's history: every batch rolled in a run, newest first, with
// its code, its results and, when they were shown, its dice; and the summary
// of a batch (count, sum, mean, least, greatest).
//
// The history keeps at most a budget of memory: past it, the oldest batches
// go (they are counted), and a single batch larger than the budget keeps its
// results without its dice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/dice/notation.h"

namespace korvath {

// What a batch gave, in figures.
struct BatchSummary {
  int32_t count = 0;
  int64_t sum = 0;  // a batch of 9999 rolls of 32-bit results fits
  double mean = 0;
  int32_t least = 0, greatest = 0;
};
// The summary of `results`; all zero for none.
BatchSummary SummarizeBatch(const std::vector<int32_t>& results);

// One batch as the roller rolled it.
struct RolledBatch {
  std::string code;
  std::vector<int32_t> results;          // in the order rolled
  std::vector<std::string> dice;         // one text per result, or none when not shown
  std::optional<UnreadDiceCode> unread;  // where the code cannot be read
  int32_t failedRolls = 0;               // rolls in which a term failed
  std::optional<DiceFailure> firstFailure;
  bool diceDropped = false;  // the dice were shown but not kept (too large)
  uint64_t serial = 0;       // given by the history: one more for each batch
};

// Everything the batch of `results` (and `dice`, one text per result or none)
// of `code` needs for the history: where the code cannot be read.
RolledBatch MakeRolledBatch(std::string code, std::vector<int32_t> results, std::vector<std::string> dice);

class RollHistory {
 public:
  // The memory the history keeps at most (64 MiB unless a test asks less).
  explicit RollHistory(size_t budgetBytes = size_t{64} * 1024 * 1024);

  // Adds the newest batch (a batch of no results is not added) and returns
  // how many of the oldest were dropped to stay within the budget.
  size_t Add(RolledBatch batch);
  // How many of the oldest batches Add(batch) drops, for a list that removes
  // them before it shows the new one.
  size_t DropsFor(const RolledBatch& batch) const;
  // Drops the `count` oldest batches (counted as dropped).
  void DropOldest(size_t count);
  void Clear();

  size_t Size() const { return batches_.size(); }
  bool Empty() const { return batches_.empty(); }
  // The batch at `row`, 0 the newest.
  const RolledBatch& At(size_t row) const { return batches_[batches_.size() - 1 - row]; }
  // The row of the batch of `serial`, or nothing when it is gone.
  std::optional<size_t> RowOf(uint64_t serial) const;
  // The rolls dropped for the budget since the start or the last Clear.
  uint64_t DroppedRolls() const { return droppedRolls_; }
  // The memory the batches take, as the budget counts it.
  size_t Bytes() const { return bytes_; }

 private:
  static size_t BytesOf(const RolledBatch& batch);
  // The batch as the history keeps it: without its dice when even they
  // alone are past the budget.
  void FitDice(RolledBatch& batch) const;

  std::deque<RolledBatch> batches_;  // oldest first
  size_t budget_;
  size_t bytes_ = 0;
  uint64_t nextSerial_ = 1;
  uint64_t droppedRolls_ = 0;
};

}  // namespace korvath
