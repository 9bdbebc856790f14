/*
 * Turns a UTF-8 text into a PDF laid out on a fixed grid of columns and lines. LayOut decodes the
 * text and feeds each character to a PageFiller, which expands tabs, wraps long lines at blanks
 * and groups lines into pages. PdfPageLines returns that layout as strings; BuildPdfDocument first
 * measures the font to derive the column and line counts, then draws each line with DrawLine,
 * which pins every glyph cluster to its column. Every cairo call goes through Cairo(), whose error
 * stops a build before any drawing, and SavePdfFile writes the finished bytes atomically.
 */
#include "core/export/pdf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/common/files.h"
#include "core/common/text.h"
#include "core/common/version.h"
#include "core/export/cairo_library.h"

namespace korvath {
namespace {

using Line = std::u32string;
using Pages = std::vector<std::vector<Line>>;

constexpr int kTabWidth = 8;
constexpr double kDefaultPointSize = 8.25;

std::string Utf8(const Line& line) {
  std::string out;
  out.reserve(line.size());
  for (char32_t c : line)
    AppendUtf8(out, c);
  return out;
}

// A one-line text (a title, a font name) as clean UTF-8: control characters
// dropped, noncharacters replaced.
std::string CleanOneLine(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = ReadCharacter(text, i);
    if (IsControlCharacter(c)) continue;
    AppendUtf8(out, IsNoncharacter(c) ? U'\uFFFD' : c);
  }
  return out;
}

// Fills pages with the lines of a text, as PdfPageLines describes.
class PageFiller {
 public:
  PageFiller(int columns, int linesPerPage)
      : columns_(static_cast<size_t>(std::max(columns, 1))),
        linesPerPage_(static_cast<size_t>(std::max(linesPerPage, 1))),
        pages_(1) {}

  void Add(char32_t c) {
    if (c == '\t') {
      // Pads to the next multiple of kTabWidth: after 3 characters it adds 5 blanks, after 8 it
      // adds a full 8.
      line_.append(kTabWidth - line_.size() % kTabWidth, U' ');
    } else if (!IsControlCharacter(c)) {
      line_ += IsNoncharacter(c) ? U'\uFFFD' : c;
    }
  }

  // A line end: the line goes onto the page, empty or not.
  void EndLine() {
    size_t start = 0;
    // Worked case with 10 columns and "hello world again": the blank at 5 gives "hello", the next
    // cut at 11 gives "world", and "again" fits and is put after the loop. Since the loop runs
    // only while more than columns_ characters remain, line_[end] is always in range.
    while (line_.size() - start > columns_) {
      // Too long: break after the last word that fits (the blanks after it
      // dropped), or else after the last character that fits.
      const size_t end = start + columns_;
      size_t cut = end, next = end;
      for (size_t k = end; k > start; --k) {
        if (line_[k] == U' ' && line_[k - 1] != U' ') {
          cut = next = k;
          while (next < line_.size() && line_[next] == U' ')
            ++next;
          break;
        }
      }
      Put(line_.substr(start, cut - start));
      start = next;
      // Trailing blanks were consumed by the break, so nothing is put after the loop either.
      if (start == line_.size()) break;  // only blanks were left
    }
    // start == 0 lets an empty line through, so blank lines keep their place on the page.
    if (start < line_.size() || start == 0) Put(line_.substr(start));
    line_.clear();
  }

  // A form feed: the text that follows starts a new page.
  void EndPage() {
    if (!line_.empty()) EndLine();
    // The page is only counted here; Put opens it before the next line, so form feeds after the
    // last text add no pages, while two in a row leave an empty page between.
    ++pendingPages_;
  }

  Pages Finish() {
    if (!line_.empty()) EndLine();
    // Blank pages at the end carry nothing.
    auto blank = [](const std::vector<Line>& page) {
      return std::all_of(page.begin(), page.end(),
                         [](const Line& l) { return l.find_first_not_of(U' ') == Line::npos; });
    };
    // At least one page always remains, so an empty text yields one empty page.
    while (pages_.size() > 1 && blank(pages_.back()))
      pages_.pop_back();
    return std::move(pages_);
  }

 private:
  void Put(Line line) {
    for (; pendingPages_ > 0; --pendingPages_)
      pages_.emplace_back();
    // A full page starts a new one, which is how linesPerPage_ is kept.
    if (pages_.back().size() >= linesPerPage_) pages_.emplace_back();
    pages_.back().push_back(std::move(line));
  }

  const size_t columns_;
  const size_t linesPerPage_;
  Pages pages_;
  Line line_;
  size_t pendingPages_ = 0;
};

Pages LayOut(std::string_view text, int columns, int linesPerPage) {
  PageFiller filler(columns, linesPerPage);
  for (size_t i = 0; i < text.size();) {
    const char32_t c = ReadCharacter(text, i);
    if (c == '\n') {
      filler.EndLine();
    } else if (c == '\r') {
      filler.EndLine();
      // CR LF counts as a single line end, not two.
      if (i < text.size() && text[i] == '\n') ++i;
    } else if (c == '\f') {
      filler.EndPage();
    } else {
      filler.Add(c);
    }
  }
  return filler.Finish();
}

// Draws one line with its baseline at `y`, character i in column i.
void DrawLine(cairo_t* cr, const Line& line, double x, double y, double advance) {
  const std::string utf8 = Utf8(line);
  // All-blank lines draw nothing; the caller still advances y, so the line keeps its height.
  if (utf8.find_first_not_of(' ') == std::string::npos) return;
  cairo_glyph_t* glyphs = nullptr;
  cairo_text_cluster_t* clusters = nullptr;
  int glyphCount = 0, clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  // Clusters map glyphs back to the bytes they came from, which the column placement below relies
  // on.
  const cairo_status_t status = Cairo().cairo_scaled_font_text_to_glyphs(
      Cairo().cairo_get_scaled_font(cr), x, y, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
      &glyphCount, &clusters, &clusterCount, &flags);
  if (status == CAIRO_STATUS_SUCCESS) {
    // Each cluster starts at the column of its first character; its glyphs
    // keep their places relative to that start.
    int g = 0;
    size_t byte = 0, column = 0;
    // Glyph positions from the font are replaced by grid positions: with an advance of 5, a
    // cluster starting at column 2 starts at x + 10. A cluster of two characters moves the column
    // on by two.
    for (int c = 0; c < clusterCount; ++c) {
      const cairo_text_cluster_t& cluster = clusters[c];
      if (cluster.num_glyphs > 0) {
        const double origin = glyphs[g].x;
        for (int k = g; k < g + cluster.num_glyphs; ++k)
          glyphs[k].x = x + static_cast<double>(column) * advance + (glyphs[k].x - origin);
      }
      column += CharCount(std::string_view(utf8).substr(byte, static_cast<size_t>(cluster.num_bytes)));
      byte += static_cast<size_t>(cluster.num_bytes);
      g += cluster.num_glyphs;
    }
    // Passing the text and clusters along with the glyphs keeps the PDF text selectable and
    // searchable as the original characters.
    Cairo().cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount,
                                   clusters, clusterCount, flags);
  }
  // Freed whether or not the conversion succeeded.
  Cairo().cairo_glyph_free(glyphs);
  Cairo().cairo_text_cluster_free(clusters);
}

}  // namespace

std::string PdfTitleFor(std::string_view characterName) {
  const std::string name = CleanOneLine(characterName);
  // A name that is empty or only blanks falls back to kSheetPdfTitle.
  return name.find_first_not_of(' ') == std::string::npos ? std::string(kSheetPdfTitle) : name;
}

std::vector<std::vector<std::string>> PdfPageLines(std::string_view text, int columns, int linesPerPage) {
  std::vector<std::vector<std::string>> out;
  for (const auto& page : LayOut(text, columns, linesPerPage)) {
    auto& lines = out.emplace_back();
    for (const Line& line : page)
      lines.push_back(Utf8(line));
  }
  return out;
}

PdfDocument BuildPdfDocument(std::string_view text, std::string_view fontName, double pointSize,
                             PaperSize paper, std::string_view title) {
  // NaN is replaced before clamping, since comparisons with NaN would leave it unchanged.
  if (std::isnan(pointSize)) pointSize = kDefaultPointSize;
  pointSize = std::clamp(pointSize, 1.0, 144.0);
  // A4's 210 by 297 mm in points is about 595.3 by 841.9; Letter is 8.5 by 11 inches.
  const double width = paper == PaperSize::Letter ? 612 : 210 * 72 / 25.4;
  const double height = paper == PaperSize::Letter ? 792 : 297 * 72 / 25.4;

  PdfDocument document;
  if (!Cairo().error.empty()) {
    document.error = "the PDF could not be made (" + Cairo().error + ")";
    return document;
  }
  std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface(
      Cairo().cairo_pdf_surface_create_for_stream(AppendCairoBytes, &document.bytes, width, height));
  const std::string cleanTitle = CleanOneLine(title);
  if (!cleanTitle.empty())
    Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, cleanTitle.c_str());
  Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, kProgramName);
  Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR, kProgramName);

  std::unique_ptr<cairo_t, CairoContextDeleter> cr(Cairo().cairo_create(surface.get()));
  std::string family = CleanOneLine(fontName);
  if (family.empty()) family = "monospace";
  Cairo().cairo_select_font_face(cr.get(), family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  Cairo().cairo_set_font_size(cr.get(), pointSize);
  // Outlines as designed, not fitted to a screen's pixels.
  std::unique_ptr<cairo_font_options_t, CairoFontOptionsDeleter> options(Cairo().cairo_font_options_create());
  // Hinting off keeps glyph outlines and advances unscaled, so the measured grid matches what is
  // drawn.
  Cairo().cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  Cairo().cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  Cairo().cairo_set_font_options(cr.get(), options.get());
  Cairo().cairo_set_source_rgb(cr.get(), 0, 0, 0);

  cairo_font_extents_t font{};
  Cairo().cairo_font_extents(cr.get(), &font);
  cairo_text_extents_t em{};
  Cairo().cairo_text_extents(cr.get(), "M", &em);
  // Fallbacks in proportion to the size stand in for metrics the font reports as zero or negative.
  const double advance = em.x_advance > 0 ? em.x_advance : pointSize * 0.6;
  const double lineHeight = font.height > 0 ? font.height : pointSize * 1.2;
  const double ascent = font.ascent > 0 ? font.ascent : pointSize * 0.8;
  // With the fallback advance at 8.25 points (4.95), A4 leaves 595.3 − 99.2 = 496.1 points, giving
  // 100 columns. The 1e-9 keeps an exact quotient from rounding down one short.
  const int columns =
      static_cast<int>(std::floor((width - kPdfMarginLeft - kPdfMarginOther) / advance + 1e-9));
  const int linesPerPage = static_cast<int>(std::floor((height - 2 * kPdfMarginOther) / lineHeight + 1e-9));

  for (const auto& page : LayOut(text, columns, linesPerPage)) {
    // The first baseline sits one ascent below the top margin, so the tallest letters touch the
    // margin.
    double y = kPdfMarginOther + ascent;
    for (const Line& line : page) {
      DrawLine(cr.get(), line, kPdfMarginLeft, y, advance);
      y += lineHeight;
    }
    Cairo().cairo_show_page(cr.get());
  }

  if (std::optional<std::string> failure =
          FinishCairoDocument(cr, surface.get(), "the PDF could not be made")) {
    // A failed finish drops the partial bytes, so the caller never gets a broken PDF.
    document.bytes.clear();
    document.error = std::move(failure);
  }
  return document;
}

std::optional<std::string> SavePdfFile(const std::string& path, std::string_view text,
                                       std::string_view fontName, double pointSize, PaperSize paper,
                                       std::string_view title, ExistingFile existing) {
  const PdfDocument document = BuildPdfDocument(text, fontName, pointSize, paper, title);
  // The path is prefixed so the message names the file.
  if (document.error) return "cannot write " + path + ": " + *document.error;
  return WriteFileAtomically(path, document.bytes, existing);
}

}  // namespace korvath
