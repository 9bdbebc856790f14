/*
 * Checks the roll history: a batch's summary of count, 64-bit sum, mean, least and greatest; a
 * list kept newest first whose batches are found again by serial; where an unreadable code stops
 * being read; and a byte budget past which the oldest batches go and oversized batches lose their
 * dice.
 */
#include "core/diceroller/roll_history.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace korvath {
namespace {

TEST(SummarizeBatch, GivesCountSumMeanLeastAndGreatest) {
  struct Case {
    std::vector<int32_t> results;
    int32_t count;
    int64_t sum;
    double mean;
    int32_t least, greatest;
  };
  // kMax and kMin push the sum past 32 bits and make least and greatest the extreme values.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const Case cases[] = {
      {{}, 0, 0, 0, 0, 0},
      {{7}, 1, 7, 7, 7, 7},
      {{3, 18, 7}, 3, 28, 28.0 / 3, 3, 18},
      {{-4, -1, -2}, 3, -7, -7.0 / 3, -4, -1},
      // The largest batch of the largest results: the sum needs 64 bits.
      {std::vector<int32_t>(9999, kMax), 9999, int64_t{9999} * kMax, kMax, kMax, kMax},
      {{kMin, kMax}, 2, -1, -0.5, kMin, kMax},
  };
  for (const Case& c : cases) {
    const BatchSummary summary = SummarizeBatch(c.results);
    EXPECT_EQ(summary.count, c.count);
    EXPECT_EQ(summary.sum, c.sum);
    EXPECT_DOUBLE_EQ(summary.mean, c.mean);
    EXPECT_EQ(summary.least, c.least);
    EXPECT_EQ(summary.greatest, c.greatest);
  }
}

// Builds a batch through MakeRolledBatch, with no dice text unless given.
RolledBatch Batch(const std::string& code, std::vector<int32_t> results, std::vector<std::string> dice = {}) {
  return MakeRolledBatch(code, std::move(results), std::move(dice));
}

TEST(RollHistory, ListsTheNewestFirstAndFindsABatchBySerial) {
  RollHistory history;
  // Add returns 0 for a batch with no results and keeps nothing of it.
  EXPECT_EQ(history.Add(Batch("3d6", {})), 0U);  // a batch that rolled nothing
  EXPECT_TRUE(history.Empty());
  history.Add(Batch("3d6", {12}, {"[4 6 2]"}));
  history.Add(Batch("d20", {5, 17}));
  ASSERT_EQ(history.Size(), 2U);
  // Row 0 is the newest batch.
  EXPECT_EQ(history.At(0).code, "d20");
  EXPECT_EQ(history.At(1).code, "3d6");
  EXPECT_EQ(history.At(1).dice, std::vector<std::string>{"[4 6 2]"});
  EXPECT_EQ(history.RowOf(history.At(1).serial), 1U);
  EXPECT_EQ(history.RowOf(history.At(0).serial), 0U);

  // Serials go on after Clear: a batch of before is never found again.
  const uint64_t old = history.At(0).serial;
  history.Clear();
  EXPECT_TRUE(history.Empty());
  // After Clear an old serial finds no row, and a later Add gets a larger serial, so the old
  // serial cannot point at a new batch.
  EXPECT_EQ(history.RowOf(old), std::nullopt);
  history.Add(Batch("d4", {2}));
  EXPECT_GT(history.At(0).serial, old);
  EXPECT_EQ(history.RowOf(old), std::nullopt);
}

TEST(RollHistory, NotesWhereACodeCannotBeRead) {
  RollHistory history;
  history.Add(Batch("3 d 6", {0}));
  history.Add(Batch("2d6+1", {8}));
  ASSERT_TRUE(history.At(1).unread);
  // Position 1, counting from 0, is the blank after the 3.
  EXPECT_EQ(history.At(1).unread->position, 1U);
  EXPECT_FALSE(history.At(0).unread);
}

// Past its budget the history lets the oldest batches go, and a batch larger
// than the whole budget keeps its results but not its dice.
TEST(RollHistory, StaysWithinItsBudget) {
  RollHistory history(64 * 1024);
  for (int i = 0; i < 200; ++i)
    history.Add(Batch("3d6", std::vector<int32_t>(100, i)));
  EXPECT_LE(history.Bytes(), 64U * 1024);
  EXPECT_LT(history.Size(), 200U);
  EXPECT_EQ(history.At(0).results.front(), 199);
  // Each dropped batch held 100 results, so DroppedRolls grows by 100 per batch let go.
  EXPECT_EQ(history.DroppedRolls(), (200 - history.Size()) * 100);

  // 100 dice texts of 1000 bytes make 100,000 bytes, more than the 65,536-byte budget.
  const std::string dice(1000, '6');
  const size_t dropped =
      history.Add(Batch("1000d6", std::vector<int32_t>(100, 6000), std::vector<std::string>(100, dice)));
  EXPECT_GT(dropped, 0U);
  EXPECT_EQ(history.At(0).results.size(), 100U);
  EXPECT_TRUE(history.At(0).dice.empty());
  EXPECT_TRUE(history.At(0).diceDropped);

  history.Clear();
  // Clear resets the byte count and the dropped-roll count as well as the list.
  EXPECT_EQ(history.Bytes(), 0U);
  EXPECT_EQ(history.DroppedRolls(), 0U);
}

}  // namespace
}  // namespace korvath
