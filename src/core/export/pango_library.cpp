/*
 * Loads libpangocairo once at run time and fills a PangoLibrary with a pointer for each function
 * KORVATH_PANGO_FUNCTIONS lists, or records why it cannot be used. Pango() builds it on its first
 * call and returns that same object afterwards.
 */
#include "core/export/pango_library.h"

#include <dlfcn.h>

namespace korvath {
namespace {

// Its dependencies (pango, GObject) come with it, and dlsym finds their
// functions through it.
constexpr const char* kPangoSoname = "libpangocairo-1.0.so.0";

PangoLibrary LoadPangoLibrary() {
  PangoLibrary pango;
  void* handle = dlopen(kPangoSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    pango.error =
        std::string(kPangoSoname) + " cannot be loaded" + (why != nullptr ? std::string(": ") + why : "");
    return pango;
  }
// Only the first missing symbol sets the error, so the message names the earliest lookup that
// failed, while the later pointers are still looked up.
#define KORVATH_PANGO_FIND(name)                                          \
  pango.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (pango.name == nullptr && pango.error.empty())                       \
    pango.error = std::string(kPangoSoname) + " has no " #name;
  KORVATH_PANGO_FUNCTIONS(KORVATH_PANGO_FIND)
#undef KORVATH_PANGO_FIND
  return pango;
}

}  // namespace

const PangoLibrary& Pango() {
  static const PangoLibrary pango = LoadPangoLibrary();
  return pango;
}

}  // namespace korvath
