#include "core/export/designed_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/common/text.h"
#include "core/common/version.h"
#include "core/data/gamedata.h"
#include "core/export/cairo_library.h"
#include "core/export/pango_library.h"
#include "core/sheet/sheet_session.h"

namespace korvath {
namespace {

// ---- Look ----------------------------------------------------------------------

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0, 0, 0};
constexpr Colour kLabelGrey{0.35, 0.35, 0.35};
constexpr Colour kRuleGrey{0.62, 0.62, 0.62};
constexpr Colour kFaintGrey{0.80, 0.80, 0.80};
// The program's bronze (the look module's kBronze and kBronzeDark).
constexpr Colour kBronze{164 / 255.0, 118 / 255.0, 58 / 255.0};
constexpr Colour kBronzeDark{92 / 255.0, 62 / 255.0, 28 / 255.0};

struct Font {
  const char* family;
  bool bold;
  double size;
};
constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr Font kNameFont{kSerif, true, 24};
constexpr Font kContinuedNameFont{kSerif, true, 15};
constexpr Font kHeadingFont{kSerif, true, 10.5};
constexpr Font kLabelFont{kSans, false, 7};
constexpr Font kFieldFont{kSans, false, 10};
constexpr Font kStatLabelFont{kSans, false, 7};
constexpr Font kStatFont{kSerif, true, 19};
constexpr Font kRowLabelFont{kSans, false, 8};
constexpr Font kRowValueFont{kSans, true, 8.5};
constexpr Font kFlowFont{kSans, false, 8.5};
constexpr Font kFooterFont{kSans, false, 7};
// Text shrinks to fit its place down to this size (or its own, when smaller),
// the least that reads well on paper; beyond it a value goes on in a second
// line where its place has one, and ends with "…" where even that is full.
constexpr double kSmallestSize = 7;

// Places, in points.
constexpr double kMargin = 36;
constexpr double kColumnGap = 14;
constexpr double kHeadingHeight = 17;
constexpr double kFieldRowHeight = 30;
constexpr double kStatBoxHeight = 48;
constexpr double kStatBoxGap = 5;
constexpr double kTableRowHeight = 12.5;
constexpr double kFlowLeading = 11;
constexpr double kParagraphGap = 4;
constexpr double kFooterHeight = 14;

// ---- Text ----------------------------------------------------------------------

// However narrow its characters (marks that take no room of their own), a line
// holds at most this many: more than a line as wide as the page can show at the
// smallest size, so that only text no one could read is ever held to it.
constexpr size_t kMaxLineCharacters = 2000;
// The narrowest a character that takes room is, as a share of its font's size
// (a thin space is about a sixth): how many characters can show in a place is
// at most its width over this.
constexpr double kNarrowestCharacter = 0.1;

// A character as Pango takes it: a control character (a line end, a tab) a
// blank, a noncharacter U+FFFD.
char32_t Cleaned(char32_t c) {
  return IsControlCharacter(c) ? U' ' : IsNoncharacter(c) ? U'\uFFFD' : c;
}

// The first `count` characters at most of a text as Pango takes them: valid
// UTF-8 (a byte outside UTF-8 read as its Windows-1252 character), each
// character Cleaned. The rest of a long text is not read at all.
std::string Clean(std::string_view text, size_t count = std::string::npos) {
  std::string out;
  out.reserve(std::min(text.size(), count));
  for (size_t i = 0, n = 0; i < text.size() && n < count; ++n)
    AppendUtf8(out, Cleaned(ReadCharacter(text, i)));
  return out;
}

// Whether the text shows nothing: blanks and control characters only.
bool IsBlank(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (Cleaned(ReadCharacter(text, i)) != U' ') return false;
  return true;
}

// The words of a text: its runs of non-blanks.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    const size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// The byte after the first `count` characters of UTF-8 text from `from`.
size_t AfterCharacters(std::string_view utf8, size_t from, size_t count) {
  size_t i = from;
  for (size_t n = 0; i < utf8.size() && n < count; ++n)
    ReadCharacter(utf8, i);
  return i;
}

// How many characters can show in `room` points of `lines` lines at `size`.
size_t MostShown(double room, double size, int lines) {
  const double most = room * lines / (kNarrowestCharacter * size) + 1;
  return static_cast<size_t>(std::min(most, static_cast<double>(kMaxLineCharacters) * lines));
}

// ---- Drawing -------------------------------------------------------------------

enum class Align { kLeft, kCentre, kRight };

constexpr double FromPango(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}
int ToPango(double points) {
  return static_cast<int>(std::lround(points * PANGO_SCALE));
}

struct GObjectDeleter {
  void operator()(void* object) const {
    if (object != nullptr) Pango().g_object_unref(object);
  }
};
// A layout of text, kept while a line of it waits to be drawn.
using Layout = std::shared_ptr<PangoLayout>;

class Pen {
 public:
  explicit Pen(cairo_t* cr) : cr_(cr), context_(Pango().pango_cairo_create_context(cr)) {
    // The text's outlines as designed, placed where they fall rather than
    // on whole units: the PDF's unit is a point.
    std::unique_ptr<cairo_font_options_t, CairoFontOptionsDeleter> options(
        Cairo().cairo_font_options_create());
    Cairo().cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    Cairo().cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    Pango().pango_cairo_context_set_font_options(context_.get(), options.get());
    Pango().pango_context_set_round_glyph_positions(context_.get(), FALSE);
    description_ = Pango().pango_font_description_new();
    line_ = NewLayout();
  }
  ~Pen() { Pango().pango_font_description_free(description_); }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  Layout NewLayout() { return {Pango().pango_layout_new(context_.get()), GObjectDeleter()}; }

  // Sets `layout` to show `text` (as Pango takes it already) in `font` at
  // `size` (0: its own).
  void Set(PangoLayout* layout, std::string_view text, const Font& font, double size = 0) {
    Pango().pango_font_description_set_family(description_, font.family);
    Pango().pango_font_description_set_weight(description_,
                                              font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    Pango().pango_font_description_set_absolute_size(description_,
                                                     (size > 0 ? size : font.size) * PANGO_SCALE);
    Pango().pango_layout_set_font_description(layout, description_);
    Pango().pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  }

  double Width(std::string_view text, const Font& font, double size = 0) {
    Set(line_.get(), Clean(text, kMaxLineCharacters), font, size);
    return LineWidth();
  }

  // Draws text with its (first) baseline at `y`, placed by `align` about x
  // (the left end, the centre or the right end). When `room` is more than 0
  // and the text is wider, it shrinks to fit, down to kSmallestSize; still too
  // wide, it is broken into as many as `lines` lines (the first baseline going
  // up to make room for them) and ends with "…" when even they are full: it
  // is never drawn beyond its room. Left-aligned text that reads from right
  // to left starts at the right end of its room.
  void Text(double x, double y, std::string_view text, const Font& font, Colour colour,
            Align align = Align::kLeft, double room = 0, int lines = 1) {
    const double smallest = std::min(font.size, kSmallestSize);
    const std::string clean = Clean(text, room > 0 ? MostShown(room, smallest, lines) : std::string::npos);
    if (clean.find_first_not_of(' ') == std::string::npos) return;
    PangoLayout* layout = line_.get();
    Pango().pango_layout_set_width(layout, -1);
    Pango().pango_layout_set_height(layout, -1);
    Pango().pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    double size = font.size;
    Set(layout, clean, font, size);
    double width = LineWidth();
    if (room > 0 && width > room) {
      size = std::max(smallest, size * room / width);
      Set(layout, clean, font, size);
      width = LineWidth();
    }
    double top = y;
    // (Shrunk to fit, it may still be wider by a rounding.)
    if (room > 0 && width > room * 1.001) {
      Pango().pango_layout_set_width(layout, ToPango(room));
      Pango().pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
      Pango().pango_layout_set_height(layout, -std::max(lines, 1));
      Pango().pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      const int count = Pango().pango_layout_get_line_count(layout);
      PangoRectangle logical{};
      Pango().pango_layout_get_extents(layout, nullptr, &logical);
      top -= FromPango(logical.height) * (count - 1) / count;
      width = room;
    }
    if (align == Align::kLeft && room > 0 && RightToLeft()) {
      align = Align::kRight;
      x += room;
    }
    const double left = align == Align::kLeft ? x : align == Align::kCentre ? x - width / 2 : x - width;
    SetColour(colour);
    Cairo().cairo_move_to(cr_, left, top - FromPango(Pango().pango_layout_get_baseline(layout)));
    Pango().pango_cairo_show_layout(cr_, layout);
  }

  // Draws a line of a layout with its baseline at `y`, its start at `x`.
  void LayoutLine(PangoLayoutLine* line, double x, double y, Colour colour) {
    SetColour(colour);
    Cairo().cairo_move_to(cr_, x, y);
    Pango().pango_cairo_show_layout_line(cr_, line);
  }

  void Line(double x1, double y1, double x2, double y2, double width, Colour colour) {
    SetColour(colour);
    Cairo().cairo_set_line_width(cr_, width);
    Cairo().cairo_move_to(cr_, x1, y1);
    Cairo().cairo_line_to(cr_, x2, y2);
    Cairo().cairo_stroke(cr_);
  }

  void Frame(double x, double y, double w, double h, double width, Colour colour) {
    SetColour(colour);
    Cairo().cairo_set_line_width(cr_, width);
    Cairo().cairo_rectangle(cr_, x, y, w, h);
    Cairo().cairo_stroke(cr_);
  }

  void Fill(double x, double y, double w, double h, Colour colour) {
    SetColour(colour);
    Cairo().cairo_rectangle(cr_, x, y, w, h);
    Cairo().cairo_fill(cr_);
  }

 private:
  double LineWidth() {
    PangoRectangle logical{};
    Pango().pango_layout_get_extents(line_.get(), nullptr, &logical);
    return FromPango(logical.width);
  }
  // Whether the line's text reads from right to left, as its first strong
  // character says.
  bool RightToLeft() {
    const PangoLayoutLine* line = Pango().pango_layout_get_line_readonly(line_.get(), 0);
    return line != nullptr && line->resolved_dir == PANGO_DIRECTION_RTL;
  }
  void SetColour(Colour c) { Cairo().cairo_set_source_rgb(cr_, c.r, c.g, c.b); }

  cairo_t* cr_;
  std::unique_ptr<PangoContext, GObjectDeleter> context_;
  PangoFontDescription* description_ = nullptr;
  Layout line_;  // for one line of text at a time
};

// ---- The flowing text: special abilities and appearance ----------------------

struct FlowLine {
  enum Kind { kHeading, kText, kGap, kCut } kind = kText;
  std::string title;  // a heading's or the cut mark's
  int block = 0;      // which heading the line belongs under (0, 1)
  int entry = -1;     // the ability or appearance line it is part of
  // A line of text: its layout and the line in it, its start from the
  // column's left, its height and its baseline below its top.
  Layout layout;
  PangoLayoutLine* line = nullptr;
  double x = 0, height = 0, baseline = 0;
  double Height() const {
    return kind == kHeading ? kHeadingHeight : kind == kGap ? kParagraphGap : std::max(height, kFlowLeading);
  }
};

// Breaks "bold: regular" paragraphs into lines of at most `width` points
// (Pango breaks them: at blanks and where the script allows, and inside a
// word only when the word alone is wider than a line), and stops once the
// lines more than fill `room`, the height of all the columns they can go in:
// the rest is never read. A paragraph is laid out a few dozen lines at a time,
// so that the work follows what can be shown, not the length of the text.
class FlowBuilder {
 public:
  FlowBuilder(Pen& pen, double width, double room) : pen_(pen), width_(width), room_(room) {}

  void Heading(std::string title, int block) {
    if (full_) return;
    FlowLine line;
    line.kind = FlowLine::kHeading;
    line.title = std::move(title);
    line.block = block;
    Push(std::move(line));
  }

  void Paragraph(std::string_view bold, std::string_view regular, int block) {
    if (full_) return;
    ++entry_;
    oneLine_ = false;
    const size_t most = LinesLeft() * PerLine();
    std::string text = Clean(bold, most);
    const size_t boldEnd = text.size();
    if (!text.empty() && text.size() < most && !regular.empty()) text += ' ';
    if (text.size() < most) text += Clean(regular, most - CharCount(text));
    for (size_t at = 0; at < text.size() && !full_;)
      at = Lines(text, at, boldEnd, block);
    if (full_) return;
    FlowLine gap;
    gap.kind = FlowLine::kGap;
    gap.block = block;
    Push(std::move(gap));
  }

  // Whether the lines fill the room, and so leave out what comes after them.
  bool Full() const { return full_; }

  std::vector<FlowLine> Take() { return std::move(lines_); }

 private:
  // The most characters a line can show.
  size_t PerLine() const { return MostShown(width_, kFlowFont.size, 1); }
  size_t LinesLeft() const { return static_cast<size_t>(std::max(0.0, room_ - used_) / kFlowLeading) + 1; }

  // Lays out `text` from the byte `at` a few dozen lines' worth at a time and
  // adds its lines; returns where the next piece starts (the start of the
  // last line laid out, which may have broken only for want of text).
  size_t Lines(const std::string& text, size_t at, size_t boldEnd, int block) {
    for (;;) {
      const size_t count = oneLine_ ? PerLine() : std::min<size_t>(LinesLeft(), 40) * PerLine();
      const size_t end = AfterCharacters(text, at, count);
      const bool last = end == text.size();
      Layout layout = Piece(std::string_view(text).substr(at, end - at), boldEnd > at ? boldEnd - at : 0);
      const int lines = Pango().pango_layout_get_line_count(layout.get());
      // One line took the whole piece (a cluster of marks): from here on a
      // piece is a line's most characters, so that no line holds more.
      if (lines == 1 && !last && !oneLine_) {
        oneLine_ = true;
        continue;
      }
      const size_t lastStart = Add(layout, lines, last, block);
      return last || lines == 1 ? end : at + lastStart;
    }
  }

  Layout Piece(std::string_view text, size_t boldEnd) {
    Layout layout = pen_.NewLayout();
    pen_.Set(layout.get(), text, kFlowFont);
    Pango().pango_layout_set_width(layout.get(), ToPango(width_));
    Pango().pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    if (boldEnd > 0) {
      PangoAttrList* attributes = Pango().pango_attr_list_new();
      PangoAttribute* weight = Pango().pango_attr_weight_new(PANGO_WEIGHT_BOLD);
      weight->start_index = 0;
      weight->end_index = static_cast<guint>(std::min(boldEnd, text.size()));
      Pango().pango_attr_list_insert(attributes, weight);
      Pango().pango_layout_set_attributes(layout.get(), attributes);
      Pango().pango_attr_list_unref(attributes);
    }
    return layout;
  }

  // Adds the lines of a piece (all of them when it is the paragraph's last,
  // else all but the last); returns where the last line starts in the piece.
  size_t Add(const Layout& layout, int lines, bool last, int block) {
    PangoLayoutIter* iter = Pango().pango_layout_get_iter(layout.get());
    size_t lastStart = 0;
    for (int i = 0; i < lines && !full_; ++i, Pango().pango_layout_iter_next_line(iter)) {
      if (i == lines - 1) {
        lastStart = static_cast<size_t>(Pango().pango_layout_iter_get_index(iter));
        if (!last && lines > 1) break;
      }
      PangoRectangle logical{};
      Pango().pango_layout_iter_get_line_extents(iter, nullptr, &logical);
      FlowLine line;
      line.kind = FlowLine::kText;
      line.block = block;
      line.entry = entry_;
      line.layout = layout;
      line.line = Pango().pango_layout_iter_get_line_readonly(iter);
      line.x = FromPango(logical.x);
      line.height = FromPango(logical.height);
      const double lead = std::max(0.0, kFlowLeading - line.height) / 2;
      line.baseline = lead + FromPango(Pango().pango_layout_iter_get_baseline(iter) - logical.y);
      Push(std::move(line));
    }
    Pango().pango_layout_iter_free(iter);
    return lastStart;
  }

  void Push(FlowLine line) {
    if (line.kind != FlowLine::kGap) used_ += line.Height();
    lines_.push_back(std::move(line));
    full_ = used_ > room_;
  }

  Pen& pen_;
  double width_, room_;
  std::vector<FlowLine> lines_;
  double used_ = 0;  // the height of lines_ but for their gaps
  bool full_ = false;
  int entry_ = -1;
  bool oneLine_ = false;  // the paragraph is laid out a line at a time
};

// ---- The sheet -----------------------------------------------------------------

struct PageSize {
  double width, height;
};

PageSize SizeOf(PaperSize paper) {
  return paper == PaperSize::Letter ? PageSize{612, 792} : PageSize{210 * 72 / 25.4, 297 * 72 / 25.4};
}

constexpr std::array<const char*, 7> kPoolLabels = {
    "P.E.P.", "Blood Pool", "Save vs Coma", "Save vs KO", "Save vs Magic", "Save vs Death", "Save vs Toxin"};
constexpr std::array<const char*, 7> kCombatLabels = {
    "Dodge",           "Parry", "Simul. Attack", "Hand to Hand Stk", "Firearm Stk.", "Energy Weapon Stk.",
    "Auto Weapon Stk."};
constexpr std::array<const char*, 11> kLocationLabels = {"Head",       "Neck",       "Right Arm", "Left Arm",
                                                         "Right Hand", "Left Hand",  "Main Body", "Right Leg",
                                                         "Left Leg",   "Right Foot", "Left Foot"};
constexpr std::array<const char*, 6> kDamageLabels = {"Punch", "Kick", "Jump Kick",
                                                      "Stomp", "Maul", "Attack"};
constexpr std::array<const char*, 5> kProbabilityLabels = {"Tackle", "Death Blow", "Trip", "Throw", "Hold"};
constexpr std::array<const char*, 6> kSkillLabels = {"Run", "Jump", "Flip", "Climb", "Swim", "Leap"};

// Draws the sheet on `cr`, calling `endPage` after each page.
class SheetDrawer {
 public:
  SheetDrawer(cairo_t* cr, const DesignedSheetInput& input, PaperSize paper)
      : pen_(cr), in_(input), page_(SizeOf(paper)) {
    left_ = kMargin;
    right_ = page_.width - kMargin;
    columnWidth_ = (right_ - left_ - kColumnGap) / 2;
  }

  void Draw(const std::function<void()>& endPage) {
    // Where the text goes on the first page and on each further page: two
    // columns below what is above them.
    const double bottom = page_.height - kMargin - kFooterHeight;
    const double firstTop = FirstPageFlowTop();
    const double laterTop = kMargin + 34;
    bool cut = false;
    const std::vector<FlowLine> flow =
        FlowLines(2 * (bottom - firstTop) + 2 * (kDesignedSheetMaxPages - 1) * (bottom - laterTop), cut);
    // Lay the lines into the columns first, to know the number of pages.
    struct Placed {
      const FlowLine* line;
      int page, column;
      double y;
    };
    // The height of each entry, and of the columns of the later pages.
    std::vector<double> entryHeights;
    for (const FlowLine& line : flow) {
      if (line.entry < 0) continue;
      entryHeights.resize(std::max(entryHeights.size(), static_cast<size_t>(line.entry) + 1), 0.0);
      entryHeights[static_cast<size_t>(line.entry)] += line.Height();
    }
    const double laterColumn = bottom - laterTop;
    std::vector<Placed> placed;
    int page = 0, column = 0;
    double y = firstTop;
    int lastBlock = -1;
    for (size_t i = 0; i < flow.size(); ++i) {
      const FlowLine& line = flow[i];
      const bool columnTop = y == (page == 0 ? firstTop : laterTop);
      if (line.kind == FlowLine::kGap && columnTop) continue;  // no gap at the top of a column
      const double needed = Needed(flow, i, entryHeights, laterColumn);
      if (y + needed > bottom && !columnTop) {
        if (column == 1 && page == kDesignedSheetMaxPages - 1) {
          cut = true;
          break;
        }
        if (++column == 2) {
          column = 0;
          ++page;
        }
        y = page == 0 ? firstTop : laterTop;
        if (line.kind == FlowLine::kGap) continue;
      }
      // A new page that goes on under a heading says so.
      if (column == 0 && page > 0 && y == laterTop && line.kind != FlowLine::kHeading &&
          line.block == lastBlock) {
        placed.push_back({&continued_[static_cast<size_t>(line.block)], page, column, y});
        y += kHeadingHeight;
      }
      placed.push_back({&line, page, column, y});
      y += line.Height();
      lastBlock = line.block;
    }
    if (cut) {
      // The text ends with the mark, after a line of text, in place of as
      // many lines as it needs at the foot of the last column.
      while (!placed.empty() && (y + kFlowLeading > bottom || placed.back().line->kind != FlowLine::kText)) {
        page = placed.back().page;
        column = placed.back().column;
        y = placed.back().y;
        placed.pop_back();
      }
      placed.push_back({&cutMark_, page, column, y});
    }
    const int pages = page + 1;
    const double notesTop = y;
    const int notesColumn = column;

    for (int p = 0; p < pages; ++p) {
      if (p == 0) {
        DrawFirstPage();
      } else {
        DrawLaterPageHead();
      }
      for (const Placed& where : placed)
        if (where.page == p) DrawFlowLine(*where.line, ColumnLeft(where.column), where.y);
      if (p == pages - 1 && !cut) DrawNotes(notesColumn, notesTop, bottom, p == 0 ? firstTop : laterTop);
      DrawFooter(p + 1, pages);
      endPage();
    }
  }

 private:
  double ColumnLeft(int column) const { return left_ + column * (columnWidth_ + kColumnGap); }

  // The room flow[i] needs at the foot of a column: an entry goes whole into
  // one column when a column (`column` points) can hold it, and a heading
  // keeps with it the first line, or entry, under it.
  static double Needed(const std::vector<FlowLine>& flow, size_t i, const std::vector<double>& entryHeights,
                       double column) {
    const FlowLine& line = flow[i];
    double needed = StartsEntry(flow, i) ? Kept(entryHeights, line, column) : line.Height();
    if (line.kind == FlowLine::kHeading && i + 1 < flow.size())
      needed +=
          StartsEntry(flow, i + 1) ? Kept(entryHeights, flow[i + 1], column - needed) : flow[i + 1].Height();
    return needed;
  }

  // Whether flow[i] is the first line of an entry.
  static bool StartsEntry(const std::vector<FlowLine>& flow, size_t i) {
    return flow[i].entry >= 0 && (i == 0 || flow[i - 1].entry != flow[i].entry);
  }
  // The room to keep for the entry that starts with `line`: all of it when it
  // fits in `column` points, else its first line.
  static double Kept(const std::vector<double>& entryHeights, const FlowLine& line, double column) {
    const double whole = entryHeights[static_cast<size_t>(line.entry)];
    return whole <= column ? whole : line.Height();
  }

  static FlowLine Titled(FlowLine::Kind kind, std::string title, int block) {
    FlowLine line;
    line.kind = kind;
    line.title = std::move(title);
    line.block = block;
    return line;
  }

  // The lines of the special abilities and the appearance, no more than fill
  // `room` points of column; `cut` says whether they leave any text out.
  std::vector<FlowLine> FlowLines(double room, bool& cut) {
    continued_ = {Titled(FlowLine::kHeading, "Special Abilities (continued)", 0),
                  Titled(FlowLine::kHeading, "Appearance (continued)", 1)};
    cutMark_ = Titled(FlowLine::kCut, std::string(kDesignedSheetCutMark), 0);
    FlowBuilder flow(pen_, columnWidth_, room);
    flow.Heading("Special Abilities", 0);
    if (in_.sheet.SelectedAbilities.Empty()) flow.Paragraph("", "None", 0);
    for (const RaceAbility& ability : in_.sheet.SelectedAbilities) {
      if (flow.Full()) break;
      flow.Paragraph(ability.name + ":", ability.description, 0);
    }
    flow.Heading("Appearance", 1);
    if (in_.sheet.AppliedModifications.Empty()) flow.Paragraph("", "Normal", 1);
    for (const RaceModification& modification : in_.sheet.AppliedModifications) {
      if (flow.Full()) break;
      flow.Paragraph(modification.name + ":", modification.value, 1);
    }
    for (size_t at = 0; at < in_.appearanceNotes.size() && !flow.Full();) {
      const size_t end = std::min(in_.appearanceNotes.find('\n', at), in_.appearanceNotes.size());
      const std::string_view line = std::string_view(in_.appearanceNotes).substr(at, end - at);
      if (!IsBlank(line)) flow.Paragraph("", line, 1);
      at = end + 1;
    }
    cut = flow.Full();
    return flow.Take();
  }

  // ---- Parts of the pages ----

  void Heading(double x, double y, double width, std::string_view title) {
    const double baseline = y + 11;
    pen_.Text(x, baseline, title, kHeadingFont, kBronzeDark, Align::kLeft, width);
    const double end = x + std::min(width, pen_.Width(title, kHeadingFont)) + 5;
    if (end < x + width) pen_.Line(end, baseline - 3.5, x + width, baseline - 3.5, 0.8, kBronze);
  }

  // A label over a value on a ruled line (the line alone when the value is empty).
  void Field(double x, double y, double width, std::string_view label, std::string_view value) {
    pen_.Text(x, y + 7, label, kLabelFont, kLabelGrey, Align::kLeft, width);
    pen_.Text(x, y + 24, value, kFieldFont, kInk, Align::kLeft, width, 2);
    pen_.Line(x, y + 27, x + width, y + 27, 0.5, kRuleGrey);
  }

  // One ruled row of a table: the label at the left, the value at the right.
  void Row(double x, double y, double width, std::string_view label, std::string_view value) {
    const double baseline = y + kTableRowHeight - 3.5;
    const double valueRoom = width * 0.42;
    pen_.Text(x + 1, baseline, label, kRowLabelFont, kLabelGrey, Align::kLeft, width - valueRoom - 4);
    pen_.Text(x + width - 1, baseline, value, kRowValueFont, kInk, Align::kRight, valueRoom);
    pen_.Line(x, y + kTableRowHeight, x + width, y + kTableRowHeight, 0.4, kRuleGrey);
  }

  template <size_t N>
  double Table(double x, double y, double width, std::string_view title,
               const std::array<const char*, N>& labels, const std::string* values) {
    Heading(x, y, width, title);
    y += kHeadingHeight;
    for (size_t i = 0; i < N; ++i, y += kTableRowHeight)
      Row(x, y, width, labels[i], values[i]);
    return y;
  }

  double FirstPageFlowTop() const {
    return kMargin + 44 + 4 * kFieldRowHeight + 6 + kHeadingHeight + kStatBoxHeight + 12 +
           2 * (kHeadingHeight + 7 * kTableRowHeight + 8) + 2;
  }

  // From the top: the name, the general information, the stats and the tables.
  void DrawFirstPage() {
    const auto& item = in_.sheet.generalInformation;
    // The name, large, on its own line; its label drawn just before it, so
    // that text read out of the page in the order it was drawn keeps them
    // together (as every label and its value below).
    pen_.Text(left_, kMargin + 7, "Character Name", kLabelFont, kLabelGrey);
    pen_.Text(left_, kMargin + 31, item[kCharacterNameItem], kNameFont, kInk, Align::kLeft, right_ - left_);
    pen_.Line(left_, kMargin + 38, right_, kMargin + 38, 1.4, kBronze);
    double y = GeneralInformation(kMargin + 44);
    y = Stats(y);
    Tables(y);
  }

  // The general information from `y` down, four fields a row; returns the
  // top of what follows.
  double GeneralInformation(double y) {
    const auto& item = in_.sheet.generalInformation;
    const double width = right_ - left_;
    struct NamedValue {
      const char* label;
      std::string value;
    };
    const std::array<NamedValue, 16> fields = {{
        {"Race", item[kRaceItem]},
        {"Class", in_.className},
        {"Alignment", in_.alignment},
        {"Education Level", item[kEducationLevelItem]},
        {"Player Name", item[kPlayerNameItem]},
        {"Character Alias", item[kAliasItem]},
        {"Occupation", item[kOccupationItem]},
        {"Rank", item[kRankItem]},
        {"Wealth", FormatWealth(item[kWealthItem])},
        {"Edge Points", item[kEdgePointsItem]},
        {"Age", item[kAgeItem]},
        {"Sex", item[kSexItem]},
        {"Hair", item[kHairColorItem]},
        {"Eye", item[kEyeColorItem]},
        {"Height", item[kHeightItem]},
        {"Weight", item[kWeightItem]},
    }};
    const double fieldGap = 12;
    const double fieldWidth = (width - 3 * fieldGap) / 4;
    for (size_t i = 0; i < fields.size(); ++i) {
      const size_t row = i / 4, column = i % 4;
      const double x = left_ + static_cast<double>(column) * (fieldWidth + fieldGap);
      Field(x, y + static_cast<double>(row) * kFieldRowHeight, fieldWidth, fields[i].label, fields[i].value);
      // Edge Points are spent and won in play: boxes to tally them, where
      // the player has not written a number.
      if (fields[i].label == std::string_view("Edge Points") && IsBlank(fields[i].value))
        TallyBoxes(x, y + static_cast<double>(row) * kFieldRowHeight, fieldWidth, 12);
    }
    return y + 4 * kFieldRowHeight + 6;
  }

  // The stats from `y` down, each in its frame; returns the top of what follows.
  double Stats(double y) {
    const double width = right_ - left_;
    Heading(left_, y, width, "Stats");
    y += kHeadingHeight;
    const double boxWidth = (width - 8 * kStatBoxGap) / 9;
    for (size_t i = 0; i < 9; ++i) {
      const double x = left_ + static_cast<double>(i) * (boxWidth + kStatBoxGap);
      pen_.Fill(x, y, boxWidth, 18, {0.96, 0.94, 0.90});
      pen_.Frame(x, y, boxWidth, kStatBoxHeight, 0.9, kBronzeDark);
      // The name on one or two lines, the value large below it.
      const std::vector<std::string> words = Words(std::string(kStatNames[i]));
      const double centre = x + boxWidth / 2;
      if (words.size() == 1) {
        pen_.Text(centre, y + 11.5, words[0], kStatLabelFont, kLabelGrey, Align::kCentre, boxWidth - 4);
      } else {
        pen_.Text(centre, y + 7.2, words[0], kStatLabelFont, kLabelGrey, Align::kCentre, boxWidth - 4);
        pen_.Text(centre, y + 15.6, words[1], kStatLabelFont, kLabelGrey, Align::kCentre, boxWidth - 4);
      }
      pen_.Text(centre, y + kStatBoxHeight - 10, in_.sheet.stats[i], kStatFont, kInk, Align::kCentre,
                boxWidth - 6);
    }
    return y + kStatBoxHeight + 12;
  }

  // The tables from `y` down, three a row.
  void Tables(double y) {
    const double width = right_ - left_;
    const double tableWidth = (width - 2 * kColumnGap) / 3;
    const auto& other = in_.sheet.otherInformation;
    auto tableX = [&](int k) { return left_ + k * (tableWidth + kColumnGap); };
    Table(tableX(0), y, tableWidth, "Pools and Saves", kPoolLabels, &other[0]);
    // P.E.P. and the Blood Pool change in play: a box for the current value
    // before the maximum.
    for (size_t row = 0; row < 2; ++row)
      CurrentBox(tableX(0), y + kHeadingHeight + static_cast<double>(row) * kTableRowHeight, tableWidth,
                 other[row]);
    Table(tableX(1), y, tableWidth, "Combat", kCombatLabels, &other[7]);
    BodyPoints(tableX(2), y, tableWidth);
    y += kHeadingHeight + 7 * kTableRowHeight + 8;
    Table(tableX(0), y, tableWidth, "Damages", kDamageLabels, in_.sheet.damages.data());
    const std::array<std::string, 5> probabilities = Percentages(in_.sheet.probabilities);
    const std::array<std::string, 6> skills = Percentages(in_.sheet.specialSkills);
    Table(tableX(1), y, tableWidth, "Probabilities", kProbabilityLabels, probabilities.data());
    Table(tableX(2), y, tableWidth, "Special Skills", kSkillLabels, skills.data());
  }

  // Chances with "%" after those that are numbers.
  template <size_t N>
  static std::array<std::string, N> Percentages(const std::array<std::string, N>& values) {
    std::array<std::string, N> out = values;
    for (std::string& value : out)
      if (!value.empty() && value.size() < 16 &&
          value.find_first_not_of("0123456789.-+ ") == std::string::npos &&
          value.find_first_of("0123456789") != std::string::npos)
        value += '%';
    return out;
  }

  // An empty box for the current value, before the maximum `value` at the
  // right of a row of a table `width` wide at (x, y).
  void CurrentBox(double x, double y, double width, std::string_view value) {
    const double valueWidth = std::min(pen_.Width(value, kRowValueFont), width * 0.42);
    const double boxRight = x + width - 1 - valueWidth - 10;
    pen_.Text(x + width - 1 - valueWidth - 2, y + kTableRowHeight - 3.5, "/", kRowValueFont, kLabelGrey,
              Align::kRight);
    pen_.Frame(boxRight - 22, y + 1.5, 22, kTableRowHeight - 3, 0.6, kBronzeDark);
  }

  // Boxes to tick, `count` of them, along the rule of a field at (x, y).
  void TallyBoxes(double x, double y, double width, int count) {
    const double side = 7, gap = 3;
    for (int i = 0; i < count && x + (i + 1) * (side + gap) <= x + width; ++i)
      pen_.Frame(x + i * (side + gap), y + 27 - side - 1.5, side, side, 0.6, kBronzeDark);
  }

  // The twelve locations two a row, the race's own last, then the total.
  void BodyPoints(double x, double y, double width) {
    Heading(x, y, width, "Body Points");
    y += kHeadingHeight;
    const auto& bp = in_.sheet.bodyPoints;
    const double half = (width - 8) / 2;
    // Paired as a body is: head and neck, arms, hands, body and the race's
    // own, legs, feet.
    constexpr std::array<std::array<size_t, 2>, 6> kPairs = {
        {{1, 2}, {3, 4}, {5, 6}, {7, 12}, {8, 9}, {10, 11}}};
    for (const auto& pair : kPairs) {
      for (size_t k = 0; k < 2; ++k) {
        const size_t at = pair[k];
        const std::string label = at == 12 ? in_.sheet.otherLocationName : kLocationLabels[at - 1];
        Row(x + static_cast<double>(k) * (half + 8), y, half, label, bp[at]);
      }
      y += kTableRowHeight;
    }
    Row(x, y, width, "Total", bp[0]);
  }

  void DrawLaterPageHead() {
    const std::string& name = in_.sheet.generalInformation[kCharacterNameItem];
    const double width = right_ - left_;
    const std::string_view title = IsBlank(name) ? std::string_view("Character sheet") : name;
    pen_.Text(left_, kMargin + 14, title, kContinuedNameFont, kInk, Align::kLeft, width - 80);
    pen_.Text(right_, kMargin + 14, "continued", kLabelFont, kLabelGrey, Align::kRight);
    pen_.Line(left_, kMargin + 20, right_, kMargin + 20, 1.2, kBronze);
  }

  void DrawFlowLine(const FlowLine& line, double x, double y) {
    switch (line.kind) {
      case FlowLine::kGap:
        return;
      case FlowLine::kCut:
        pen_.Text(x, y + kFlowLeading - 2.5, line.title, kFlowFont, kBronzeDark, Align::kLeft, columnWidth_);
        return;
      case FlowLine::kHeading:
        Heading(x, y, columnWidth_, line.title);
        return;
      case FlowLine::kText:
        pen_.LayoutLine(line.line, x + line.x, y + line.baseline, kInk);
        return;
    }
  }

  // Faint lines to write on, in what is left of the column where the text
  // ended and in the column after it on the same page.
  void DrawNotes(int column, double y, double bottom, double top) {
    for (int c = column; c < 2; ++c) {
      double at = (c == column ? y : top) + 4;
      if (bottom - at < kHeadingHeight + 2 * kFlowLeading) continue;
      // Each column of lines has its heading.
      Heading(ColumnLeft(c), at, columnWidth_, "Notes");
      at += kHeadingHeight;
      for (at += kFlowLeading + 2; at <= bottom; at += kFlowLeading + 2)
        pen_.Line(ColumnLeft(c), at, ColumnLeft(c) + columnWidth_, at, 0.4, kFaintGrey);
    }
  }

  void DrawFooter(int page, int pages) {
    const double y = page_.height - kMargin + 2;
    pen_.Line(left_, y - 9, right_, y - 9, 0.4, kBronze);
    pen_.Text(left_, y, kProgramTitle, kFooterFont, kLabelGrey);
    if (pages > 1)
      pen_.Text(right_, y, "Page " + std::to_string(page) + " of " + std::to_string(pages), kFooterFont,
                kLabelGrey, Align::kRight);
  }

  Pen pen_;
  const DesignedSheetInput& in_;
  PageSize page_;
  double left_ = 0, right_ = 0, columnWidth_ = 0;
  std::array<FlowLine, 2> continued_;
  FlowLine cutMark_;
};

// Draws with the text's outlines as designed, not fitted to a screen's pixels,
// so that the PDF and the pictures of the pages break lines alike.
void SetOutlineFonts(cairo_t* cr) {
  std::unique_ptr<cairo_font_options_t, CairoFontOptionsDeleter> options(Cairo().cairo_font_options_create());
  Cairo().cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  Cairo().cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  Cairo().cairo_set_font_options(cr, options.get());
}

// Why cairo or Pango cannot be used, or nothing.
std::optional<std::string> MissingLibrary() {
  if (!Cairo().error.empty()) return Cairo().error;
  if (!Pango().error.empty()) return Pango().error;
  return std::nullopt;
}

std::string CairoFailure(cairo_status_t status) {
  return std::string("the sheet could not be drawn (") + Cairo().cairo_status_to_string(status) + ")";
}

// The lines of the appearance box that are not its lines as rolled (the
// modifications, which the sheet shows already), each ending with a line feed.
std::string TypedAppearance(std::string_view box, std::string_view rolled) {
  auto lines = [](std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t at = 0; at < text.size();) {
      size_t end = std::min(text.find('\n', at), text.size());
      std::string_view line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      out.push_back(line);
      at = end + 1;
    }
    return out;
  };
  const std::vector<std::string_view> known = lines(rolled);
  std::string typed;
  for (std::string_view line : lines(box)) {
    if (std::find(known.begin(), known.end(), line) != known.end() || IsBlank(line)) continue;
    typed.append(line);
    typed += '\n';
  }
  return typed;
}

}  // namespace

DesignedSheetInput DesignedSheetInputOf(const SheetSession& session) {
  DesignedSheetInput input;
  input.sheet = session.SheetInput();
  const GameData& data = session.Data();
  const int16_t classIndex = session.Character().classIndex;
  if (data.Classes.Valid(classIndex)) input.className = data.Classes[classIndex].name;
  const int alignment = session.AlignmentPosition() + 1;
  if (data.Alignments.Valid(alignment)) input.alignment = data.Alignments[alignment];
  input.appearanceNotes = TypedAppearance(session.AppearanceText(), session.Values().appearanceLines);
  return input;
}

PdfDocument BuildDesignedSheet(const DesignedSheetInput& input, PaperSize paper) {
  PdfDocument document;
  if (std::optional<std::string> missing = MissingLibrary()) {
    document.error = "the PDF could not be made (" + *missing + ")";
    return document;
  }
  const PageSize size = SizeOf(paper);
  std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface(Cairo().cairo_pdf_surface_create_for_stream(
      AppendCairoBytes, &document.bytes, size.width, size.height));
  const std::string& name = input.sheet.generalInformation[kCharacterNameItem];
  const std::string title =
      IsBlank(name) ? std::string(kDesignedSheetTitle) : Clean(name, kMaxLineCharacters);
  Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, kProgramName);
  Cairo().cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR, kProgramName);
  std::unique_ptr<cairo_t, CairoContextDeleter> cr(Cairo().cairo_create(surface.get()));
  SetOutlineFonts(cr.get());
  SheetDrawer(cr.get(), input, paper).Draw([&] { Cairo().cairo_show_page(cr.get()); });

  if (std::optional<std::string> failure =
          FinishCairoDocument(cr, surface.get(), "the sheet could not be drawn")) {
    document.bytes.clear();
    document.error = std::move(failure);
  }
  return document;
}

std::optional<std::string> SaveDesignedSheet(const std::string& path, const DesignedSheetInput& input,
                                             PaperSize paper, ExistingFile existing) {
  const PdfDocument document = BuildDesignedSheet(input, paper);
  if (document.error) return "cannot write " + path + ": " + *document.error;
  return WriteFileAtomically(path, document.bytes, existing);
}

SheetPageImages RenderDesignedSheet(const DesignedSheetInput& input, PaperSize paper, double dotsPerInch) {
  SheetPageImages images;
  if (std::optional<std::string> missing = MissingLibrary()) {
    images.error = "the sheet could not be drawn (" + *missing + ")";
    return images;
  }
  if (std::isnan(dotsPerInch)) dotsPerInch = 300;
  dotsPerInch = std::clamp(dotsPerInch, 10.0, 600.0);
  const PageSize size = SizeOf(paper);
  const double scale = dotsPerInch / 72;
  const int width = static_cast<int>(std::ceil(size.width * scale));
  const int height = static_cast<int>(std::ceil(size.height * scale));
  std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface(
      Cairo().cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  std::unique_ptr<cairo_t, CairoContextDeleter> cr(Cairo().cairo_create(surface.get()));
  SetOutlineFonts(cr.get());
  auto blank = [&] {
    Cairo().cairo_save(cr.get());
    Cairo().cairo_set_source_rgb(cr.get(), 1, 1, 1);
    Cairo().cairo_paint(cr.get());
    Cairo().cairo_restore(cr.get());
  };
  blank();
  Cairo().cairo_scale(cr.get(), scale, scale);
  SheetDrawer(cr.get(), input, paper).Draw([&] {
    Cairo().cairo_surface_flush(surface.get());
    SheetPageImage& page = images.pages.emplace_back();
    page.width = Cairo().cairo_image_surface_get_width(surface.get());
    page.height = Cairo().cairo_image_surface_get_height(surface.get());
    page.stride = Cairo().cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = Cairo().cairo_image_surface_get_data(surface.get());
    if (data != nullptr)
      page.pixels.assign(data, data + static_cast<size_t>(page.stride) * static_cast<size_t>(page.height));
    blank();
  });
  const cairo_status_t status = Cairo().cairo_status(cr.get());
  if (status != CAIRO_STATUS_SUCCESS || images.pages.empty() || images.pages.front().pixels.empty()) {
    images.pages.clear();
    images.error = CairoFailure(status == CAIRO_STATUS_SUCCESS ? CAIRO_STATUS_NO_MEMORY : status);
  }
  return images;
}

}  // namespace korvath
