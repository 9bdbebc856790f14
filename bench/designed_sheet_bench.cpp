// Drawing the designed sheet as a PDF (in memory: the bytes a save writes):
// a rolled character of the bundled game data, and characters whose texts
// are as long as a character file can hold, which the sheet must break into
// lines and cut at its last page without measuring any text twice over.
//
//   scripts/bench.sh designed_sheet_bench
//   scripts/bench.sh designed_sheet_bench --benchmark_filter=LongAbilityName
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bundled_character.h"
#include "core/export/designed_sheet.h"

namespace korvath {
namespace {

void Build(benchmark::State& state, const DesignedSheetInput& input) {
  size_t bytes = 0;
  for (auto _ : state) {
    PdfDocument pdf = BuildDesignedSheet(input);
    if (pdf.error) state.SkipWithError(pdf.error->c_str());
    bytes = pdf.bytes.size();
    benchmark::DoNotOptimize(pdf);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void BM_DesignedSheetBundled(benchmark::State& state) {
  std::string error;
  const std::optional<DesignedSheetInput> input =
      FromBundledCharacter([](SheetSession& session) { return DesignedSheetInputOf(session); }, error);
  if (!input) {
    state.SkipWithError(error.c_str());
    return;
  }
  Build(state, *input);
}
BENCHMARK(BM_DesignedSheetBundled)->Unit(benchmark::kMillisecond);

// The print window's pictures of the pages at 300 dots per inch (the finest
// it asks for; 35 MB an A4 page).
void Pictures(benchmark::State& state, const DesignedSheetInput& input) {
  size_t pages = 0;
  for (auto _ : state) {
    SheetPageImages images = RenderDesignedSheet(input, PaperSize::A4, 300);
    if (images.error) state.SkipWithError(images.error->c_str());
    pages = images.pages.size();
    benchmark::DoNotOptimize(images);
  }
  state.counters["pages"] = static_cast<double>(pages);
}

void BM_DesignedSheetPicturesBundled(benchmark::State& state) {
  std::string error;
  const std::optional<DesignedSheetInput> input =
      FromBundledCharacter([](SheetSession& session) { return DesignedSheetInputOf(session); }, error);
  if (!input) {
    state.SkipWithError(error.c_str());
    return;
  }
  Pictures(state, *input);
}
BENCHMARK(BM_DesignedSheetPicturesBundled)->Unit(benchmark::kMillisecond);

DesignedSheetInput Named(const std::string& name) {
  DesignedSheetInput input;
  input.sheet.generalInformation[kCharacterNameItem] = name;
  return input;
}

RaceAbility Ability(std::string name, std::string description) {
  RaceAbility ability;
  ability.name = std::move(name);
  ability.description = std::move(description);
  return ability;
}

// One ability whose name is one word of state.range(0) letters.
void BM_DesignedSheetLongAbilityName(benchmark::State& state) {
  DesignedSheetInput input = Named("Long Name");
  input.sheet.SelectedAbilities.Add(
      Ability(std::string(static_cast<size_t>(state.range(0)), 'n'), "Sees in the dark."));
  Build(state, input);
}
BENCHMARK(BM_DesignedSheetLongAbilityName)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One ability whose description is one word of state.range(0) letters.
void BM_DesignedSheetLongDescription(benchmark::State& state) {
  DesignedSheetInput input = Named("Long Description");
  input.sheet.SelectedAbilities.Add(
      Ability("Endless", std::string(static_cast<size_t>(state.range(0)), 'd')));
  Build(state, input);
}
BENCHMARK(BM_DesignedSheetLongDescription)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(4'000'000)
    ->Unit(benchmark::kMillisecond);

// The pictures of the pages of the 4,000,000-letter description: as many
// pages as the sheet has at most.
void BM_DesignedSheetPicturesLongDescription(benchmark::State& state) {
  DesignedSheetInput input = Named("Long Description");
  input.sheet.SelectedAbilities.Add(Ability("Endless", std::string(4'000'000, 'd')));
  Pictures(state, input);
}
BENCHMARK(BM_DesignedSheetPicturesLongDescription)->Unit(benchmark::kMillisecond);

// A character name (a typed field, drawn on every page) of 4,000,000 letters.
void BM_DesignedSheetLongTypedField(benchmark::State& state) {
  Build(state, Named(std::string(4'000'000, 'x')));
}
BENCHMARK(BM_DesignedSheetLongTypedField)->Unit(benchmark::kMillisecond);

// As many short abilities as a character's list can number (32,767).
void BM_DesignedSheetManyAbilities(benchmark::State& state) {
  DesignedSheetInput input = Named("Many Abilities");
  for (int i = 0; i < 32'767; ++i)
    input.sheet.SelectedAbilities.Add(Ability("A" + std::to_string(i), "short text"));
  Build(state, input);
}
BENCHMARK(BM_DesignedSheetManyAbilities)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvath
