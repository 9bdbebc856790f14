// Writing one character sheet as a PDF (in memory: the bytes a save writes),
// beside building its sheet text, the step before it.
#include <benchmark/benchmark.h>

#include <string>

#include "bundled_character.h"
#include "core/export/pdf_writer.h"

namespace korvath {
namespace {

void BM_SheetPdf(benchmark::State& state, PaperSize paper) {
  std::string error;
  const std::string sheet =
      FromBundledCharacter([](SheetSession& session) { return session.SheetText(); }, error).value_or("");
  if (sheet.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    PdfDocument pdf = BuildPdfDocument(sheet, "Courier New", 8.25, paper);
    if (pdf.error) state.SkipWithError(pdf.error->c_str());
    bytes = pdf.bytes.size();
    benchmark::DoNotOptimize(pdf);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["text_bytes"] = static_cast<double>(sheet.size());
}
BENCHMARK_CAPTURE(BM_SheetPdf, A4, PaperSize::A4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SheetPdf, Letter, PaperSize::Letter)->Unit(benchmark::kMillisecond);

// A text of 20 sheets' length: the cost per page of a long document.
void BM_LongPdf(benchmark::State& state) {
  std::string error;
  const std::string sheet =
      FromBundledCharacter([](SheetSession& session) { return session.SheetText(); }, error).value_or("");
  if (sheet.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::string text;
  for (int i = 0; i < 20; ++i)
    text += sheet + "\f";
  for (auto _ : state) {
    PdfDocument pdf = BuildPdfDocument(text, "Courier New", 8.25);
    if (pdf.error) state.SkipWithError(pdf.error->c_str());
    benchmark::DoNotOptimize(pdf);
  }
}
BENCHMARK(BM_LongPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvath
