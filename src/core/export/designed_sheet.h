// The designed character sheet: the values of the plain-text sheet drawn as a
// page to keep at the table. The character's name large at the top, the
// general information as fields on ruled lines, the nine stats in framed
// boxes, the pools, saves, combat figures, body points, damages,
// probabilities and special skills as ruled tables, then the special
// abilities and the appearance as wrapping text that goes on to further pages
// (each headed with the name again) when the first is full, up to
// kDesignedSheetMaxPages pages: text beyond them is cut, and the last column
// ends with kDesignedSheetCutMark to say so.
//
// The work is bounded by what the pages can show, not by the length of the
// texts: each character laid out is measured once, a value too long for its
// place is drawn only as far as it can be seen, and the flowing text is laid
// out no further than the last page.
//
// Every label and value of the plain-text sheet is there, with the same words,
// as real text in fonts the PDF carries: Liberation Sans and Liberation Serif,
// and for each character they lack (Hebrew, Arabic, CJK, signs) a font that
// has it, found through fontconfig by Pango, which also shapes each script and
// lays right-to-left text out from the right. An empty field keeps its ruled
// line, to be written on by hand. The only colour is the program's bronze, for
// rules, frames and headings, which prints as a mid grey in black and white.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/files.h"
#include "core/export/pdf_writer.h"
#include "core/sheet/sheet_text.h"

namespace korvath {

class SheetSession;

// The title the designed sheet's PDF carries in its document information when
// the character has no name (else the name is its title).
inline constexpr std::string_view kDesignedSheetTitle = "Korvath character sheet (designed)";

// The most pages the designed sheet has: about 500 lines of abilities and
// appearance, far more than any character needs. Each page costs the print
// window a picture of 35 MB at 300 dots per inch, and the time to fill it
// (bench/designed_sheet_bench --benchmark_filter=Pictures: one page 0.23 s,
// four 0.60 s, eight 1.02 s).
inline constexpr int kDesignedSheetMaxPages = 4;
// The line that ends the last page when the flowing text goes on beyond it.
inline constexpr std::string_view kDesignedSheetCutMark =
    "\u2026 cut here: the rest does not fit on the sheet";

// What the designed sheet shows: the plain-text sheet's fields and lists, and
// the class and alignment, which the plain-text sheet leaves out.
struct DesignedSheetInput {
  SheetTextInput sheet;
  std::string className;  // empty: none chosen
  std::string alignment;  // empty: none chosen
  // What the player wrote in the appearance box beyond the modifications,
  // printed below them: lines ended by line feeds.
  std::string appearanceNotes;
};

// The designed sheet of what the session's sheet shows.
DesignedSheetInput DesignedSheetInputOf(const SheetSession& session);

// The designed sheet as a PDF document, on A4 or Letter paper.
PdfDocument BuildDesignedSheet(const DesignedSheetInput& input, PaperSize paper = PaperSize::A4);

// Saves the designed sheet through a temporary file renamed into place, as
// SavePdfFile does. Returns an error description naming the file, or nothing.
std::optional<std::string> SaveDesignedSheet(const std::string& path, const DesignedSheetInput& input,
                                             PaperSize paper = PaperSize::A4,
                                             ExistingFile existing = ExistingFile::kReplace);

// One page of the designed sheet as pixels: rows of `stride` bytes, each pixel
// 32 bits in the machine's byte order, 0xffRRGGBB (Qt's QImage::Format_RGB32).
struct SheetPageImage {
  int width = 0, height = 0, stride = 0;
  std::vector<unsigned char> pixels;
};
struct SheetPageImages {
  std::vector<SheetPageImage> pages;
  std::optional<std::string> error;
};

// The pages of the designed sheet drawn at `dotsPerInch` (brought into 10 to
// 600; NaN is 300), for a printer that takes pictures of pages.
SheetPageImages RenderDesignedSheet(const DesignedSheetInput& input, PaperSize paper, double dotsPerInch);

}  // namespace korvath
