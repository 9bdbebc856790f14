// Fuzzes the Rich Text writer: whatever text a player leaves in the preview,
// the document stays pure ASCII with balanced groups, and every \uN is followed
// by exactly one fallback character ("?" or a byte as \'xx), as \uc1 says.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/export/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string rtf = korvath::BuildRtfDocument(text, "Courier New", 8.25);
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(rtf[i]);
    if (c >= 0x80) std::abort();  // every non-ASCII character must be escaped
    if (c == '\\') {
      size_t j = i + 2;
      if (j < rtf.size() && rtf[i + 1] == 'u' &&
          (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
        if (rtf[j] == '-') ++j;
        while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
          ++j;
        if (j < rtf.size() && rtf[j] == '?') {
          i = j;
        } else if (j + 3 < rtf.size() && rtf[j] == '\\' && rtf[j + 1] == '\'' &&
                   std::isxdigit(static_cast<unsigned char>(rtf[j + 2])) &&
                   std::isxdigit(static_cast<unsigned char>(rtf[j + 3]))) {
          i = j + 3;
        } else {
          std::abort();  // \u without its one fallback character
        }
        continue;
      }
      ++i;  // an escaped character or the start of a control word
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth < 0) std::abort();
  }
  if (depth != 0) std::abort();
  return 0;
}
