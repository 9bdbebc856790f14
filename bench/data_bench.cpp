// Loading the bundled game data, as start-up does.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "core/data/loader.h"

namespace {

void BM_LoadBundledGameData(benchmark::State& state) {
  for (auto _ : state) {
    korvath::GameData data;
    korvath::LoadGameData(data, KORVATH_GAMEDATA_DIR);
    benchmark::DoNotOptimize(data.Races.Count());
  }
}
BENCHMARK(BM_LoadBundledGameData)->Unit(benchmark::kMicrosecond);

// The reading of races.dat alone, from memory: the parsing without the files.
void BM_ParseBundledRaces(benchmark::State& state) {
  std::ifstream in(std::string(KORVATH_GAMEDATA_DIR) + "/races.dat", std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  for (auto _ : state) {
    auto races = korvath::ParseRaces(bytes);
    benchmark::DoNotOptimize(races.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseBundledRaces)->Unit(benchmark::kMicrosecond);

}  // namespace
