// The designed sheet, read back by poppler: every value of the text sheet is
// on it, long text goes on to more pages without being cut or drawn over
// anything, up to the last page the sheet has, where text beyond it is cut
// with a mark; any language reads back, and its look matches a golden picture.
#include "core/export/designed_sheet.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/text.h"
#include "core/common/version.h"
#include "core/data/loader.h"
#include "core/sheet/sheet_session.h"
#include "pdf_read_back.h"
#include "program_run.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test_support::CommandOutput;
using test_support::ShellQuoted;

// A text as the checks compare it: blanks and line ends squeezed to one blank,
// colons dropped (the text sheet writes "Name : value", the designed sheet
// "Name: value" or the name above the value).
std::string Normalised(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ':') continue;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// What the text sheet shows, as pieces to find on the designed sheet: each
// "label : value" of a line (the label and its value together), and each line
// that is no heading and has no label ("None", "Normal", the title).
std::vector<std::string> TextSheetPieces(const std::string& sheet) {
  std::vector<std::string> lines;
  std::istringstream in(sheet);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  auto underline = [](const std::string& line) {
    return !line.empty() && line.find_first_not_of("= ") == std::string::npos;
  };
  static const std::regex kPair(R"(\s*([^ :][^:]*?) +: (.*?)(?= {2,}[^ :][^:]*? +: |\s*$))");
  std::vector<std::string> pieces;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (Normalised(line).empty() || underline(line) || (i + 1 < lines.size() && underline(lines[i + 1])))
      continue;
    if (line.find(" : ") == std::string::npos) {
      pieces.push_back(Normalised(line));
      continue;
    }
    for (std::sregex_iterator it(line.begin(), line.end(), kPair), end; it != end; ++it)
      pieces.push_back(Normalised((*it)[1].str() + " " + (*it)[2].str()));
  }
  return pieces;
}

// Whether fontconfig knows a font with the character `c`.
bool HaveFontFor(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(c));
  return !CommandOutput(std::string("fc-list ':charset=") + hex + "' family 2>/dev/null").empty();
}

class DesignedSheetTest : public test_support::PdfReadBackTest {
 protected:
  fs::path Save(const DesignedSheetInput& input, PaperSize paper = PaperSize::A4,
                const std::string& name = "sheet.pdf") {
    const fs::path file = dir_ / name;
    EXPECT_EQ(SaveDesignedSheet(file.string(), input, paper), std::nullopt);
    return file;
  }
  // The text in the order it was drawn (pages `first` to `last`; 0 for all).
  static std::string RawText(const fs::path& file, int first = 0, int last = 0) {
    std::string range;
    if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
    return CommandOutput("pdftotext -raw -enc UTF-8" + range + " " + ShellQuoted(file.string()) + " - 2>&1");
  }
  static int Pages(const fs::path& file) {
    const std::string info = CommandOutput("pdfinfo " + ShellQuoted(file.string()) + " 2>&1");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }
};

// A character of the bundled game data with every field filled: each label of
// the text sheet is on the designed sheet with its value.
TEST_F(DesignedSheetTest, EveryValueOfTheTextSheetIsOnIt) {
  GameData data;
  LoadGameData(data, KORVATH_GAMEDATA_DIR);
  Settings settings;
  Random random(2026);
  SheetSession session(data, settings, random);
  session.Start();
  struct Case {
    const char* what;
    bool filled;
  };
  for (const Case& c : {Case{"a character with every field typed in", true}, Case{"an empty sheet", false}}) {
    session.Start();
    if (c.filled) {
      session.NewCharacter(session.RacePosition("Kestrani").value());
      for (int position = 0; position < 3; ++position)
        if (session.ChooseClass(position).allowed) break;
      session.ChooseAlignment(2);
      const std::vector<std::string> typed = {"Tam Okonkwo",
                                              "Grím Ærøskøbing",
                                              "the Ash",
                                              "",
                                              "Cartographer",
                                              "Second",
                                              "",
                                              "",
                                              "7",
                                              "31",
                                              "F",
                                              "Copper",
                                              "Grey-green",
                                              "5'9\"",
                                              "142 lb"};
      for (size_t i = 0; i < typed.size(); ++i)
        session.SetTypedField(static_cast<int>(i), typed[i]);
      if (session.OffersAbilityChoice()) {
        AbilityChoice choice = session.BeginAbilityChoice();
        session.FinishAbilityChoice(choice);
      }
    }
    const DesignedSheetInput input = DesignedSheetInputOf(session);
    const std::string text = Normalised(RawText(Save(input)));
    for (const std::string& piece : TextSheetPieces(session.SheetText()))
      EXPECT_NE(text.find(piece), std::string::npos) << c.what << ": \"" << piece << "\" is not on\n" << text;
    if (c.filled) {
      EXPECT_FALSE(input.className.empty());
      EXPECT_NE(text.find("Class " + input.className), std::string::npos) << text;
      EXPECT_NE(text.find("Alignment " + input.alignment), std::string::npos) << text;
    }
  }
}

RaceAbility Ability(std::string name, std::string description) {
  RaceAbility ability;
  ability.name = std::move(name);
  ability.description = std::move(description);
  return ability;
}

// ---- Long text -----------------------------------------------------------------

// 40 abilities and a 2,000-character appearance (with words of every length,
// one longer than a whole column).
DesignedSheetInput LongInput() {
  DesignedSheetInput input;
  input.sheet.generalInformation[kCharacterNameItem] = "Vessa Longwinter";
  input.sheet.generalInformation[kRaceItem] = "Veilkin";
  for (int i = 1; i <= 40; ++i) {
    std::string description;
    for (int w = 0; w < 3 + (i * 7) % 40; ++w)
      description += (w == 0 ? "" : " ") + std::string("word") + std::to_string(i) + "x" + std::to_string(w);
    input.sheet.SelectedAbilities.Add(Ability("Ability " + std::to_string(i), description));
  }
  std::string appearance;
  for (int w = 0; appearance.size() < 2000; ++w)
    appearance +=
        (w == 0 ? "" : " ") + std::string(1 + w % 13, static_cast<char>('a' + w % 26)) + std::to_string(w);
  appearance += " " + std::string(120, 'W') + "end";
  input.sheet.AppliedModifications.Add({"Markings", appearance});
  return input;
}

// A word of pdftotext -bbox: its page and its box.
struct Word {
  int page;
  double xMin, yMin, xMax, yMax;
  std::string text;
};
struct PageBox {
  double width, height;
};

void ReadBoxes(const fs::path& file, std::vector<PageBox>& pages, std::vector<Word>& words) {
  const std::string html =
      CommandOutput("pdftotext -bbox -enc UTF-8 " + ShellQuoted(file.string()) + " - 2>&1");
  static const std::regex kPage(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const std::regex kWord(
      R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
  std::istringstream in(html);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kPage)) pages.push_back({std::stod(m[1]), std::stod(m[2])});
    if (std::regex_search(line, m, kWord))
      words.push_back({static_cast<int>(pages.size()), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                       std::stod(m[4]), m[5]});
  }
}

// Every word of `expected` is in `actual`, in the same order.
void ExpectWordsInOrder(const std::string& expected, const std::string& actual) {
  std::istringstream want(Normalised(expected)), got(Normalised(actual));
  std::string word, next;
  int found = 0;
  while (want >> word) {
    while (got >> next && next != word) {
    }
    if (!got) {
      ADD_FAILURE() << "word " << found << " \"" << word << "\" missing or out of order";
      return;
    }
    ++found;
  }
}

TEST_F(DesignedSheetTest, LongTextGoesOnToMorePagesUncutAndClearOfEverythingElse) {
  const DesignedSheetInput input = LongInput();
  for (PaperSize paper : {PaperSize::A4, PaperSize::Letter}) {
    const char* name = paper == PaperSize::A4 ? "A4" : "Letter";
    const fs::path file = Save(input, paper, std::string(name) + ".pdf");
    const int pages = Pages(file);
    EXPECT_GE(pages, 2) << name;

    // Everything is there, in order.
    std::string expected;
    for (const RaceAbility& ability : input.sheet.SelectedAbilities)
      expected += ability.name + " " + ability.description + " ";
    for (const RaceModification& modification : input.sheet.AppliedModifications)
      expected += modification.name + " " + modification.value;
    // The word longer than a column is cut into pieces: its first piece is
    // found on its own.
    expected.resize(expected.rfind(' '));
    ExpectWordsInOrder(expected, RawText(file));
    EXPECT_NE(Normalised(RawText(file)).find(std::string(20, 'W')), std::string::npos);

    // Each later page is headed with the name.
    for (int page = 2; page <= pages; ++page)
      EXPECT_EQ(Normalised(RawText(file, page, page)).rfind("Vessa Longwinter continued", 0), 0u)
          << name << " page " << page << ":\n"
          << RawText(file, page, page);

    // Every word lies on its page within the margins, and over no other word.
    std::vector<PageBox> boxes;
    std::vector<Word> words;
    ReadBoxes(file, boxes, words);
    ASSERT_EQ(static_cast<int>(boxes.size()), pages) << name;
    const double margin = 30;  // the sheet keeps half an inch; a glyph's box may reach out a little
    for (size_t i = 0; i < words.size(); ++i) {
      const Word& w = words[i];
      const PageBox& page = boxes[static_cast<size_t>(w.page - 1)];
      EXPECT_TRUE(w.xMin >= margin && w.xMax <= page.width - margin && w.yMin >= margin &&
                  w.yMax <= page.height - margin)
          << name << " page " << w.page << ": \"" << w.text << "\" at " << w.xMin << "," << w.yMin;
      for (size_t k = i + 1; k < words.size(); ++k) {
        const Word& o = words[k];
        const bool overlap = o.page == w.page && std::min(w.xMax, o.xMax) - std::max(w.xMin, o.xMin) > 1 &&
                             std::min(w.yMax, o.yMax) - std::max(w.yMin, o.yMin) > 1;
        EXPECT_FALSE(overlap) << name << " page " << w.page << ": \"" << w.text << "\" and \"" << o.text
                              << "\" are drawn over each other";
      }
    }
  }
}

// Every entry shorter than a column is drawn whole in one column of one page.
TEST_F(DesignedSheetTest, AnEntryIsNeverSplitAcrossColumnsOrPages) {
  const DesignedSheetInput input = LongInput();
  const fs::path file = Save(input);
  std::vector<PageBox> boxes;
  std::vector<Word> words;
  ReadBoxes(file, boxes, words);
  ASSERT_FALSE(boxes.empty());
  const double middle = boxes.front().width / 2;
  // The words of ability i are "word{i}x{w}".
  std::map<std::string, std::set<std::pair<int, bool>>> places;
  static const std::regex kEntryWord(R"(word(\d+)x\d+)");
  for (const Word& w : words) {
    std::smatch m;
    if (std::regex_match(w.text, m, kEntryWord)) places[m[1]].insert({w.page, w.xMin > middle});
  }
  EXPECT_EQ(places.size(), 40u);
  for (const auto& [entry, where] : places)
    EXPECT_EQ(where.size(), 1u) << "ability " << entry << " is split across " << where.size() << " columns";
}

// Values of every length in every field, in letters wide and narrow: each
// stays within its field (never over another word), is at least 7 points
// high, and shows whole while two lines at 7 points can hold it.
TEST_F(DesignedSheetTest, LongValuesWrapOrShrinkNoFurtherThanLegible) {
  std::mt19937 random(11);
  auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int round = 0; round < 12; ++round) {
    DesignedSheetInput input;
    auto& item = input.sheet.generalInformation;
    std::vector<std::string> values;
    for (size_t i = 0; i < item.size(); ++i) {
      std::string value;
      const int length = number(1, round < 6 ? 60 : 400);
      const char letter = "WMiwa1"[number(0, 5)];
      for (int k = 0; k < length; ++k)
        value += (k % number(3, 12) == 0 && k > 0) ? ' ' : letter;
      item[i] = value;
      values.push_back(value);
    }
    const fs::path file = Save(input);
    std::vector<PageBox> boxes;
    std::vector<Word> words;
    ReadBoxes(file, boxes, words);
    ASSERT_FALSE(boxes.empty());
    for (size_t i = 0; i < words.size(); ++i) {
      const Word& w = words[i];
      EXPECT_GE(w.yMax - w.yMin, 6.9)
          << "round " << round << ": \"" << w.text << "\" is smaller than 7 points";
      EXPECT_TRUE(w.xMin >= 30 && w.xMax <= boxes.front().width - 30)
          << "round " << round << ": \"" << w.text << "\" at " << w.xMin;
      for (size_t k = i + 1; k < words.size(); ++k) {
        const Word& o = words[k];
        const bool overlap = o.page == w.page && std::min(w.xMax, o.xMax) - std::max(w.xMin, o.xMin) > 0.5 &&
                             std::min(w.yMax, o.yMax) - std::max(w.yMin, o.yMin) > 0.5;
        EXPECT_FALSE(overlap) << "round " << round << ": \"" << w.text << "\" and \"" << o.text
                              << "\" are drawn over each other, at " << w.xMin << "," << w.yMin << " "
                              << w.xMax << "," << w.yMax << " and " << o.xMin << "," << o.yMin << " "
                              << o.xMax << "," << o.yMax;
      }
    }
  }
  // The occupation of 57 letters that was once cut, and 30 wide letters.
  DesignedSheetInput input;
  input.sheet.generalInformation[kOccupationItem] =
      "Salvage diver of the flooded archives of the drowned city";
  input.sheet.generalInformation[kAliasItem] = std::string(30, 'W');
  const std::string text =
      Normalised(CommandOutput("pdftotext -enc UTF-8 " + ShellQuoted(Save(input).string()) + " - 2>&1"));
  EXPECT_NE(text.find("drowned city"), std::string::npos) << text;
  std::string letters = text;
  std::erase(letters, ' ');
  EXPECT_NE(letters.find(std::string(30, 'W')), std::string::npos) << text;
}

// What the player wrote in the appearance box is printed below the
// modifications, which are not printed twice.
TEST_F(DesignedSheetTest, TheTypedAppearanceIsPrinted) {
  GameData data;
  LoadGameData(data, KORVATH_GAMEDATA_DIR);
  Settings settings;
  Random random(5);
  SheetSession session(data, settings, random);
  session.Start();
  session.NewCharacter(1);
  const std::string rolled = session.AppearanceText();
  session.SetAppearanceText(rolled + "A scar across the left brow\r\n\r\nHums while walking");
  const DesignedSheetInput input = DesignedSheetInputOf(session);
  EXPECT_EQ(input.appearanceNotes, "A scar across the left brow\nHums while walking\n");
  const std::string text = Normalised(RawText(Save(input)));
  EXPECT_NE(text.find("A scar across the left brow Hums while walking"), std::string::npos) << text;
  for (const RaceModification& modification : input.sheet.AppliedModifications) {
    const std::string piece = Normalised(modification.name + " " + modification.value);
    const size_t first = text.find(piece);
    EXPECT_NE(first, std::string::npos) << piece;
    EXPECT_EQ(text.find(piece, first + 1), std::string::npos) << piece << " is printed twice";
  }
}

// ---- Text beyond the pages ---------------------------------------------------

// The text of the last page of a file.
std::string LastPageText(const fs::path& file, int pages) {
  return CommandOutput("pdftotext -raw -enc UTF-8 -f " + std::to_string(pages) + " -l " +
                       std::to_string(pages) + " " + ShellQuoted(file.string()) + " - 2>&1");
}

// The characters of a text other than blanks, in order.
std::string Ink(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') out += c;
  return out;
}

// Whether `part` is found in `whole` in order, perhaps with other characters between.
bool InOrder(std::string_view part, std::string_view whole) {
  size_t at = 0;
  for (char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

// Texts as long as a character file can hold, anywhere on the sheet: the
// sheet stays within its pages, and flowing text cut at the last page ends
// with the mark that says so.
TEST_F(DesignedSheetTest, TextBeyondThePagesIsCutWithAMark) {
  const std::string marks = [] {  // combining acute accents
    std::string out;
    for (int i = 0; i < 1'000'000; ++i)
      out += "\xcc\x81";
    return out;
  }();
  struct Case {
    const char* what;
    std::function<void(DesignedSheetInput&)> fill;
    bool flowCut;  // the flowing text goes on beyond the pages
  };
  const std::vector<Case> cases = {
      {"an ability name of 100,000 letters",
       [](DesignedSheetInput& in) {
         in.sheet.SelectedAbilities.Add(Ability(std::string(100'000, 'n'), "x"));
       },
       true},
      {"a description of 4,000,000 letters",
       [](DesignedSheetInput& in) {
         in.sheet.SelectedAbilities.Add(Ability("Endless", std::string(4'000'000, 'd')));
       },
       true},
      {"an appearance of 4,000,000 letters",
       [](DesignedSheetInput& in) {
         in.sheet.AppliedModifications.Add({"Skin", std::string(4'000'000, 'a')});
       },
       true},
      {"an appearance of a letter and 1,000,000 combining accents",
       [&](DesignedSheetInput& in) {
         in.sheet.AppliedModifications.Add({"Marks", "m" + marks});
       },
       true},
      {"32,767 short abilities",
       [](DesignedSheetInput& in) {
         for (int i = 0; i < 32'767; ++i)
           in.sheet.SelectedAbilities.Add(Ability("A" + std::to_string(i), "short text"));
       },
       true},
      {"a name, alias and occupation of 1,000,000 letters each",
       [](DesignedSheetInput& in) {
         for (size_t item : {kCharacterNameItem, kAliasItem, kOccupationItem})
           in.sheet.generalInformation[item] = std::string(1'000'000, 't');
         in.sheet.stats[0] = std::string(1'000'000, '9');
         in.sheet.otherLocationName = std::string(1'000'000, 'o');
       },
       false},
  };
  for (const Case& c : cases) {
    DesignedSheetInput input;
    input.sheet.generalInformation[kCharacterNameItem] = "Boundless";
    c.fill(input);
    const PdfDocument pdf = BuildDesignedSheet(input);
    ASSERT_FALSE(pdf.error.has_value()) << c.what << ": " << pdf.error.value_or("");
    EXPECT_EQ(pdf.bytes.rfind("%PDF-", 0), 0u) << c.what;
    // What is drawn is what the pages show, not the whole text.
    EXPECT_LT(pdf.bytes.size(), 400'000u) << c.what;
    const fs::path file = Save(input);
    const int pages = Pages(file);
    EXPECT_GE(pages, 1) << c.what;
    EXPECT_LE(pages, kDesignedSheetMaxPages) << c.what;
    const bool marked = LastPageText(file, pages).find(kDesignedSheetCutMark) != std::string::npos;
    EXPECT_EQ(marked, c.flowCut) << c.what;
    if (c.flowCut) {
      EXPECT_EQ(pages, kDesignedSheetMaxPages) << c.what;
    }
    // The print window's pictures of the pages: as many.
    EXPECT_EQ(static_cast<int>(RenderDesignedSheet(input, PaperSize::A4, 10).pages.size()), pages) << c.what;
  }

  // The abilities are shown in their order up to the cut, none left out.
  DesignedSheetInput many;
  for (int i = 0; i < 2'000; ++i)
    many.sheet.SelectedAbilities.Add(Ability("A" + std::to_string(i), "short text"));
  const std::string text = RawText(Save(many, PaperSize::A4, "many.pdf"));
  std::istringstream words(text);
  int next = 0;
  for (std::string word; words >> word;)
    if (word == "A" + std::to_string(next) + ":") ++next;
  EXPECT_GT(next, 100);
  EXPECT_LT(next, 2'000);
  EXPECT_EQ(text.find("A" + std::to_string(next) + ":"), std::string::npos)
      << "A" << next << " is shown out of order";
}

// Generated texts of every length, words from one letter to longer than a
// page: the sheet never has more than its pages; when it has fewer, all the
// text is on it in order and unmarked; when the text is cut, it is at the end
// of the last page, with the mark.
TEST_F(DesignedSheetTest, AnyTextStaysWithinThePagesAndIsCutOnlyWithTheMark) {
  std::mt19937 random(7);
  auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto words = [&](int length) {
    std::string out;
    while (static_cast<int>(out.size()) < length) {
      if (!out.empty()) out += ' ';
      const int letters = number(0, 9) == 0 ? number(50, 3000) : number(1, 12);
      for (int i = 0; i < letters; ++i)
        out += static_cast<char>('a' + number(0, 25));
    }
    return out;
  };
  int cut = 0;
  for (int round = 0; round < 24; ++round) {
    DesignedSheetInput input;
    input.sheet.generalInformation[kCharacterNameItem] = "Round " + std::to_string(round);
    // 16 to 65,536 characters in all, and every fourth time 262,144 (more than
    // the pages hold).
    const int length = round % 4 == 3 ? 1 << 18 : 1 << number(4, 16);
    const int abilities = number(0, 30);
    std::string expected;
    for (int i = 0; i < abilities; ++i) {
      input.sheet.SelectedAbilities.Add(Ability(words(number(1, 20)), words(length / (abilities + 1))));
      expected +=
          input.sheet.SelectedAbilities[i + 1].name + input.sheet.SelectedAbilities[i + 1].description;
    }
    input.sheet.AppliedModifications.Add({words(number(1, 20)), words(length / (abilities + 1))});
    expected += input.sheet.AppliedModifications[1].name + input.sheet.AppliedModifications[1].value;

    const fs::path file = Save(input, round % 2 == 0 ? PaperSize::A4 : PaperSize::Letter);
    const int pages = Pages(file);
    ASSERT_GE(pages, 1) << "round " << round;
    EXPECT_LE(pages, kDesignedSheetMaxPages) << "round " << round;
    const std::string last = LastPageText(file, pages);
    const size_t mark = last.find(kDesignedSheetCutMark);
    if (mark == std::string::npos) {
      EXPECT_TRUE(InOrder(Ink(expected), Ink(RawText(file)))) << "round " << round << ": text left out";
    } else {
      ++cut;
      EXPECT_EQ(pages, kDesignedSheetMaxPages) << "round " << round;
      EXPECT_FALSE(InOrder(Ink(expected), Ink(RawText(file)))) << "round " << round << ": cut but whole";
      // Nothing but the footer after the mark.
      EXPECT_EQ(Ink(last.substr(mark + kDesignedSheetCutMark.size())).rfind(Ink(kProgramTitle), 0), 0u)
          << "round " << round << ":\n"
          << last;
    }
  }
  // Both outcomes were tried.
  EXPECT_GT(cut, 0);
  EXPECT_LT(cut, 24);
}

// ---- Any language, any bytes ---------------------------------------------------

TEST_F(DesignedSheetTest, NamesInAnyLanguageReadBack) {
  DesignedSheetInput input;
  auto& item = input.sheet.generalInformation;
  item[kCharacterNameItem] = "Zoë Æsirdóttir";
  item[kPlayerNameItem] = "Ђорђе Ξενοφών";
  item[kOccupationItem] = "Straßenkünstler";
  item[kAliasItem] = "中文 🐉";
  item[kRankItem] = "a\x01\tb\xff";  // control characters and a byte that is not UTF-8
  input.sheet.SelectedAbilities.Add(Ability("Él", "Über-Sicht: sieht durch Wände"));
  const std::string text = RawText(Save(input));
  for (const char* word :
       {"Zoë Æsirdóttir", "Ђорђе Ξενοφών", "Straßenkünstler", "Über-Sicht", "Wände", "a b\xc3\xbf"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " is not in\n" << text;
  // Chinese is drawn in a font of its own where one is installed (else as
  // boxes that show each character's number).
  if (HaveFontFor(U'\u4e2d')) {
    EXPECT_NE(text.find("中文"), std::string::npos) << text;
  }
}

TEST(DesignedSheet, OversizedValuesStillGiveOnePage) {
  DesignedSheetInput input;
  input.sheet.generalInformation[kCharacterNameItem] = std::string(5000, 'N');
  input.sheet.stats[0] = std::string(300, '9');
  input.sheet.otherLocationName = std::string(200, 'T');
  input.sheet.bodyPoints[12] = "\xef\xbf\xbf";  // a noncharacter
  const PdfDocument pdf = BuildDesignedSheet(input, PaperSize::Letter);
  EXPECT_FALSE(pdf.error.has_value()) << pdf.error.value_or("");
  EXPECT_EQ(pdf.bytes.rfind("%PDF-", 0), 0u);
}

// The pictures of the pages the print window prints: as many as the PDF has,
// of the paper's size at the resolution asked for, with something drawn.
TEST_F(DesignedSheetTest, PicturesOfThePagesMatchTheDocument) {
  const DesignedSheetInput input = LongInput();
  const SheetPageImages images = RenderDesignedSheet(input, PaperSize::Letter, 72);
  ASSERT_FALSE(images.error.has_value()) << images.error.value_or("");
  EXPECT_EQ(static_cast<int>(images.pages.size()), Pages(Save(input, PaperSize::Letter)));
  for (const SheetPageImage& page : images.pages) {
    EXPECT_EQ(page.width, 612);
    EXPECT_EQ(page.height, 792);
    ASSERT_EQ(page.pixels.size(), static_cast<size_t>(page.stride) * static_cast<size_t>(page.height));
    const size_t ink = static_cast<size_t>(
        std::count_if(page.pixels.begin(), page.pixels.end(), [](unsigned char b) { return b < 128; }));
    EXPECT_GT(ink, page.pixels.size() / 200);
  }
  EXPECT_EQ(RenderDesignedSheet(input, PaperSize::A4, std::nan("")).pages.front().width, 2481);
}

// ---- The look ------------------------------------------------------------------

// A sheet of fixed values, independent of the game data.
DesignedSheetInput GoldenInput() {
  DesignedSheetInput input;
  auto& item = input.sheet.generalInformation;
  item[kCharacterNameItem] = "Maren Holloway";
  item[kRaceItem] = "Drifter";
  item[kEducationLevelItem] = "Schooled";
  item[kWealthItem] = "1500";
  item[kAgeItem] = "27";
  input.className = "Scavenger";
  input.alignment = "Principled";
  input.sheet.stats = {"12", "14", "9", "16", "11", "10", "15", "13", "8"};
  input.sheet.otherInformation = {"24", "31", "40", "38", "12", "35", "n/a",
                                  "6",  "4",  "2",  "3",  "5",  "1",  "0"};
  input.sheet.bodyPoints = {"66", "6", "4", "5", "5", "3", "3", "18", "6", "6", "3", "3", "4"};
  input.sheet.otherLocationName = "Tail";
  input.sheet.damages = {"1d4", "1d6", "2d4", "1d6", "n/a", "1d8"};
  input.sheet.probabilities = {"45", "12", "30", "25", "40"};
  input.sheet.specialSkills = {"12", "4", "2", "30", "15", "6"};
  input.sheet.SelectedAbilities.Add(Ability("Dust Sense", "Knows a storm is coming a day before it breaks."));
  input.sheet.SelectedAbilities.Add(
      Ability("Salvager", "Finds one useful part in any wreck, given an hour."));
  input.sheet.AppliedModifications.Add({"Eyes", "pale, rimmed with soot"});
  return input;
}

struct Grey {
  int width = 0, height = 0;
  std::vector<int> value;  // 0 black to 255 white, row by row
};

Grey ReadPng(const fs::path& file) {
  Grey grey;
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    grey.width = cairo_image_surface_get_width(image);
    grey.height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const cairo_format_t format = cairo_image_surface_get_format(image);
    for (int y = 0; y < grey.height; ++y)
      for (int x = 0; x < grey.width; ++x) {
        const unsigned char* p = data + y * stride;
        if (format == CAIRO_FORMAT_A8) {
          grey.value.push_back(255 - p[x]);
        } else {
          const uint32_t px = reinterpret_cast<const uint32_t*>(p)[x];
          grey.value.push_back(
              static_cast<int>(((px >> 16) & 255) * 30 + ((px >> 8) & 255) * 59 + (px & 255) * 11) / 100);
        }
      }
  }
  cairo_surface_destroy(image);
  return grey;
}

// The picture with each pixel the mean of its 3 x 3 neighbourhood: a glyph
// rendered a little differently (hinting, smoothing) changes little, a line or
// a word in another place changes much.
std::vector<int> Smoothed(const Grey& g) {
  std::vector<int> out(g.value.size());
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      int sum = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int yy = y + dy, xx = x + dx;
          if (yy < 0 || xx < 0 || yy >= g.height || xx >= g.width) continue;
          sum += g.value[static_cast<size_t>(yy * g.width + xx)];
          ++n;
        }
      out[static_cast<size_t>(y * g.width + x)] = sum / n;
    }
  return out;
}

// The first page of `pdf` at `dotsPerInch` compared with the golden picture
// `name` of tests/fixtures/designed-sheet: a pixel differs when its smoothed
// grey is 48 levels off, and at most 0.3% may. On a failure the picture made
// and a picture of the differences (red) are left in the test's temporary
// folder. KORVATH_UPDATE_GOLDEN=1 writes the golden picture anew, for a change
// of the layout that is meant.
void ExpectLooksAsGolden(const fs::path& pdf, const std::string& name, int dotsPerInch) {
  const fs::path golden = fs::path(KORVATH_FIXTURES_DIR) / "designed-sheet" / name;
  const fs::path made =
      fs::path(::testing::TempDir()) / ("korvath-designed-sheet-" + std::to_string(::getpid()) + "-" + name);
  CommandOutput("pdftoppm -r " + std::to_string(dotsPerInch) + " -gray -png -singlefile " +
                ShellQuoted(pdf.string()) + " " + ShellQuoted(made.string()));
  const fs::path madePng = made.string() + ".png";
  if (const char* update = std::getenv("KORVATH_UPDATE_GOLDEN");
      update != nullptr && update == std::string("1")) {
    fs::copy_file(madePng, golden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden picture written: " << golden;
  }
  const Grey want = ReadPng(golden), got = ReadPng(madePng);
  ASSERT_GT(want.width, 0) << "no golden picture at " << golden;
  ASSERT_GT(got.width, 0) << "pdftoppm made no picture";
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);

  const std::vector<int> a = Smoothed(want), b = Smoothed(got);
  size_t differing = 0;
  cairo_surface_t* diff = cairo_image_surface_create(CAIRO_FORMAT_RGB24, got.width, got.height);
  unsigned char* data = cairo_image_surface_get_data(diff);
  const int stride = cairo_image_surface_get_stride(diff);
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x) {
      const size_t at = static_cast<size_t>(y * got.width + x);
      const bool off = std::abs(a[at] - b[at]) > 48;
      differing += off ? 1 : 0;
      const uint32_t faint = static_cast<uint32_t>(192 + want.value[at] / 4);
      reinterpret_cast<uint32_t*>(data + y * stride)[x] =
          off ? 0xff0000u : (faint << 16 | faint << 8 | faint);
    }
  cairo_surface_mark_dirty(diff);
  const size_t allowed = a.size() * 3 / 1000;
  if (differing > allowed) {
    const std::string diffPng = made.string() + "-diff.png";
    cairo_surface_write_to_png(diff, diffPng.c_str());
    ADD_FAILURE() << differing << " pixels differ from the golden picture " << name << " (at most " << allowed
                  << "); made: " << madePng << ", differences in red: " << diffPng;
  } else {
    fs::remove(madePng);
  }
  cairo_surface_destroy(diff);
}

TEST_F(DesignedSheetTest, LooksAsTheGoldenPicture) {
  if (!test_support::HaveCommand("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  ExpectLooksAsGolden(Save(GoldenInput()), "golden-a4.png", 30);
}

// Names in Hebrew, Arabic and Greek (the first two read from right to left)
// are drawn in fonts that have their letters, shaped and in their order: on
// the picture of the page as on the golden one, in the PDF's text, and with
// the fonts that have them embedded.
TEST_F(DesignedSheetTest, HebrewArabicAndGreekNamesShowOnPaper) {
  for (const char* tool : {"pdftoppm", "pdffonts", "pdftotext"})
    if (!test_support::HaveCommand(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  for (char32_t letter : {U'א', U'ا', U'α'})
    if (!HaveFontFor(letter))
      GTEST_SKIP() << "no font has U+" << std::hex << static_cast<unsigned>(letter)
                   << " (scripts/install-deps.sh installs fonts-noto-core)";
  DesignedSheetInput input = GoldenInput();
  auto& item = input.sheet.generalInformation;
  const std::string hebrew = "דניאל בן עמי";  // Daniel ben Ami
  const std::string arabic = "ليلى الحسيني";  // Layla al-Husayni
  const std::string greek = "Αλέξανδρος";     // Alexandros
  item[kCharacterNameItem] = hebrew;
  item[kPlayerNameItem] = arabic;
  item[kAliasItem] = greek;
  input.sheet.SelectedAbilities.Add(Ability("רואה", arabic + " " + greek));
  const fs::path pdf = Save(input);

  const std::string fonts = CommandOutput("pdffonts " + ShellQuoted(pdf.string()) + " 2>&1");
  EXPECT_NE(fonts.find("Liberation"), std::string::npos) << fonts;
  // Liberation has Greek but neither Hebrew nor Arabic: another font is there.
  size_t others = 0;
  std::istringstream lines(fonts);
  for (std::string line; std::getline(lines, line);)
    if (line.find('+') != std::string::npos && line.find("Liberation") == std::string::npos) ++others;
  EXPECT_GE(others, 1u) << fonts;

  // Each name reads back whole, in its reading order (pdftotext marks the
  // right-to-left runs with embedding characters, left out here).
  std::string text;
  const std::string read = CommandOutput("pdftotext -enc UTF-8 " + ShellQuoted(pdf.string()) + " - 2>&1");
  for (size_t i = 0; i < read.size();) {
    const char32_t c = ReadCharacter(read, i);
    if (!(c >= U'\u202a' && c <= U'\u202e') && !(c >= U'\u2066' && c <= U'\u2069')) AppendUtf8(text, c);
  }
  for (const std::string& name : {hebrew, arabic, greek})
    EXPECT_NE(text.find(name), std::string::npos) << name << " is not in\n" << text;
  ExpectLooksAsGolden(pdf, "scripts-a4.png", 60);
}

}  // namespace
}  // namespace korvath
