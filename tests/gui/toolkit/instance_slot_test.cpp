// Which of the player's running programs this one is, for the place of its
// windows.
#include "gui/toolkit/instance_slot.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

namespace korvath {
namespace {

TEST(InstanceSlot, EachRunningProgramTakesTheLowestFreeSlot) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  auto first = std::make_unique<InstanceSlot>(folder.path());
  InstanceSlot second(folder.path());
  EXPECT_EQ(first->Number(), 0);
  EXPECT_EQ(second.Number(), 1);
  EXPECT_EQ(first->Offset(), QPoint(0, 0));
  EXPECT_EQ(second.Offset(), QPoint(InstanceSlot::kStep, InstanceSlot::kStep));
  // The first ends: the next program takes its slot.
  first.reset();
  InstanceSlot third(folder.path());
  EXPECT_EQ(third.Number(), 0);
  // No folder to hold the locks: the first slot, nothing held.
  EXPECT_EQ(InstanceSlot(folder.path() + "/missing").Number(), 0);
}

}  // namespace
}  // namespace korvath
