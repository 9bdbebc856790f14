// korvath-cli odds [--format table|tsv|csv|json] [--] CODE
// korvath-cli odds [--format table|tsv|csv|json] --versus CODE2 [--] CODE
// korvath-cli odds --race NAME [--stats CONDITION] [--format table|tsv|csv|json] [FOLDER]
// The exact odds of every result of a dice code, of one code against another
// (a contest: P(A > B), P(A = B), P(A < B) and the odds of A - B), or each
// class's chance that a new character of a race qualifies for it, with the
// chance that its stats meet a house rule.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "core/character/class_odds.h"
#include "core/character/stat_condition.h"
#include "core/common/text.h"
#include "core/dice/dice_odds.h"
#include "core/dice/odds_table.h"
#include "core/dice/probability_text.h"

namespace korvath::cli {
namespace {

constexpr const char* kUsage =
    "usage: korvath-cli odds [--format table|tsv|csv|json] [--versus CODE2] [--] CODE\n"
    "       korvath-cli odds --race NAME [--stats CONDITION] [--format table|tsv|csv|json] [FOLDER | "
    "--data FOLDER]\n";

int Usage() {
  Err() << kUsage;
  return 2;
}

enum class Format { kTable, kTsv, kCsv, kJson };

struct Options {
  Format format = Format::kTable;
  std::optional<std::string> race;
  std::optional<std::string> dataFolder;  // --data FOLDER
  std::optional<std::string> versus;      // --versus CODE2
  std::optional<std::string> stats;       // --stats CONDITION
  std::vector<std::string> operands;      // the code, or the folder
};

// Options may stand before or after the operand; "--" ends them, so that a
// code may begin with "--".
std::optional<Options> ReadOptions(const Args& args) {
  Options options;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.rfind("--", 0) != 0) {
      options.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (i + 1 == args.size()) return std::nullopt;
    const std::string& value = args[++i];
    if (arg == "--format") {
      if (value == "table")
        options.format = Format::kTable;
      else if (value == "tsv")
        options.format = Format::kTsv;
      else if (value == "csv")
        options.format = Format::kCsv;
      else if (value == "json")
        options.format = Format::kJson;
      else
        return std::nullopt;
    } else if (arg == "--race") {
      options.race = value;
    } else if (arg == "--data") {
      options.dataFolder = value;
    } else if (arg == "--versus") {
      options.versus = value;
    } else if (arg == "--stats") {
      options.stats = value;
    } else {
      return std::nullopt;
    }
  }
  if (options.race ? options.operands.size() > 1 : options.operands.size() != 1) return std::nullopt;
  // A folder is named once, as FOLDER or --data FOLDER, and only for a race.
  if (options.dataFolder && (!options.race || !options.operands.empty())) return std::nullopt;
  if (options.versus && options.race) return std::nullopt;
  if (options.stats && !options.race) return std::nullopt;
  return options;
}

// Standard output (the command line's checked output).
class Output {
 public:
  Output& operator<<(std::string_view text) {
    Out() << text;
    return *this;
  }
  // The exit status; the checked output tells a failed write when the
  // command ends.
  int Finish(int status = 0) { return status; }
};

// The text of a number, held without allocating (a table can have a million
// lines).
class NumberText {
 public:
  // At most `digits` significant digits, without trailing zeros, whatever the
  // locale: "0.125", "0.00462962962962963", "1.5e-20".
  NumberText(double value, int digits) {
    end_ = std::to_chars(text_, text_ + sizeof text_, value, std::chars_format::general, digits).ptr;
  }
  explicit NumberText(int64_t value) { end_ = std::to_chars(text_, text_ + sizeof text_, value).ptr; }
  // A probability with only the digits its error bound leaves right, at most
  // `digits` ("0.0138888888888889", "1.37827063e-13", "< 2e-13").
  static NumberText Probability(double p, double error, int digits) {
    NumberText text(0.0, 1);
    text.end_ = text.text_ + ProbabilityDigits(text.text_, p, error, digits);
    return text;
  }
  // A mean or a deviation with only the digits its error leaves right
  // ("3.5", "0 \u00b1 2.1e-13").
  static NumberText Figure(double value, double error, int digits) {
    NumberText text(0.0, 1);
    text.end_ = text.text_ + FigureDigits(text.text_, value, error, digits);
    return text;
  }
  // A counted chance, count / ways, exactly rounded.
  static NumberText Fraction(double count, double ways, int digits) {
    NumberText text(0.0, 1);
    text.end_ = text.text_ + FractionDigits(text.text_, count, ways, digits);
    return text;
  }
  operator std::string_view() const { return {text_, static_cast<size_t>(end_ - text_)}; }
  std::string String() const { return std::string(*this); }

 private:
  static_assert(kProbabilityTextSize <= 48);
  char text_[48];
  char* end_;
};

NumberText Number(double value, int digits) {
  return NumberText(value, digits);
}
NumberText Whole(int64_t value) {
  return NumberText(value);
}
// The three probabilities of an outcome, each with the digits that are right
// of at most `digits`.
struct OutcomeTexts {
  NumberText equal, atLeast, atMost;
};
NumberText EqualText(const DiceOdds& odds, const DiceOutcome& o, int digits) {
  if (odds.ways > 0) return NumberText::Fraction(o.equalCount, odds.ways, digits);
  return NumberText::Probability(o.equal, o.equalError, digits);
}
OutcomeTexts TextsOf(const DiceOdds& odds, const DiceOutcome& o, int digits) {
  if (odds.ways > 0)
    return {NumberText::Fraction(o.equalCount, odds.ways, digits),
            NumberText::Fraction(odds.ways - o.belowCount, odds.ways, digits),
            NumberText::Fraction(o.belowCount + o.equalCount, odds.ways, digits)};
  return {NumberText::Probability(o.equal, o.equalError, digits),
          NumberText::Probability(o.atLeast, o.atLeastError, digits),
          NumberText::Probability(o.atMost, o.atMostError, digits)};
}

// A figure of the JSON output: a number, or a text where the figure is only
// a bound ("< 2e-13", "0 \u00b1 2e-13").
std::string JsonFigure(std::string_view text) {
  return text.find(' ') != std::string_view::npos ? "\"" + std::string(text) + "\"" : std::string(text);
}

// `text` padded with blanks to `width` characters, on the left (right-aligned)
// or on the right.
std::string Padded(std::string_view text, size_t width, bool alignRight) {
  const size_t length = CharCount(text);
  const std::string blanks(width > length ? width - length : 0, ' ');
  return alignRight ? blanks + std::string(text) : std::string(text) + blanks;
}

// A JSON string: quotes, backslashes and control characters escaped; bytes
// that are not UTF-8 (a code typed in another encoding) become U+FFFD.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      // The length of a well-formed sequence starting here, or 0.
      size_t length = 0;
      uint32_t lowest = 0;
      if (c >= 0xc2 && c <= 0xdf)
        length = 2, lowest = 0x80;
      else if (c >= 0xe0 && c <= 0xef)
        length = 3, lowest = 0x800;
      else if (c >= 0xf0 && c <= 0xf4)
        length = 4, lowest = 0x10000;
      uint32_t code = length == 2 ? c & 0x1f : length == 3 ? c & 0x0f : c & 0x07;
      for (size_t k = 1; k < length; ++k) {
        const unsigned char next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        if ((next & 0xc0) != 0x80) {
          length = 0;
          break;
        }
        code = (code << 6) | (next & 0x3f);
      }
      if (length == 0 || code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
    }
  }
  return out + "\"";
}

// A field of a CSV line: in quotes, its quotes doubled, where it holds a
// comma, a quote or a line end.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text)
    field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string Known(const std::optional<int32_t>& value) {
  return value ? Whole(*value).String() : std::string("not known");
}

// Whether `code` has odds to print; if not, says why on standard error.
bool CanPrintOdds(const std::string& code, const DiceOdds& odds) {
  if (odds.status != DiceOddsStatus::kExact) {
    Err() << "korvath-cli odds: '" << code << "' has too many outcomes to work out exactly (more than "
          << kMaxOddsOutcomes << " results, or too much work); least result " << Known(odds.range.least)
          << ", greatest result " << Known(odds.range.greatest) << "\n";
    return false;
  }
  if (odds.failure) {
    ReportDiceFailure("odds", code, "can fail", *odds.failure);
    return false;
  }
  return true;
}

void PrintTsv(Output& out, const DiceOdds& odds) {
  for (const DiceOutcome& o : odds.outcomes)
    out << Whole(o.result) << "\t" << EqualText(odds, o, 15) << "\n";
}

// The members of a JSON object for the odds, each line indented by `indent`.
void PrintJsonMembers(Output& out, const DiceOdds& odds, std::string_view indent) {
  out << indent << "\"outcomes\": [\n";
  for (size_t i = 0; i < odds.outcomes.size(); ++i) {
    const DiceOutcome& o = odds.outcomes[i];
    const OutcomeTexts texts = TextsOf(odds, o, 15);
    out << indent << "  {\"result\": " << Whole(o.result) << ", \"equal\": " << JsonFigure(texts.equal)
        << ", \"atLeast\": " << JsonFigure(texts.atLeast) << ", \"atMost\": " << JsonFigure(texts.atMost)
        << "}" << (i + 1 < odds.outcomes.size() ? ",\n" : "\n");
  }
  auto json = [](const std::optional<int32_t>& value) {
    return value ? Whole(*value).String() : std::string("null");
  };
  out << indent << "],\n"
      << indent << "\"least\": " << json(odds.range.least) << ",\n"
      << indent << "\"greatest\": " << json(odds.range.greatest) << ",\n"
      << indent << "\"mean\": " << JsonFigure(NumberText::Figure(odds.mean, odds.meanError, 15)) << ",\n"
      << indent << "\"standardDeviation\": "
      << JsonFigure(NumberText::Figure(odds.standardDeviation, odds.standardDeviationError, 15)) << ",\n"
      << indent << "\"errorBound\": " << BoundText(odds.errorBound) << "\n";
}

// A table for reading: ten significant digits.
void PrintTable(Output& out, const DiceOdds& odds) {
  size_t resultWidth = 6;
  for (const DiceOutcome& o : {odds.outcomes.front(), odds.outcomes.back()})
    resultWidth = std::max(resultWidth, std::string_view(Whole(o.result)).size());
  constexpr size_t kWidth = 18;
  out << Padded("Result", resultWidth, true) << Padded("P(=)", kWidth, true) << Padded("P(>=)", kWidth, true)
      << Padded("P(<=)", kWidth, true) << "\n";
  for (const DiceOutcome& o : odds.outcomes) {
    const OutcomeTexts texts = TextsOf(odds, o, 10);
    out << Padded(Whole(o.result), resultWidth, true) << Padded(texts.equal, kWidth, true)
        << Padded(texts.atLeast, kWidth, true) << Padded(texts.atMost, kWidth, true) << "\n";
  }
  out << "\nLeast:              " << Known(odds.range.least)
      << "\nGreatest:           " << Known(odds.range.greatest)
      << "\nMean:               " << NumberText::Figure(odds.mean, odds.meanError, 10)
      << "\nStandard deviation: "
      << NumberText::Figure(odds.standardDeviation, odds.standardDeviationError, 10)
      << "\nError bound:        " << BoundText(odds.errorBound) << "\n";
}

int PrintCodeOdds(const std::string& code, Format format) {
  if (RefuseUnreadableCode("odds", code)) return 1;
  const DiceOdds odds = ComputeDiceOdds(code);
  if (!CanPrintOdds(code, odds)) return 1;
  Output out;
  if (format == Format::kTsv) {
    PrintTsv(out, odds);
  } else if (format == Format::kCsv) {
    out << OddsTableText(odds, ',');
  } else if (format == Format::kJson) {
    out << "{\n  \"code\": " << JsonString(code) << ",\n";
    PrintJsonMembers(out, odds, "  ");
    out << "}\n";
  } else {
    PrintTable(out, odds);
  }
  return out.Finish();
}

// One chance of a contest, counted exactly where the odds are.
NumberText ContestChance(const DiceContest& contest, double p, double error, int digits) {
  const double ways = contest.difference.ways;
  if (ways > 0) return NumberText::Fraction(std::round(p * ways), ways, digits);
  return NumberText::Probability(p, error, digits);
}

int PrintContestOdds(const std::string& code, const std::string& versus, Format format) {
  if (RefuseUnreadableCode("odds", code) || RefuseUnreadableCode("odds", versus)) return 1;
  const DiceContest contest = ComputeDiceContest(code, versus);
  // Each code's own reason first, as for the odds of one code.
  if (contest.status != DiceOddsStatus::kExact) {
    for (const std::string* one : {&code, &versus})
      if (!CanPrintOdds(*one, ComputeDiceOdds(*one))) return 1;
    Err() << "korvath-cli odds: '" << code << "' against '" << versus
          << "' has too many outcomes to work out exactly (more than " << kMaxOddsOutcomes
          << " differences, too much work, or differences past the 32-bit range)\n";
    return 1;
  }
  if (contest.firstFailure || contest.secondFailure) {
    if (contest.firstFailure) ReportDiceFailure("odds", code, "can fail", *contest.firstFailure);
    if (contest.secondFailure) ReportDiceFailure("odds", versus, "can fail", *contest.secondFailure);
    return 1;
  }
  const int digits = format == Format::kTable ? 10 : 15;
  const NumberText greater = ContestChance(contest, contest.greater, contest.greaterError, digits);
  const NumberText equal = ContestChance(contest, contest.equal, contest.equalError, digits);
  const NumberText less = ContestChance(contest, contest.less, contest.lessError, digits);
  Output out;
  if (format == Format::kTsv) {
    out << "greater\t" << greater << "\nequal\t" << equal << "\nless\t" << less << "\n";
    PrintTsv(out, contest.difference);
  } else if (format == Format::kCsv) {
    // A spreadsheet's rectangle: the odds of A - B, whose P(>=) at 1 is P(A > B).
    out << OddsTableText(contest.difference, ',');
  } else if (format == Format::kJson) {
    out << "{\n  \"code\": " << JsonString(code) << ",\n  \"versus\": " << JsonString(versus)
        << ",\n  \"greater\": " << JsonFigure(greater) << ",\n  \"equal\": " << JsonFigure(equal)
        << ",\n  \"less\": " << JsonFigure(less) << ",\n  \"difference\": {\n";
    PrintJsonMembers(out, contest.difference, "    ");
    out << "  }\n}\n";
  } else {
    out << "A: " << code << "\nB: " << versus << "\n\nP(A > B): " << greater << "\nP(A = B): " << equal
        << "\nP(A < B): " << less << "\n\nThe difference A - B:\n";
    PrintTable(out, contest.difference);
  }
  return out.Finish();
}

// The chance of the house rule of --stats for a new character of the race.
struct StatsChance {
  StatCondition condition;
  StatConditionOdds odds;
  std::string Text(int digits, std::string_view unknown) const {
    return odds.chance ? ProbabilityText(*odds.chance, odds.error, digits) : std::string(unknown);
  }
};

// The class chances, and after them the chance of the house rule when there
// is one (in tsv the house rule's line alone).
void PrintClassTable(Output& out, const GameData& data, int16_t raceIndex, const std::vector<ClassOdds>& odds,
                     const std::optional<StatsChance>& stats,
                     const std::function<std::string(const ClassOdds&, int)>& chanceText) {
  size_t nameWidth = 5;
  for (const ClassRecord& cls : data.Classes)
    nameWidth = std::max(nameWidth, CharCount(cls.name));
  out << "Chance that a new " << data.Races[raceIndex].name << " character qualifies for each class\n\n"
      << Padded("Class", nameWidth, false) << Padded("P(qualify)", 18, true) << "\n";
  for (size_t i = 0; i < odds.size(); ++i)
    out << Padded(data.Classes[static_cast<int>(i) + 1].name, nameWidth, false)
        << Padded(chanceText(odds[i], 10), 18, true) << "\n";
  if (stats)
    out << "\nChance that its stats meet " << StatConditionText(stats->condition) << ": "
        << stats->Text(10, "unknown") << "\n";
}

void PrintClassJson(Output& out, const GameData& data, int16_t raceIndex, const std::vector<ClassOdds>& odds,
                    const std::optional<StatsChance>& stats,
                    const std::function<std::string(const ClassOdds&, int)>& chanceText) {
  out << "{\n  \"race\": " << JsonString(data.Races[raceIndex].name) << ",\n  \"classes\": [\n";
  for (size_t i = 0; i < odds.size(); ++i)
    out << "    {\"class\": " << JsonString(data.Classes[static_cast<int>(i) + 1].name)
        << ", \"chance\": " << chanceText(odds[i], 15) << "}" << (i + 1 < odds.size() ? ",\n" : "\n");
  out << "  ]";
  if (stats)
    out << ",\n  \"stats\": {\"condition\": " << JsonString(StatConditionText(stats->condition))
        << ", \"chance\": " << JsonFigure(stats->Text(15, "null"))
        << ", \"errorBound\": " << BoundText(stats->odds.error) << "}";
  out << "\n}\n";
}

// The house rule of --stats, read; the exit status 2 after one line on
// standard error when it cannot be.
std::optional<int> ReadStatsOption(const Options& options, std::optional<StatsChance>& stats) {
  if (!options.stats) return std::nullopt;
  StatConditionReading reading = ReadStatCondition(*options.stats);
  if (!reading.condition) {
    Err() << "korvath-cli odds: bad stat condition '" << *options.stats << "': " << reading.error << "\n";
    return 2;
  }
  stats.emplace().condition = std::move(*reading.condition);
  return std::nullopt;
}

int PrintClassOdds(const Options& options) {
  std::optional<StatsChance> stats;
  if (std::optional<int> bad = ReadStatsOption(options, stats)) return *bad;
  std::optional<std::string> named = options.dataFolder;
  if (!options.operands.empty()) named = options.operands.front();
  const DataFolderFound found = FindDataFolder("odds", named);
  if (found.status != 0) return found.status;
  GameData data;
  Settings settings;
  if (std::optional<int> failed = LoadDataFolder("odds", found.folder, data, settings)) return *failed;
  auto raceName = [](const RaceRecord& race) -> const std::string& { return race.name; };
  const auto raceIndex = static_cast<int16_t>(PositionOfName(data.Races, *options.race));
  if (raceIndex == 0) return UnknownName("odds", "race", *options.race, data.Races, raceName);

  const std::vector<ClassOdds> odds = NewCharacterClassOdds(data, settings, raceIndex);
  if (stats) stats->odds = NewCharacterStatConditionOdds(data, settings, raceIndex, stats->condition);
  bool unknown = false;
  const std::function<std::string(const ClassOdds&, int)> chanceText = [&](const ClassOdds& o, int digits) {
    unknown = unknown || !o.chance;
    return o.chance ? Number(*o.chance, digits).String()
                    : std::string(options.format == Format::kJson ? "null" : "unknown");
  };
  Output out;
  if (options.format == Format::kCsv && stats) {
    out << "Condition,P\n"
        << CsvField(StatConditionText(stats->condition)) << "," << stats->Text(15, "unknown") << "\n";
  } else if (options.format == Format::kCsv) {
    out << "Class,P(qualify)\n";
    for (size_t i = 0; i < odds.size(); ++i)
      out << CsvField(data.Classes[static_cast<int>(i) + 1].name) << "," << chanceText(odds[i], 15) << "\n";
  } else if (options.format == Format::kTsv && stats) {
    out << StatConditionText(stats->condition) << "\t" << stats->Text(15, "unknown") << "\n";
  } else if (options.format == Format::kTsv) {
    for (size_t i = 0; i < odds.size(); ++i)
      out << data.Classes[static_cast<int>(i) + 1].name << "\t" << chanceText(odds[i], 15) << "\n";
  } else if (options.format == Format::kJson) {
    PrintClassJson(out, data, raceIndex, odds, stats, chanceText);
  } else {
    PrintClassTable(out, data, raceIndex, odds, stats, chanceText);
  }
  const int status = out.Finish();
  if (stats && !stats->odds.chance) {
    Err() << "korvath-cli odds: the chance of '" << StatConditionText(stats->condition)
          << "' is not known: a stat code of the " << data.Races[raceIndex].name
          << " race has too many outcomes to work out exactly, or its totals are too many to add up\n";
    return 1;
  }
  if (unknown) {
    Err() << "korvath-cli odds: some chances are not known: a stat code of the " << data.Races[raceIndex].name
          << " race has too many outcomes to work out exactly\n";
    return 1;
  }
  return status;
}

}  // namespace

int RunOdds(const Args& args) {
  std::optional<Options> options = ReadOptions(args);
  if (!options) return Usage();
  if (options->race) return PrintClassOdds(*options);
  if (options->versus) return PrintContestOdds(options->operands.front(), *options->versus, options->format);
  return PrintCodeOdds(options->operands.front(), options->format);
}

}  // namespace korvath::cli
