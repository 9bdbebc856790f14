/*
 * Checks the seeded generator: equal seeds give equal sequences, and every number lies in [0, 1)
 * and spreads across it. Stirring and reseeding stay repeatable under one seed. Scripted values
 * come out before any generated ones.
 */
#include "core/common/random.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

TEST(Random, SameSeedSameNumbers) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    double x = a.Next();
    EXPECT_EQ(x, b.Next());
    // One differing draw among the hundred is enough to show that seed 43 gives another sequence.
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, NumbersStayInTheUnitInterval) {
  Random r(7);
  double lo = 1, hi = 0, sum = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    double x = r.Next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    sum += x;
  }
  // With 100000 draws the smallest is expected near 0.00001 and the mean near 0.5, so these bounds
  // only catch a generator stuck in part of the interval.
  EXPECT_LT(lo, 0.001);
  EXPECT_GT(hi, 0.999);
  EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(Random, StirAndReseedStayRepeatableUnderASeed) {
  Random a(5), b(5);
  a.StirTimeOfDay();
  b.StirTimeOfDay();
  EXPECT_EQ(a.Next(), b.Next());
  a.Reseed();
  b.Reseed();
  EXPECT_EQ(a.Next(), b.Next());
  // Stirring changes what comes next.
  Random c(5), d(5);
  c.StirTimeOfDay();
  EXPECT_NE(c.Next(), d.Next());
}

TEST(Random, ScriptedValuesComeFirst) {
  Random r(1);
  // Scripted values come out first, even after a stir, and ScriptDone turns true once they are
  // used up.
  r.Script({0.25, 0.75});
  r.StirTimeOfDay();
  EXPECT_EQ(r.Next(), 0.25);
  EXPECT_EQ(r.Next(), 0.75);
  EXPECT_TRUE(r.ScriptDone());
  double x = r.Next();
  EXPECT_GE(x, 0.0);
  EXPECT_LT(x, 1.0);
}

TEST(Random, TimeOfDaySeedingGivesNumbers) {
  Random r = Random::FromTimeOfDay();
  r.StirTimeOfDay();
  r.Reseed();
  double x = r.Next();
  EXPECT_GE(x, 0.0);
  EXPECT_LT(x, 1.0);
}

}  // namespace
}  // namespace korvath
