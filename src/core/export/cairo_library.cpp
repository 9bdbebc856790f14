/*
 * Loads libcairo.so.2 on the first call to Cairo() and fills CairoLibrary with its function
 * pointers, leaving a message in `error` when the library or any function cannot be found. Writers
 * draw through those pointers, send output through AppendCairoBytes, and end with
 * FinishCairoDocument.
 */
#include "core/export/cairo_library.h"

#include <dlfcn.h>

#include <new>

namespace korvath {
namespace {

constexpr const char* kCairoSoname = "libcairo.so.2";

CairoLibrary LoadCairoLibrary() {
  CairoLibrary cairo;
  // RTLD_NOW resolves every symbol now, so a broken library fails here rather than mid-drawing.
  void* handle = dlopen(kCairoSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    cairo.error =
        std::string(kCairoSoname) + " cannot be loaded" + (why != nullptr ? std::string(": ") + why : "");
    return cairo;
  }
// Each name is still looked up, but only the first missing one goes into `error`.
#define KORVATH_CAIRO_FIND(name)                                          \
  cairo.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (cairo.name == nullptr && cairo.error.empty())                       \
    cairo.error = std::string(kCairoSoname) + " has no " #name;
  KORVATH_CAIRO_FUNCTIONS(KORVATH_CAIRO_FIND)
#undef KORVATH_CAIRO_FIND
  return cairo;
}

}  // namespace

const CairoLibrary& Cairo() {
  // A function-local static is initialized exactly once, even when several threads call at the
  // same time.
  static const CairoLibrary cairo = LoadCairoLibrary();
  return cairo;
}

cairo_status_t AppendCairoBytes(void* closure, const unsigned char* data, unsigned int length) {
  // Keeps a C++ exception from passing through cairo's C code; cairo gets NO_MEMORY instead.
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

std::optional<std::string> FinishCairoDocument(std::unique_ptr<cairo_t, CairoContextDeleter>& cr,
                                               cairo_surface_t* surface, std::string_view what) {
  // Read before reset destroys the context; a surface error counts only when the context had none.
  cairo_status_t status = Cairo().cairo_status(cr.get());
  cr.reset();
  Cairo().cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = Cairo().cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return std::nullopt;
  return std::string(what) + " (" + Cairo().cairo_status_to_string(status) + ")";
}

}  // namespace korvath
