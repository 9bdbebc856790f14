// Runs the built korvath-cli odds command on dice codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_run.h"

namespace korvath {
namespace {

using CliRun = test_support::ProgramRun;

CliRun Odds(const std::vector<std::string>& args) {
  std::string arguments = "odds";
  for (const auto& arg : args)
    arguments += " " + test_support::ShellQuoted(arg);
  return test_support::RunCli(arguments);
}

// The 216 ways three dice fall, 15 significant digits.
const std::string k3d6 =
    "3\t0.00462962962962963\n"
    "4\t0.0138888888888889\n"
    "5\t0.0277777777777778\n"
    "6\t0.0462962962962963\n"
    "7\t0.0694444444444444\n"
    "8\t0.0972222222222222\n"
    "9\t0.115740740740741\n"
    "10\t0.125\n"
    "11\t0.125\n"
    "12\t0.115740740740741\n"
    "13\t0.0972222222222222\n"
    "14\t0.0694444444444444\n"
    "15\t0.0462962962962963\n"
    "16\t0.0277777777777778\n"
    "17\t0.0138888888888889\n"
    "18\t0.00462962962962963\n";

TEST(CliOdds, TsvIsOneExactLinePerResult) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"3d6", "--format", "tsv"}, {"--format", "tsv", "3d6"}, {"--format", "tsv", "--", "3d6"}}) {
    const CliRun run = Odds(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, k3d6);
    EXPECT_EQ(run.err, "");
  }
  // A code that begins with a sign: a single dash is no option, and "--" ends
  // the options for a code that begins with two.
  EXPECT_EQ(Odds({"-1d4", "--format", "tsv"}).out, "-4\t0.25\n-3\t0.25\n-2\t0.25\n-1\t0.25\n");
  EXPECT_EQ(Odds({"--format", "tsv", "--", "-3"}).out, "-3\t1\n");
  EXPECT_EQ(Odds({"--format", "tsv", "2.5"}).out, "2\t1\n");
}

// CSV for a spreadsheet: a heading line, then each result with its three
// chances to 15 digits, exact fractions for counted odds and only the digits
// the error bound leaves right for the others.
TEST(CliOdds, CsvHasAHeadingAndEveryChance) {
  const CliRun run = Odds({"--format", "csv", "2d4"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Result,P(=),P(>=),P(<=)\n"
            "2,0.0625,1,0.0625\n3,0.125,0.9375,0.1875\n4,0.1875,0.8125,0.375\n5,0.25,0.625,0.625\n"
            "6,0.1875,0.375,0.8125\n7,0.125,0.1875,0.9375\n8,0.0625,0.0625,1\n");

  // Its P(=) column is the tsv's, line by line, for counted and for other odds.
  for (const std::string code : {"3d6", "2d6!", "4d6kh3", "1d20r1"}) {
    const std::string csv = Odds({"--format", "csv", code}).out;
    std::string fromCsv;
    for (size_t at = csv.find('\n') + 1; at < csv.size(); at = csv.find('\n', at) + 1) {
      const size_t first = csv.find(',', at), second = csv.find(',', first + 1);
      fromCsv += csv.substr(at, first - at) + "\t" + csv.substr(first + 1, second - first - 1) + "\n";
    }
    EXPECT_EQ(fromCsv, Odds({"--format", "tsv", code}).out) << code;
  }

  // A contest gives the odds of the difference: P(>=) at 1 is P(A > B).
  const CliRun contest = Odds({"--format", "csv", "--versus", "d6", "d6"});
  EXPECT_EQ(contest.status, 0) << contest.err;
  EXPECT_EQ(contest.out.rfind("Result,P(=),P(>=),P(<=)\n-5,0.0277777777777778,1,0.0277777777777778\n", 0), 0u)
      << contest.out;
  EXPECT_NE(contest.out.find("\n1,0.138888888888889,0.416666666666667,0.722222222222222\n"),
            std::string::npos)
      << contest.out;
}

// A code the rules cannot read wholly has no odds worth printing: one line
// says where its reading stops.
TEST(CliOdds, CodesTheRulesCannotReadAreRefused) {
  for (const char* code : {"n/a", "4d6 kh3", "(4d6", "--3"}) {
    const CliRun run = Odds({"--format", "tsv", "--", code});
    EXPECT_EQ(run.status, 1) << code;
    EXPECT_EQ(run.out, "") << code;
    EXPECT_EQ(run.err.rfind(
                  std::string("korvath-cli odds: cannot read the dice code '") + code + "' at character ", 0),
              0u)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(CliOdds, TableListsTheCumulativeOddsAndTheSummary) {
  const CliRun run = Odds({"3d6"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = test_support::SqueezedLines(run.out);
  ASSERT_EQ(lines.size(), 1u + 16 + 5) << run.out;
  EXPECT_EQ(lines[0], "Result P(=) P(>=) P(<=)");
  EXPECT_EQ(lines[1], "3 0.00462962963 1 0.00462962963");
  EXPECT_EQ(lines[8], "10 0.125 0.625 0.5");
  EXPECT_EQ(lines[16], "18 0.00462962963 0.00462962963 1");
  EXPECT_EQ(lines[17], "Least: 3");
  EXPECT_EQ(lines[18], "Greatest: 18");
  EXPECT_EQ(lines[19], "Mean: 10.5");
  EXPECT_EQ(lines[20], "Standard deviation: 2.958039892");
  // Half a unit of rounding of the largest chance, 0.125, rounded up.
  EXPECT_EQ(lines[21], "Error bound: 1.4e-17");
}

TEST(CliOdds, JsonHoldsTheSameContent) {
  const CliRun run = Odds({"--format", "json", "2d6/2"});
  EXPECT_EQ(run.status, 0);
  // Totals 2 to 12 halved, half to even: 1 | 2 2 2 | 3 | 4 4 4 | 5 | 6 6, so
  // 1, 9, 5, 15, 3 and 3 ways in 36.
  EXPECT_EQ(
      run.out,
      "{\n"
      "  \"code\": \"2d6/2\",\n"
      "  \"outcomes\": [\n"
      "    {\"result\": 1, \"equal\": 0.0277777777777778, \"atLeast\": 1, \"atMost\": 0.0277777777777778},\n"
      "    {\"result\": 2, \"equal\": 0.25, \"atLeast\": 0.972222222222222, \"atMost\": 0.277777777777778},\n"
      "    {\"result\": 3, \"equal\": 0.138888888888889, \"atLeast\": 0.722222222222222, \"atMost\": "
      "0.416666666666667},\n"
      "    {\"result\": 4, \"equal\": 0.416666666666667, \"atLeast\": 0.583333333333333, \"atMost\": "
      "0.833333333333333},\n"
      "    {\"result\": 5, \"equal\": 0.0833333333333333, \"atLeast\": 0.166666666666667, \"atMost\": "
      "0.916666666666667},\n"
      "    {\"result\": 6, \"equal\": 0.0833333333333333, \"atLeast\": 0.0833333333333333, \"atMost\": 1}\n"
      "  ],\n"
      "  \"least\": 1,\n"
      "  \"greatest\": 6,\n"
      "  \"mean\": 3.52777777777778,\n"
      "  \"standardDeviation\": 1.25799909713603,\n"
      "  \"errorBound\": 3.3e-16\n"
      "}\n");
  // Quotes, control characters and bytes that are not UTF-8 are no dice code:
  // no JSON is written for them.
  const CliRun odd = Odds({"--format", "json", "\"\t\xff\xc3\xa9"});
  EXPECT_EQ(odd.status, 1);
  EXPECT_EQ(odd.out, "");
}

TEST(CliOdds, TooManyOutcomesIsAnErrorThatGivesTheRange) {
  const CliRun run = Odds({"32766d100", "--format", "tsv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(
      run.err,
      "korvath-cli odds: '32766d100' has too many outcomes to work out exactly (more than 1048576 results, "
      "or too much work); least result 32766, greatest result 3276600\n");
  EXPECT_NE(Odds({"3+d2147483647"}).err.find("least result not known, greatest result not known"),
            std::string::npos);
}

// One code against another: the three chances of the contest, counted
// exactly, then the odds of the difference in the format asked for.
TEST(CliOdds, VersusGivesTheContestAndTheOddsOfTheDifference) {
  const CliRun tsv = Odds({"--format", "tsv", "--versus", "d6", "d6"});
  EXPECT_EQ(tsv.status, 0);
  EXPECT_EQ(tsv.out.substr(0, tsv.out.find("\n-5\t")),
            "greater\t0.416666666666667\nequal\t0.166666666666667\nless\t0.416666666666667");
  EXPECT_EQ(std::count(tsv.out.begin(), tsv.out.end(), '\n'), 3 + 11);
  EXPECT_NE(tsv.out.find("\n0\t0.166666666666667\n"), std::string::npos);

  const CliRun json = Odds({"d2", "--versus", "d2", "--format", "json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out,
            "{\n  \"code\": \"d2\",\n  \"versus\": \"d2\",\n  \"greater\": 0.25,\n  \"equal\": 0.5,\n"
            "  \"less\": 0.25,\n  \"difference\": {\n    \"outcomes\": [\n"
            "      {\"result\": -1, \"equal\": 0.25, \"atLeast\": 1, \"atMost\": 0.25},\n"
            "      {\"result\": 0, \"equal\": 0.5, \"atLeast\": 0.75, \"atMost\": 0.75},\n"
            "      {\"result\": 1, \"equal\": 0.25, \"atLeast\": 0.25, \"atMost\": 1}\n    ],\n"
            "    \"least\": -1,\n    \"greatest\": 1,\n    \"mean\": 0,\n"
            "    \"standardDeviation\": 0.70710678118655,\n    \"errorBound\": 5.6e-16\n  }\n}\n");

  // Advantage and +5 against a plain d20 and +8: 3944, 391 and 3665 of the
  // 8000 ways.
  const CliRun table = Odds({"--versus", "d20+8", "2d20kh1+5"});
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.out.rfind("A: 2d20kh1+5\nB: d20+8\n\nP(A > B): 0.493\nP(A = B): 0.048875\n"
                            "P(A < B): 0.458125\n\nThe difference A - B:\nResult",
                            0),
            0u)
      << table.out;
  EXPECT_NE(table.out.find("\nLeast:              -22\nGreatest:           16\n"), std::string::npos);
}

TEST(CliOdds, AContestWithoutOddsSaysWhichCodeAndWhy) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--versus", "5+1d6/0", "d6"},
       1,
       "korvath-cli odds: '5+1d6/0' can fail: term 2 (\"+1d6/0\"): a division by 0 (the rules count it 0)\n"},
      {{"--versus", "1d6+", "d6"}, 1, "korvath-cli odds: cannot read the dice code '1d6+'"},
      {{"--versus", "32766d100", "d6"}, 1, "korvath-cli odds: '32766d100' has too many outcomes"},
      {{"--versus", "-2000000000-d6", "2000000000+d6"},
       1,
       "korvath-cli odds: '2000000000+d6' against '-2000000000-d6' has too many outcomes"},
      {{"--versus", "d6", "--race", "Hillfolk"}, 2, "usage: korvath-cli odds"},
      {{"d6", "--versus"}, 2, "usage: korvath-cli odds"},
  };
  for (const auto& c : cases) {
    const CliRun run = Odds(c.args);
    SCOPED_TRACE(c.err);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
  }
}

TEST(CliOdds, BadArgumentsGiveTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--format", "xml", "3d6"},
      {"--format", "CSV", "3d6"},
      {"--format"},
      {"3d6", "--format"},
      {"3d6", "2d6"},
      {"--colour", "red", "3d6"},
      {"--3"},
      {"--"},
      {"--", "3d6", "--format", "tsv"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& arg : args)
      shown += " " + arg;
    const CliRun run = Odds(args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err.rfind("usage: korvath-cli odds", 0), 0u) << shown << ": " << run.err;
  }
}

}  // namespace
}  // namespace korvath
