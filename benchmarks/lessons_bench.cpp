// The lessons alone: each listing written and each output run into the
// in-memory view.
#include "listing.h"
#include "memoryview.h"
#include "outputrun.h"

#include <benchmark/benchmark.h>

namespace {

void writeEachListing(benchmark::State& state) {
    const int number = int(state.range(0));
    MemoryView view;
    for (auto _ : state) {
        writeListing(number, view);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(writeEachListing)->DenseRange(1, 9)->ArgName("algorithm");

void displayEachOutput(benchmark::State& state) {
    const int number = int(state.range(0));
    MemoryView view;
    for (auto _ : state) {
        displayOutput(number, view);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(displayEachOutput)->DenseRange(1, 9)->ArgName("algorithm");

}  // namespace

BENCHMARK_MAIN();
