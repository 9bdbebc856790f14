#include "core/common/numbered_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace korvath {
namespace {

// A shared list is held once by all its copies; a change to one copy gives
// that copy its own entries and leaves the others as they were.
TEST(NumberedList, SharedStorageIsCopiedOnChange) {
  NumberedList<std::string> list{"a", "b", "c"};
  list.Share();
  NumberedList<std::string> copy = list;
  NumberedList<std::string> other = list;
  EXPECT_TRUE(copy.SharesStorageWith(list));
  EXPECT_EQ(&std::as_const(copy)[2], &std::as_const(list)[2]);

  copy[2] = "changed";
  EXPECT_FALSE(copy.SharesStorageWith(list));
  EXPECT_EQ(copy, (NumberedList<std::string>{"a", "changed", "c"}));
  EXPECT_EQ(list, (NumberedList<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(other.SharesStorageWith(list));

  other.Add("d");
  EXPECT_EQ(other, (NumberedList<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(list.Count(), 3);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(std::as_const(copy)[1], "a");

  // Lists that were never shared are plain copies.
  NumberedList<std::string> plain{"x"};
  NumberedList<std::string> plainCopy = plain;
  EXPECT_FALSE(plainCopy.SharesStorageWith(plain));
}

}  // namespace
}  // namespace korvath
