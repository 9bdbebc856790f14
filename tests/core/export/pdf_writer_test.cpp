/*
 * Tests the PDF writer at three levels. PdfPageLines, which cuts text into pages of lines, is
 * checked against exact page lists. BuildPdfDocument is checked to give PDF bytes for odd fonts,
 * sizes and titles. Files written by SavePdfFile are read back through PdfFileTest, which runs
 * poppler's pdftotext and pdfinfo on them and compares the text line by line after SqueezedLines.
 */
#include "core/export/pdf_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/loader.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_session.h"
#include "pdf_read_back.h"
#include "program_run.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test_support::CommandOutput;
using test_support::ReadFile;
using test_support::ShellQuoted;
using test_support::SqueezedLines;
using Pages = std::vector<std::vector<std::string>>;

// ---- Layout ----------------------------------------------------------------------

struct LayoutCase {
  // The case's label: PrintTo shows it, and the name generator below turns it into the test name.
  const char* what;
  std::string text;
  // Passed straight to PdfPageLines; the last case gives 0 and -3 and expects one character a line
  // and one line a page.
  int columns, linesPerPage;
  // One vector of lines per page; even empty text expects one page with no lines, {{}}.
  Pages pages;
};

// ctest lists each case by what it shows, not by its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.what;
}

class PdfLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The whole page list is compared, so an extra empty line or trailing page fails the case.
TEST_P(PdfLayoutTest, CutsTheTextIntoPages) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(PdfPageLines(c.text, c.columns, c.linesPerPage), c.pages);
}

// Each case is text, width in characters and lines per page. For example, "wrapped lines fill
// pages" wraps "aaaa bbbb cccc" at 4 columns into three lines, and with 2 lines a page the third
// goes to page 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfLayoutTest,
    ::testing::Values(
        LayoutCase{"empty", "", 10, 5, {{}}},
        LayoutCase{"line ends", "a\r\nb\nc\rd", 10, 5, {{"a", "b", "c", "d"}}},
        LayoutCase{"last line end adds no line", "a\r\n", 10, 5, {{"a"}}},
        LayoutCase{"blank lines kept", "\r\na\r\n\r\n", 10, 5, {{"", "a", ""}}},
        LayoutCase{"full pages", "1\n2\n3\n4\n5", 10, 2, {{"1", "2"}, {"3", "4"}, {"5"}}},
        LayoutCase{"wraps after a word", "one two three", 8, 5, {{"one two", "three"}}},
        LayoutCase{"blanks at the break dropped", "abcd    efgh", 4, 5, {{"abcd", "efgh"}}},
        LayoutCase{"a word too long is cut", "abcdefghij", 4, 5, {{"abcd", "efgh", "ij"}}},
        LayoutCase{"indent kept", "  ab cdefgh", 6, 5, {{"  ab", "cdefgh"}}},
        LayoutCase{"wrapped lines fill pages", "aaaa bbbb cccc", 4, 2, {{"aaaa", "bbbb"}, {"cccc"}}},
        LayoutCase{"characters, not bytes",
                   "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                   4,
                   5,
                   {{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9"}}},
        LayoutCase{"form feed", "a\fb", 10, 5, {{"a"}, {"b"}}},
        LayoutCase{"form feed on its own line", "a\r\n\f\r\nb", 10, 5, {{"a"}, {"", "b"}}},
        LayoutCase{"two form feeds, a blank page", "a\f\fb", 10, 5, {{"a"}, {}, {"b"}}},
        LayoutCase{"nothing after the last page", "a\f\r\n\r\n\f", 10, 5, {{"a"}}},
        LayoutCase{"tabs to columns of 8", "a\tb\tc", 20, 5, {{"a       b       c"}}},
        LayoutCase{"control characters dropped", "a\x01\x1b\x7f\xc2\x85z", 10, 5, {{"az"}}},
        LayoutCase{"invalid UTF-8 as Windows-1252",
                   "\xe9t\xe9 \x80 \xc0\xaf",
                   20,
                   5,
                   {{"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xc3\x80\xc2\xaf"}}},
        LayoutCase{"surrogates are not UTF-8", "\xed\xa0\x80", 10, 5, {{"\xc3\xad\xc2\xa0\xe2\x82\xac"}}},
        LayoutCase{
            "noncharacters replaced", "\xef\xbf\xbe\xef\xb7\x90", 10, 5, {{"\xef\xbf\xbd\xef\xbf\xbd"}}},
        LayoutCase{"nonsense sizes count as 1", "ab", 0, -3, {{"a"}, {"b"}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      // gtest names allow only letters, digits and underscores, so every other character of `what`
      // becomes '_': "line ends" gives "line_ends".
      std::string name;
      // The cast keeps isalnum defined for bytes above 127.
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// ---- Documents -------------------------------------------------------------------

bool IsPdf(const std::string& bytes) {
  // Needs the "%PDF-" header and "%%EOF" in the last 8 bytes. For a string under 8 bytes the start
  // index wraps past the end, find gives npos and the result is false.
  return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF", bytes.size() - 8) != std::string::npos;
}

// Whatever the font and size asked for, the writer makes a document.
TEST(PdfDocument, OddFontsAndSizesStillGiveADocument) {
  // Font names that are empty, unknown or hold bytes that are not UTF-8, and sizes that are NaN,
  // negative or huge; each must still give no error and a well-formed PDF.
  struct Case {
    const char* font;
    double size;
  };
  for (const Case& c :
       {Case{"", 8.25}, Case{"No Such Font Anywhere", 8.25}, Case{"\xff\x01Courier", 8.25},
        Case{"Courier New", std::nan("")}, Case{"Courier New", -5}, Case{"Courier New", 1e9}}) {
    // The title also holds a control byte and a byte that is not UTF-8.
    const PdfDocument pdf = BuildPdfDocument("Name : Grim\r\n", c.font, c.size, PaperSize::A4, "t\x01\xff");
    EXPECT_FALSE(pdf.error.has_value()) << c.font << " " << c.size << ": " << pdf.error.value_or("");
    EXPECT_TRUE(IsPdf(pdf.bytes)) << c.font << " " << c.size;
  }
}

// ---- Files, read back by poppler ---------------------------------------------------

class PdfFileTest : public test_support::PdfReadBackTest {
 protected:
  // The text of the file (of pages `first` to `last`; 0 for all) as
  // pdftotext -layout reads it.
  static std::string TextOf(const fs::path& file, int first = 0, int last = 0) {
    std::string range;
    // With first > 0, pdftotext reads only pages first to last; left at 0, it reads the whole
    // file.
    if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
    // Merging stderr into the output puts any poppler error into the failure message.
    return CommandOutput("pdftotext -layout -enc UTF-8" + range + " " + ShellQuoted(file.string()) +
                         " - 2>&1");
  }
  // One field of pdfinfo ("Pages", "Title", "Page size"), as it shows it.
  static std::string InfoOf(const fs::path& file, const std::string& field) {
    // The leading newline lets the first field match the same "\nField:" search as the rest.
    const std::string info =
        "\n" + CommandOutput("pdfinfo -enc UTF-8 " + ShellQuoted(file.string()) + " 2>&1");
    const size_t at = info.find("\n" + field + ":");
    // A missing field gives text that equals no expected value and shows the whole pdfinfo output
    // in the failure.
    if (at == std::string::npos) return "(no " + field + " in: " + info + ")";
    // field.size() + 2 is the length of "\nField:", so the search starts just past the colon. For
    // "\nPages:     1\n", the first non-space found is "1".
    const size_t start = info.find_first_not_of(' ', at + field.size() + 2);
    // When no newline follows, find gives npos and substr takes the rest.
    return info.substr(start, info.find('\n', start) - start);
  }

  // Each squeezed line of `expected` appears in `actual`, in the same order.
  static void ExpectLinesInOrder(const std::string& expected, const std::string& actual) {
    // Checks that `want` is a subsequence of `got`: lines of `got` between matches are skipped. So
    // want {a, c} passes against got {a, b, c}, but want {c, a} fails on a.
    const std::vector<std::string> want = SqueezedLines(expected), got = SqueezedLines(actual);
    size_t at = 0;
    for (const std::string& line : want) {
      size_t found = at;
      while (found < got.size() && got[found] != line)
        ++found;
      // Only the first missing line is reported, with the whole read-back text.
      if (found == got.size()) {
        ADD_FAILURE() << "line not read back (or out of order): \"" << line << "\"\n---\n" << actual;
        return;
      }
      at = found + 1;
    }
  }
};

// A character of the bundled game data, with a name and an appearance the
// player typed, written with the print window's font and read back.
TEST_F(PdfFileTest, EveryLineOfTheSheetReadsBack) {
  GameData data;
  // Loads the bundled game data, then makes character 0 and types a name with non-ASCII letters
  // into field 1.
  LoadGameData(data, KORVATH_GAMEDATA_DIR);
  Settings settings;
  Random random(2026);
  SheetSession session(data, settings, random);
  session.Start();
  session.NewCharacter(0);
  session.SetTypedField(1,
                        "Gr\xc3\xadm \xc3\x86r\xc3\xb8sk\xc3\xb8"
                        "bing");
  // Adds a line of non-ASCII text to the appearance before the sheet text is taken.
  session.SetAppearanceText(session.AppearanceText() + "\r\nScar : \xce\xb1\xce\xb2\xce\xb3 r\xc3\xbcne");
  const std::string sheet = session.SheetText();

  const fs::path file = dir_ / "sheet.pdf";
  // nullopt means the save succeeded; anything else is the error text.
  ASSERT_EQ(SavePdfFile(file.string(), sheet, "Courier New", 8.25), std::nullopt);
  // The whole sheet must fit on one page.
  EXPECT_EQ(InfoOf(file, "Pages"), "1");
  EXPECT_EQ(InfoOf(file, "Title"), "Korvath character sheet");
  // Every line of the sheet must read back, in the sheet's order.
  ExpectLinesInOrder(sheet, TextOf(file));
}

TEST_F(PdfFileTest, NonAsciiLettersReadBack) {
  // Liberation Mono has all but the last two; those are drawn as boxes but
  // still read back as themselves.
  const std::vector<std::string> words = {
      "caf\xc3\xa9",  // é
      "No\xc3\xabl",  // ë
      "Stra\xc3\x9f"
      "e",                                 // ß
      "12\xe2\x82\xac",                    // €
      "\xce\x91\xce\xbb\xcf\x86\xce\xb1",  // Greek
      "\xd0\x96\xd1\x83\xd0\xba",          // Cyrillic
      "\xe4\xb8\xad\xe6\x96\x87",          // Chinese: no glyph in the font
      "\xf0\x9f\x8e\xb2",                  // a die, outside the BMP: no glyph
  };
  std::string text;
  for (const std::string& word : words)
    text += "x " + word + " x\r\n";
  const fs::path file = dir_ / "letters.pdf";
  ASSERT_EQ(SavePdfFile(file.string(), text, "Courier New", 8.25), std::nullopt);
  // Each word sits between two "x" on its own line, and every line must come back in order.
  ExpectLinesInOrder(text, TextOf(file));
}

TEST_F(PdfFileTest, LongTextsGoOnOverPagesOfEitherPaper) {
  struct Case {
    PaperSize paper;
    const char* pageSize;
  };
  // 300 numbered lines, each with a line of 60 words that must wrap.
  std::string text, words;
  for (int i = 1; i <= 300; ++i)
    text += "line " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 60; ++i)
    words += "word" + std::to_string(i) + " ";
  // 300 short numbered lines, one line of 60 words, then "the end".
  text += words + "\r\nthe end\r\n";
  for (const Case& c : {Case{PaperSize::A4, "595.276 x 841.89 pts (A4)"},
                        Case{PaperSize::Letter, "612 x 792 pts (letter)"}}) {
    // Both papers use the same file name, so the second save replaces the first.
    const fs::path file = dir_ / "long.pdf";
    ASSERT_EQ(SavePdfFile(file.string(), text, "Courier New", 8.25, c.paper), std::nullopt);
    EXPECT_EQ(InfoOf(file, "Page size"), c.pageSize);
    // At least 4 pages of the chosen paper.
    EXPECT_GE(std::stoi(InfoOf(file, "Pages")), 4) << c.pageSize;
    const std::string back = TextOf(file);
    // Only the numbered lines and "the end" are matched whole; the wrapped line is checked below.
    ExpectLinesInOrder(text.substr(0, text.find("word1 ")) + "the end", back);
    // Every word of the long line is on the page, in order, over several lines.
    std::string joined;
    int lines = 0;
    for (const std::string& line : SqueezedLines(back))
      if (line.rfind("word", 0) == 0) joined += line + " ", ++lines;
    EXPECT_EQ(joined, words) << back;
    EXPECT_GE(lines, 4) << back;  // about 100 characters a line
  }
}

TEST_F(PdfFileTest, FormFeedStartsANewPage) {
  const fs::path file = dir_ / "pages.pdf";
  // The text ends with a form feed, yet 2 pages are expected: a final form feed with nothing after
  // it adds no page.
  ASSERT_EQ(SavePdfFile(file.string(), "first page\r\n\fsecond page\r\n\f", "Courier New", 8.25),
            std::nullopt);
  EXPECT_EQ(InfoOf(file, "Pages"), "2");
  // Pages 1 and 2 are each read alone, so each line must be on its own page.
  EXPECT_EQ(SqueezedLines(TextOf(file, 1, 1)), std::vector<std::string>{"first page"});
  EXPECT_EQ(SqueezedLines(TextOf(file, 2, 2)), std::vector<std::string>{"second page"});
}

TEST_F(PdfFileTest, EmptyTextIsOneBlankPage) {
  const fs::path file = dir_ / "empty.pdf";
  // Even empty text must give a file with one page and no text on it.
  ASSERT_EQ(SavePdfFile(file.string(), "", "Courier New", 8.25), std::nullopt);
  EXPECT_EQ(InfoOf(file, "Pages"), "1");
  EXPECT_TRUE(SqueezedLines(TextOf(file)).empty()) << TextOf(file);
}

TEST_F(PdfFileTest, TitleIsTheDocumentsOwn) {
  const fs::path file = dir_ / "titled.pdf";
  ASSERT_EQ(SavePdfFile(file.string(), "x", "Courier New", 8.25, PaperSize::A4,
                        "Korvath character sheet \xe2\x80\x93 Gr\xc3\xadm"),
            std::nullopt);
  // A title with non-ASCII characters must come back unchanged through pdfinfo -enc UTF-8.
  EXPECT_EQ(InfoOf(file, "Title"), "Korvath character sheet \xe2\x80\x93 Gr\xc3\xadm");
}

// A target that cannot be written gives an error naming it and writes nothing.
TEST_F(PdfFileTest, UnwritableTargetGivesAnErrorAndWritesNothing) {
  // Turns sheet.pdf into a folder with a subfolder, so saving onto it fails. The first target
  // below fails because its parent folder does not exist.
  fs::create_directories(dir_ / "sheet.pdf" / "inside");
  for (const fs::path& target : {dir_ / "missing-folder" / "sheet.pdf", dir_ / "sheet.pdf"}) {
    const std::optional<std::string> error = SavePdfFile(target.string(), "x", "Courier New", 8.25);
    ASSERT_TRUE(error.has_value()) << target;
    // The error must name the file it could not write.
    EXPECT_NE(error->find("sheet.pdf"), std::string::npos) << *error;
  }
  // A failed save must create no folders and leave no files: only the two folders made above
  // remain.
  EXPECT_FALSE(fs::exists(dir_ / "missing-folder"));
  EXPECT_TRUE(fs::is_directory(dir_ / "sheet.pdf" / "inside"));
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(dir_))
    left.push_back(fs::relative(entry.path(), dir_).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"sheet.pdf", "sheet.pdf/inside"}));
}

// Saving over an older file replaces it whole.
TEST_F(PdfFileTest, SavingReplacesAnOldFile) {
  const fs::path file = dir_ / "sheet.pdf";
  // The first file is much longer than the second, so leftover bytes from it would show.
  ASSERT_EQ(SavePdfFile(file.string(), std::string(5000, 'x'), "Courier New", 8.25), std::nullopt);
  ASSERT_EQ(SavePdfFile(file.string(), "short", "Courier New", 8.25), std::nullopt);
  // IsPdf wants "%%EOF" near the end, which old bytes left after the new file would break.
  EXPECT_TRUE(IsPdf(ReadFile(file)));
  // Only the new text reads back.
  EXPECT_EQ(SqueezedLines(TextOf(file)), std::vector<std::string>{"short"});
}

}  // namespace
}  // namespace korvath
