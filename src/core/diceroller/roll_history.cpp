/*
 * Keeps a budgeted, newest-last record of rolled batches and summarizes one batch's results. Add
 * asks DropsFor how many oldest batches must go, drops them with DropOldest, strips the new
 * batch's dice through FitDice by the same size rule, then stamps a serial and adds its bytes to
 * bytes_. Serials rise by one per added batch and only the oldest are removed, so the kept serials
 * run without gaps.
 */
#include "core/diceroller/roll_history.h"

#include <algorithm>
#include <utility>

namespace korvath {

BatchSummary SummarizeBatch(const std::vector<int32_t>& results) {
  BatchSummary summary;
  // No results leaves every field zero, so the mean never divides by zero.
  if (results.empty()) return summary;
  summary.count = static_cast<int32_t>(results.size());
  summary.least = summary.greatest = results.front();
  for (int32_t result : results) {
    summary.sum += result;
    summary.least = std::min(summary.least, result);
    summary.greatest = std::max(summary.greatest, result);
  }
  summary.mean = static_cast<double>(summary.sum) / static_cast<double>(summary.count);
  return summary;
}

RolledBatch MakeRolledBatch(std::string code, std::vector<int32_t> results, std::vector<std::string> dice) {
  RolledBatch batch;
  // Read before `code` is moved out below.
  batch.unread = FindUnreadDiceCode(code);
  batch.code = std::move(code);
  batch.results = std::move(results);
  batch.dice = std::move(dice);
  return batch;
}

RollHistory::RollHistory(size_t budgetBytes) : budget_(budgetBytes) {}

namespace {

size_t BytesWithoutDice(const RolledBatch& batch) {
  return sizeof(RolledBatch) + batch.code.size() + batch.results.size() * sizeof(int32_t);
}

}  // namespace

size_t RollHistory::BytesOf(const RolledBatch& batch) {
  size_t bytes = BytesWithoutDice(batch);
  for (const std::string& dice : batch.dice)
    bytes += sizeof(std::string) + dice.size();
  return bytes;
}

void RollHistory::FitDice(RolledBatch& batch) const {
  if (BytesOf(batch) > budget_ && !batch.dice.empty()) {
    batch.dice = {};
    batch.diceDropped = true;
  }
}

size_t RollHistory::DropsFor(const RolledBatch& batch) const {
  if (batch.results.empty()) return 0;
  const size_t whole = BytesOf(batch);
  // A batch over the budget is counted without its dice, since FitDice will strip them. Example:
  // budget 100, kept batches of 40 and 50, new batch 30: 90 + 30 = 120, dropping the 40 gives 80,
  // so one drop.
  size_t bytes = bytes_ + (whole > budget_ ? BytesWithoutDice(batch) : whole);
  // The new batch always stays.
  size_t drops = 0;
  while (bytes > budget_ && drops < batches_.size())
    bytes -= BytesOf(batches_[drops++]);
  return drops;
}

void RollHistory::DropOldest(size_t count) {
  for (; count > 0 && !batches_.empty(); --count) {
    bytes_ -= BytesOf(batches_.front());
    droppedRolls_ += batches_.front().results.size();
    batches_.pop_front();
  }
}

size_t RollHistory::Add(RolledBatch batch) {
  if (batch.results.empty()) return 0;
  const size_t drops = DropsFor(batch);
  DropOldest(drops);
  FitDice(batch);
  // Clear leaves nextSerial_ alone, so a serial is never given twice in a run.
  batch.serial = nextSerial_++;
  bytes_ += BytesOf(batch);
  batches_.push_back(std::move(batch));
  return drops;
}

void RollHistory::Clear() {
  batches_.clear();
  bytes_ = 0;
  droppedRolls_ = 0;
}

std::optional<size_t> RollHistory::RowOf(uint64_t serial) const {
  if (batches_.empty() || serial < batches_.front().serial || serial > batches_.back().serial)
    return std::nullopt;
  // Serials have no gaps, so the distance from the newest is the row: newest 7, serial 5 gives row
  // 2.
  return static_cast<size_t>(batches_.back().serial - serial);
}

}  // namespace korvath
