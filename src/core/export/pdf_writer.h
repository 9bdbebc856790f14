// Writes a plain text as a PDF document in one fixed-pitch font and size, with
// real (selectable, searchable) text, on A4 or Letter pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/files.h"

namespace korvath {

enum class PaperSize { A4, Letter };

// The title the sheet's PDF carries in its document information.
inline constexpr std::string_view kSheetPdfTitle = "Korvath character sheet";

// The title of a character's PDF: its name, or kSheetPdfTitle when it has none.
std::string PdfTitleFor(std::string_view characterName);

// How the text is laid out (all in points, 1/72 inch). The margins are the
// print window's: 20 mm on the left, 15 mm elsewhere.
inline constexpr double kPdfMarginLeft = 20 * 72 / 25.4;
inline constexpr double kPdfMarginOther = 15 * 72 / 25.4;

// The text (UTF-8) cut into pages of at most `linesPerPage` lines of at most
// `columns` characters each (both at least 1):
// - lines end at CR LF, LF or CR;
// - a form feed ends the page: what follows starts the next one;
// - a line too long goes on in the next line, broken after the last blank
//   that fits when there is one (the blanks at the break are dropped), else
//   after the last character that fits;
// - a tab is blanks up to the next multiple of 8 columns;
// - other control characters are dropped; a byte that is not part of valid
//   UTF-8 is read as its Windows-1252 character; a Unicode noncharacter
//   becomes U+FFFD.
// Every character takes one column. There is always at least one page; blank
// pages at the end (form feeds and line ends after the last text) are dropped.
std::vector<std::vector<std::string>> PdfPageLines(std::string_view text, int columns, int linesPerPage);

// The PDF bytes of a document, or why they could not be made.
struct PdfDocument {
  std::string bytes;
  std::optional<std::string> error;
};

// The PDF document of a UTF-8 text laid out by PdfPageLines, one character per
// column, in the font `fontName` (looked up by the system: on Linux fontconfig
// maps "Courier New" to Liberation Mono; an empty name is "monospace") at
// `pointSize` (brought into 1 to 144 points; NaN is 8.25). The columns are the font's
// width of "M", the lines its line height; so a font that is not fixed-pitch
// still keeps the sheet's columns. A character the font has no glyph for is
// drawn as the font's missing-glyph box and still reads back as itself.
// `title` becomes the document's title, and the program its author.
PdfDocument BuildPdfDocument(std::string_view text, std::string_view fontName, double pointSize,
                             PaperSize paper = PaperSize::A4, std::string_view title = kSheetPdfTitle);

// Saves the document through a temporary file renamed into place, so a failed
// save leaves the old file as it was. Returns an error description naming the
// file, or nothing. `existing` says what a taken name gets.
std::optional<std::string> SavePdfFile(const std::string& path, std::string_view text,
                                       std::string_view fontName, double pointSize,
                                       PaperSize paper = PaperSize::A4,
                                       std::string_view title = kSheetPdfTitle,
                                       ExistingFile existing = ExistingFile::kReplace);

}  // namespace korvath
