// Fuzzes the PDF writer: whatever text a player leaves in the preview, the
// writer makes a whole document, and its page layout keeps every line within
// the columns and every page within its lines.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/common/text.h"
#include "core/export/pdf_writer.h"

// fontconfig keeps the configuration cairo loads on the first font lookup
// for the life of the process (a fixed 652 bytes here, however many runs);
// LeakSanitizer would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& page : korvath::PdfPageLines(text, 7, 3)) {
    if (page.size() > 3) std::abort();
    for (const auto& line : page)
      if (korvath::CharCount(line) > 7) std::abort();
  }
  const korvath::PdfDocument pdf = korvath::BuildPdfDocument(text, "Courier New", 8.25);
  if (pdf.error) std::abort();
  if (pdf.bytes.rfind("%PDF-", 0) != 0) std::abort();
  return 0;
}
