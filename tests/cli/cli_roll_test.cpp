// Runs the built korvath-cli roll command.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/random.h"
#include "core/dice/dice.h"
#include "program_run.h"

namespace korvath {
namespace {

using CliRun = test_support::ProgramRun;

CliRun Roll(const std::vector<std::string>& args) {
  std::string arguments = "roll";
  for (const auto& arg : args)
    arguments += " " + test_support::ShellQuoted(arg);
  return test_support::RunCli(arguments);
}

std::vector<int> Lines(const std::string& text) {
  std::vector<int> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    values.push_back(std::stoi(line));
  return values;
}

TEST(CliRoll, PrintsOneResult) {
  const CliRun run = Roll({"3d6"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;
  EXPECT_GE(Lines(run.out)[0], 3);
  EXPECT_LE(Lines(run.out)[0], 18);
}

TEST(CliRoll, SeedMakesTheRunRepeatable) {
  const CliRun first = Roll({"--repeat", "20", "--seed", "42", "3d6"});
  const CliRun again = Roll({"--seed", "42", "--repeat", "20", "3d6"});
  const CliRun other = Roll({"--seed", "43", "--repeat", "20", "3d6"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, again.out);
  EXPECT_NE(first.out, other.out);

  // The results are those of the program's generator seeded with S.
  Random random(42);
  std::string expected;
  for (int i = 0; i < 20; ++i)
    expected += std::to_string(RollDiceCode("3d6", random)) + "\n";
  EXPECT_EQ(first.out, expected);
}

// A code the rules cannot read wholly prints nothing and says where its
// reading stops.
TEST(CliRoll, CodesTheRulesCannotReadAreRefused) {
  struct Case {
    std::string code, out;
    int status;
    std::string err;
  } cases[] = {
      {"", "0\n", 0, ""},
      {"2.5", "2\n", 0, ""},
      {"n/a", "", 1,
       "korvath-cli roll: cannot read the dice code 'n/a' at character 1 (\"n\"): a character outside the "
       "dice notation\n"},
      {"3d6 + 2", "", 1,
       "korvath-cli roll: cannot read the dice code '3d6 + 2' at character 4 (a blank): a code is written "
       "without blanks\n"},
      {"3dx6+", "", 1,
       "korvath-cli roll: cannot read the dice code '3dx6+' at character 3 (\"x\"): dice without a number of "
       "sides\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Roll({"--repeat", "1", "--", c.code});
    EXPECT_EQ(run.status, c.status) << c.code;
    EXPECT_EQ(run.out, c.out) << c.code;
    EXPECT_EQ(run.err, c.err) << c.code;
  }
}

// A roll in which a term fails (and counts 0, as the rules say) is a
// failure: the rolls before it stay printed, and one line says which term
// failed and why. The same codes have no odds for the same reason.
TEST(CliRoll, AFailedTermIsAFailure) {
  // Every product of 31 factors of 2 or more is past the 32-bit range.
  const std::string product = [] {
    std::string code = "(d4+1)";
    for (int i = 1; i < 31; ++i)
      code += "*(d4+1)";
    return code;
  }();
  struct Case {
    std::string code;
    std::string why;  // after "'CODE' failed: "
  } cases[] = {
      {"5+1d6/0", "term 2 (\"+1d6/0\"): a division by 0"},
      {"1000000d6kh999999", "more than 32766 dice in one factor"},
      {"2+(1d2147483648)", "term 2 (\"+(1d2147483648)\"): more sides than 2147483647"},
      {"3d6+2147483647", "the sum of its terms is outside the 32-bit range"},
      {"1+(2147483647+d6)", "term 2 (\"+(2147483647+d6)\"): a sum in parentheses outside the 32-bit range"},
      {"d6+" + product,
       "term 2 (\"+(d4+1)*(d4+1)*(d4+1)*(d4+1)*(d4+1)*(d4...\"): a dice total, product or quotient outside "
       "the 32-bit range (-2147483647 to 2147483647)"},
      {"50000*50000",
       "a dice total, product or quotient outside the 32-bit range (-2147483647 to 2147483647)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const CliRun roll = Roll({"--seed", "1", "--", c.code});
    EXPECT_EQ(roll.status, 1);
    EXPECT_EQ(roll.out, "");
    const std::string said = "' failed: " + c.why + " (the rules count it 0)\n";
    EXPECT_EQ(roll.err.rfind("korvath-cli roll: '", 0), 0u) << roll.err;
    EXPECT_TRUE(roll.err.ends_with(said)) << roll.err;
    EXPECT_EQ(std::count(roll.err.begin(), roll.err.end(), '\n'), 1) << roll.err;
    const CliRun odds = test_support::RunCli("odds -- " + test_support::ShellQuoted(c.code));
    EXPECT_EQ(odds.status, 1);
    EXPECT_EQ(odds.out, "");
    EXPECT_NE(odds.err.find("' can fail: " + c.why + " (the rules count it 0)\n"), std::string::npos)
        << odds.err;
  }
  // A term that fails in some rolls only: the rolls before it are printed.
  const CliRun some = Roll({"--seed", "1", "--repeat", "100", "--", "1d6+1d6/(1d2-1)"});
  EXPECT_EQ(some.status, 1);
  const size_t before = static_cast<size_t>(std::count(some.out.begin(), some.out.end(), '\n'));
  EXPECT_LT(before, 100u);
  EXPECT_EQ(some.err, "korvath-cli roll: '1d6+1d6/(1d2-1)' failed at roll " + std::to_string(before + 1) +
                          ": term 2 (\"+1d6/(1d2-1)\"): a division by 0 (the rules count it 0)\n");
}

// --dice shows the dice beside each result: the same results as without it,
// from the same seed.
TEST(CliRoll, DiceShowsEachDie) {
  const CliRun shown = Roll({"--seed", "7", "--repeat", "50", "--dice", "4d6dl1"});
  const CliRun plain = Roll({"--seed", "7", "--repeat", "50", "4d6dl1"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::istringstream lines(shown.out), results(plain.out);
  int count = 0;
  for (std::string line, result; std::getline(lines, line) && std::getline(results, result); ++count) {
    // "13 [6 5 2 (1)]": the result, four dice, the lowest in parentheses.
    ASSERT_EQ(line.rfind(result + " [", 0), 0u) << line;
    std::vector<int> dice;
    int total = 0, dropped = 0;
    std::istringstream words(line.substr(result.size() + 2, line.size() - result.size() - 3));
    for (std::string word; words >> word;) {
      const bool out = word.front() == '(';
      const int face = std::stoi(out ? word.substr(1) : word);
      dice.push_back(face);
      (out ? dropped : total) += face;
    }
    ASSERT_EQ(dice.size(), 4u) << line;
    EXPECT_EQ(total, std::stoi(result)) << line;
    EXPECT_EQ(dropped, *std::min_element(dice.begin(), dice.end())) << line;
  }
  EXPECT_EQ(count, 50);
  EXPECT_EQ(Roll({"--dice", "--", "-5"}).out, "-5\n");  // no dice, nothing beside
  const std::string two = Roll({"--seed", "1", "--dice", "2d6+(d4)"}).out;
  EXPECT_EQ(std::count(two.begin(), two.end(), '['), 2) << two;  // a bracket per dice factor
}

TEST(CliRoll, DoubleDashEndsTheOptions) {
  const CliRun run = Roll({"--repeat", "3", "--", "-1d4"});
  EXPECT_EQ(run.status, 0);
  const std::vector<int> values = Lines(run.out);
  ASSERT_EQ(values.size(), 3u) << run.out;
  for (int value : values) {
    EXPECT_GE(value, -4);
    EXPECT_LE(value, -1);
  }
  EXPECT_EQ(Roll({"--", "-3"}).out, "-3\n");
  EXPECT_EQ(Roll({"--", "--"}).status, 1);  // a sign with nothing after it
  EXPECT_EQ(Roll({"-1"}).out, "-1\n");      // a single dash is no option
}

TEST(CliRoll, RepeatZeroPrintsNothing) {
  const CliRun run = Roll({"--repeat", "0", "3d6"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

TEST(CliRoll, MissingCodeOrBadOptionIsAUsageError) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--repeat", "3"},
      {"--"},
      {"--repeat"},
      {"--seed"},
      {"--repeat", "x", "3d6"},
      {"--repeat", "-1", "3d6"},
      {"--repeat", "2.5", "3d6"},
      {"--repeat", "+2", "3d6"},
      {"--repeat", "", "3d6"},
      {"--seed", "-5", "3d6"},
      {"--seed", "99999999999999999999999", "3d6"},
      {"--bogus", "3d6"},
      {"--3"},
      {"3d6", "extra"},
      {"3d6", "--repeat", "2"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& arg : args)
      shown += " " + arg;
    const CliRun run = Roll(args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err.rfind("usage: korvath-cli roll", 0), 0u) << shown << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
  }
}

}  // namespace
}  // namespace korvath
