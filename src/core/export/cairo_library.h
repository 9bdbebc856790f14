// cairo, loaded when the first page is drawn rather than when the program
// starts: cairo and the libraries it needs take longer to load than a whole
// run of most commands. The writers call cairo through Cairo().
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

// The functions the writers call, found in the loaded library.
#define KORVATH_CAIRO_FUNCTIONS(X)       \
  X(cairo_clip)                          \
  X(cairo_create)                        \
  X(cairo_destroy)                       \
  X(cairo_fill)                          \
  X(cairo_font_extents)                  \
  X(cairo_font_options_create)           \
  X(cairo_font_options_destroy)          \
  X(cairo_font_options_set_hint_metrics) \
  X(cairo_font_options_set_hint_style)   \
  X(cairo_get_scaled_font)               \
  X(cairo_glyph_free)                    \
  X(cairo_image_surface_create)          \
  X(cairo_image_surface_get_data)        \
  X(cairo_image_surface_get_height)      \
  X(cairo_image_surface_get_stride)      \
  X(cairo_image_surface_get_width)       \
  X(cairo_line_to)                       \
  X(cairo_move_to)                       \
  X(cairo_new_path)                      \
  X(cairo_paint)                         \
  X(cairo_pdf_surface_create_for_stream) \
  X(cairo_pdf_surface_set_metadata)      \
  X(cairo_rectangle)                     \
  X(cairo_restore)                       \
  X(cairo_save)                          \
  X(cairo_scale)                         \
  X(cairo_scaled_font_text_extents)      \
  X(cairo_scaled_font_text_to_glyphs)    \
  X(cairo_select_font_face)              \
  X(cairo_set_dash)                      \
  X(cairo_set_font_options)              \
  X(cairo_set_font_size)                 \
  X(cairo_set_line_width)                \
  X(cairo_set_source_rgb)                \
  X(cairo_show_page)                     \
  X(cairo_show_text_glyphs)              \
  X(cairo_status)                        \
  X(cairo_status_to_string)              \
  X(cairo_stroke)                        \
  X(cairo_surface_destroy)               \
  X(cairo_surface_finish)                \
  X(cairo_surface_flush)                 \
  X(cairo_surface_status)                \
  X(cairo_text_cluster_free)             \
  X(cairo_text_extents)

struct CairoLibrary {
// A name, not an expression: it cannot take parentheses.
#define KORVATH_CAIRO_MEMBER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  KORVATH_CAIRO_FUNCTIONS(KORVATH_CAIRO_MEMBER)
#undef KORVATH_CAIRO_MEMBER
  // Why the library cannot be used; empty when it can.
  std::string error;
};

// The library, loaded once (safe from several threads at a time); it stays
// loaded for the rest of the run.
const CairoLibrary& Cairo();

// Deleters for the objects the writers hold.
struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { Cairo().cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
  void operator()(cairo_t* cr) const { Cairo().cairo_destroy(cr); }
};
struct CairoFontOptionsDeleter {
  void operator()(cairo_font_options_t* o) const { Cairo().cairo_font_options_destroy(o); }
};

// Ends a document drawn with `cr` on `surface`: lets the context go, finishes
// the surface, and says what failed, after `what` ("the PDF could not be made
// (out of memory)"), or nothing.
std::optional<std::string> FinishCairoDocument(std::unique_ptr<cairo_t, CairoContextDeleter>& cr,
                                               cairo_surface_t* surface, std::string_view what);

// A cairo write function that appends to the std::string at `closure`.
cairo_status_t AppendCairoBytes(void* closure, const unsigned char* data, unsigned int length);

}  // namespace korvath
