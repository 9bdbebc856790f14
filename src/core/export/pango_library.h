// Pango, the text layout of the designed sheet, loaded with cairo when the
// first sheet is drawn (see cairo_library.h). Pango shapes each script, finds
// a font for every character the chosen one lacks (through fontconfig) and
// places right-to-left text. The sheet calls it through Pango().
#pragma once

#include <pango/pangocairo.h>

#include <string>

namespace korvath {

// The functions the sheet calls, found in the loaded library.
#define KORVATH_PANGO_FUNCTIONS(X)            \
  X(g_object_unref)                           \
  X(pango_attr_list_insert)                   \
  X(pango_attr_list_new)                      \
  X(pango_attr_list_unref)                    \
  X(pango_attr_weight_new)                    \
  X(pango_cairo_context_set_font_options)     \
  X(pango_cairo_create_context)               \
  X(pango_cairo_show_layout)                  \
  X(pango_cairo_show_layout_line)             \
  X(pango_context_set_round_glyph_positions)  \
  X(pango_font_description_free)              \
  X(pango_font_description_new)               \
  X(pango_font_description_set_absolute_size) \
  X(pango_font_description_set_family)        \
  X(pango_font_description_set_weight)        \
  X(pango_layout_get_baseline)                \
  X(pango_layout_get_extents)                 \
  X(pango_layout_get_iter)                    \
  X(pango_layout_get_line_count)              \
  X(pango_layout_get_line_readonly)           \
  X(pango_layout_is_ellipsized)               \
  X(pango_layout_iter_free)                   \
  X(pango_layout_iter_get_baseline)           \
  X(pango_layout_iter_get_index)              \
  X(pango_layout_iter_get_line_extents)       \
  X(pango_layout_iter_get_line_readonly)      \
  X(pango_layout_iter_next_line)              \
  X(pango_layout_new)                         \
  X(pango_layout_set_alignment)               \
  X(pango_layout_set_attributes)              \
  X(pango_layout_set_ellipsize)               \
  X(pango_layout_set_font_description)        \
  X(pango_layout_set_height)                  \
  X(pango_layout_set_text)                    \
  X(pango_layout_set_width)                   \
  X(pango_layout_set_wrap)

struct PangoLibrary {
// A name, not an expression: it cannot take parentheses.
#define KORVATH_PANGO_MEMBER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  KORVATH_PANGO_FUNCTIONS(KORVATH_PANGO_MEMBER)
#undef KORVATH_PANGO_MEMBER
  // Why the library cannot be used; empty when it can.
  std::string error;
};

// The library, loaded once (safe from several threads at a time); it stays
// loaded for the rest of the run.
const PangoLibrary& Pango();

}  // namespace korvath
