// Writing one character sheet as a PDF (in memory: the bytes a save writes),
// beside building its sheet text, the step before it.
#include <benchmark/benchmark.h>

#include <string>

#include "data/data_error.h"
#include "data/loader.h"
#include "export/pdf_writer.h"
#include "settings/settings.h"
#include "sheet/sheet_session.h"

namespace korvath {
namespace {

// The sheet text of a rolled character of the first bundled race; empty with
// `error` set when the game data cannot be read.
std::string BundledSheet(std::string& error) {
  try {
    GameData data;
    LoadGameData(data, KORVATH_GAMEDATA_DIR);
    Settings settings;
    Random random(1);
    SheetSession session(data, settings, random);
    session.Start();
    session.NewCharacter(0);
    return session.SheetText();
  } catch (const DataFileError& e) {
    error = e.what();
    return {};
  }
}

void BM_SheetPdf(benchmark::State& state, PaperSize paper) {
  std::string error;
  const std::string sheet = BundledSheet(error);
  if (sheet.empty()) {
    state.SkipWithError(("cannot load the bundled game data: " + error).c_str());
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
  const std::string sheet = BundledSheet(error);
  if (sheet.empty()) {
    state.SkipWithError(("cannot load the bundled game data: " + error).c_str());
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
