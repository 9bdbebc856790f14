// The dice-code evaluator: time per die against one raw draw of the generator,
// and time per evaluation of short everyday codes.
#include <benchmark/benchmark.h>

#include <string_view>

#include "core/common/random.h"
#include "core/dice/dice.h"

namespace korvath {
namespace {

// One raw draw per iteration.
void BM_RawDraw(benchmark::State& state) {
  Random random(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(random.Next());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawDraw);

// 32766 raw draws per iteration: the same batch as the dice below.
void BM_RawDrawBatch(benchmark::State& state) {
  Random random(1);
  for (auto _ : state) {
    for (int i = 0; i < kMaxDicePerFactor; ++i)
      benchmark::DoNotOptimize(random.Next());
  }
  state.SetItemsProcessed(state.iterations() * kMaxDicePerFactor);
}
BENCHMARK(BM_RawDrawBatch);

// The most dice one factor rolls; items are dice, so the per-item time is the
// time per die.
void BM_RollPerDie(benchmark::State& state) {
  Random random(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(RollDiceCode("32766d6", random));
  state.SetItemsProcessed(state.iterations() * kMaxDicePerFactor);
}
BENCHMARK(BM_RollPerDie);

void BM_RollCode(benchmark::State& state, std::string_view code) {
  Random random(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(RollDiceCode(code, random));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_RollCode, 3d6 + 2, std::string_view("3d6+2"));
BENCHMARK_CAPTURE(BM_RollCode, 2d6 * 10 + 5, std::string_view("2d6*10+5"));
BENCHMARK_CAPTURE(BM_RollCode, d100, std::string_view("d100"));
BENCHMARK_CAPTURE(BM_RollCode, 12, std::string_view("12"));
BENCHMARK_CAPTURE(BM_RollCode, 2.5, std::string_view("2.5"));
BENCHMARK_CAPTURE(BM_RollCode, n / a, std::string_view("n/a"));
// Codes with the additions, read whole on each roll.
BENCHMARK_CAPTURE(BM_RollCode, 4d6dl1, std::string_view("4d6dl1"));
BENCHMARK_CAPTURE(BM_RollCode, 2d20kh1, std::string_view("2d20kh1"));
BENCHMARK_CAPTURE(BM_RollCode, 8d6 !, std::string_view("8d6!"));
BENCHMARK_CAPTURE(BM_RollCode, 8d10 >= 7, std::string_view("8d10>=7"));
BENCHMARK_CAPTURE(BM_RollCode, (d4 + 1) * 10, std::string_view("(d4+1)*10"));

}  // namespace
}  // namespace korvath
