#include "core/export/paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace korvath {

std::optional<PaperSize> PaperNamed(std::string_view name) {
  std::string lower;
  for (char c : name)
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "a4") return PaperSize::A4;
  if (lower == "letter") return PaperSize::Letter;
  return std::nullopt;
}

PaperSize LocalPaper() {
  if (const char* named = std::getenv("PAPERSIZE"); named != nullptr)
    if (std::optional<PaperSize> paper = PaperNamed(named)) return *paper;
#ifdef __GLIBC__
  // The locale's paper category alone, without changing the program's.
  if (locale_t paperLocale = ::newlocale(LC_PAPER_MASK, "", nullptr); paperLocale != nullptr) {
    // glibc gives the height in millimetres as the value of the pointer.
    const auto height =
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, paperLocale)));
    ::freelocale(paperLocale);
    if (height == 279) return PaperSize::Letter;
  }
#endif
  return PaperSize::A4;
}

}  // namespace korvath
