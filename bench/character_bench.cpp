// Rolling a whole new character of each bundled race, and building the sheet
// text of one.
#include <benchmark/benchmark.h>

#include <string>

#include "core/character/character.h"
#include "core/data/data_error.h"
#include "core/data/loader.h"
#include "core/settings/settings.h"
#include "core/sheet/sheet_text.h"
#include "core/sheet/sheet_values.h"

namespace korvath {
namespace {

const GameData* BundledData(std::string& error) {
  static GameData data;
  static std::string loadError;
  static bool loaded = [] {
    try {
      LoadGameData(data, KORVATH_GAMEDATA_DIR);
      return true;
    } catch (const DataFileError& e) {
      loadError = e.what();
      return false;
    }
  }();
  error = loadError;
  return loaded ? &data : nullptr;
}

// The new-character command: reset, then a full roll (education, body points,
// random abilities with their bonuses, modifications, damages).
void BM_NewCharacter(benchmark::State& state, const GameData* data, int16_t raceIndex) {
  Settings settings;
  Random random(1);
  const GenerationContext context{*data, settings, random};
  CharacterRecord record;
  for (auto _ : state) {
    ResetCharacter(record);
    RollCharacter(record, context, raceIndex, false);
    benchmark::DoNotOptimize(record);
  }
}

// From a rolled record to its sheet text: the sheet values, then the text.
void BM_SheetText(benchmark::State& state, const GameData* data, int16_t raceIndex) {
  Settings settings;
  Random random(1);
  const GenerationContext context{*data, settings, random};
  CharacterRecord record;
  RollCharacter(record, context, raceIndex, false);
  for (auto _ : state) {
    std::string text = BuildSheetText(SheetTextInputFromValues(ComputeSheetValues(record, *data), record));
    benchmark::DoNotOptimize(text);
  }
}

const bool registered = [] {
  std::string error;
  const GameData* data = BundledData(error);
  if (!data) {
    benchmark::RegisterBenchmark("BM_NewCharacter/bundled-data", [error](benchmark::State& state) {
      for (auto _ : state) {
      }
      state.SkipWithError(("cannot load the bundled game data: " + error).c_str());
    });
    return false;
  }
  for (int i = 1; i <= data->Races.Count(); ++i) {
    const std::string& name = data->Races[i].name;
    const auto index = static_cast<int16_t>(i);
    benchmark::RegisterBenchmark(("BM_NewCharacter/" + name).c_str(), BM_NewCharacter, data, index)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_SheetText/" + name).c_str(), BM_SheetText, data, index)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace korvath
