// The dice roller's largest batch: 9999 rolls of a code, as the window rolls it
// (reseeding, every roll, and the results text with its line ends).
#include <benchmark/benchmark.h>

#include "core/common/random.h"
#include "core/diceroller/dice_batch.h"

namespace {

void BM_LargestBatch(benchmark::State& state, const char* code) {
  korvath::Random random(1);
  for (auto _ : state) {
    std::string results = korvath::RollDiceBatch(code, "9999", random);
    benchmark::DoNotOptimize(results);
  }
}

BENCHMARK_CAPTURE(BM_LargestBatch, 3d6, "3d6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestBatch, 100d6, "100d6")->Unit(benchmark::kMillisecond);

}  // namespace
