// Exact odds: the time to work out the whole distribution of a dice code, from
// a few dice to the most one factor rolls, and the class odds of every race of
// the bundled game data (what a window recomputes when the race changes).
#include <benchmark/benchmark.h>

#include <string_view>

#include "core/character/class_odds.h"
#include "core/data/loader.h"
#include "core/dice/dice_odds.h"

namespace korvath {
namespace {

void BM_DiceOdds(benchmark::State& state, std::string_view code) {
  size_t outcomes = 0;
  for (auto _ : state) {
    DiceOdds odds = ComputeDiceOdds(code);
    outcomes = odds.outcomes.size();
    benchmark::DoNotOptimize(odds);
  }
  state.counters["outcomes"] = static_cast<double>(outcomes);
}
BENCHMARK_CAPTURE(BM_DiceOdds, 3d6, std::string_view("3d6"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 2d6 * 10 + 5, std::string_view("2d6*10+5"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 100d6, std::string_view("100d6"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 1000d6, std::string_view("1000d6"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 3000d6, std::string_view("3000d6"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 10000d6, std::string_view("10000d6"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 32766d6, std::string_view("32766d6"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 1000d100, std::string_view("1000d100"))->Unit(benchmark::kMicrosecond);
// Too many outcomes: how soon the answer comes.
BENCHMARK_CAPTURE(BM_DiceOdds, 32766d100, std::string_view("32766d100"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 4d6dl1, std::string_view("4d6dl1"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 10d6kh3, std::string_view("10d6kh3"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 1000d6kh10, std::string_view("1000d6kh10"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 100d100dl1, std::string_view("100d100dl1"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 8d6 !, std::string_view("8d6!"))->Unit(benchmark::kMicrosecond);
// Dice of written faces, limits, rounding on request, keeping among
// sub-codes (counted over values) and checks.
BENCHMARK_CAPTURE(BM_DiceOdds, 4dF, std::string_view("4dF"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 1000dF, std::string_view("1000dF"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, 100d6min3kh50, std::string_view("100d6min3kh50"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, floor_10d20_by_3, std::string_view("floor(10d20/3)"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, max_d8x_d6x, std::string_view("max(d8!,d6!)"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, group_20d6_20d8_kh1, std::string_view("{20d6,20d8}kh1"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, group_10d6_10d8_10d10_kh2, std::string_view("{10d6,10d8,10d10}kh2"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DiceOdds, check_2d20kh1_5_at_least_15, std::string_view("(2d20kh1+5)>=15"))
    ->Unit(benchmark::kMicrosecond);

void BM_NewCharacterClassOdds(benchmark::State& state) {
  GameData data;
  LoadGameData(data, KORVATH_GAMEDATA_DIR);
  const Settings settings;
  for (auto _ : state)
    for (int16_t race = 1; race <= data.Races.Count(); ++race)
      benchmark::DoNotOptimize(NewCharacterClassOdds(data, settings, race));
  state.SetItemsProcessed(state.iterations() * data.Races.Count());
}
BENCHMARK(BM_NewCharacterClassOdds)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvath
