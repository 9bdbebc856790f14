/*
 * Reads the two environment variables once, on the first call, and answers for the whole run. The
 * skip list applies only when KORVATH_EXIT_WHEN_SHOWN is exactly "1"; otherwise every item of work
 * runs.
 */
#include "gui/toolkit/startup_switches.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace korvath {

bool StartupWorkOn(StartupWork work) {
  static const char* const without = [] {
    const char* bench = std::getenv("KORVATH_EXIT_WHEN_SHOWN");
    return bench != nullptr && std::strcmp(bench, "1") == 0 ? std::getenv("KORVATH_STARTUP_WITHOUT")
                                                            : nullptr;
  }();
  if (without == nullptr) return true;
  constexpr const char* kNames[] = {"picture-cache", "button-style", "band-backgrounds",
                                    "strip-frames",  "combo-look",   "build-font"};
  // The enum's value indexes kNames, so the two must stay in the same order.
  const std::string_view name = kNames[static_cast<int>(work)];
  std::string_view list = without;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    // Items must match exactly, with no trimming: in "picture-cache, combo-look" the second item
    // is " combo-look" and does not match.
    if (list.substr(0, comma) == name) return false;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return true;
}

}  // namespace korvath
