// The lessons alone: each listing written and each output run into the
// in-memory view.
#include <lessons/listing.h>
#include <lessons/memoryview.h>
#include <lessons/outputrun.h>

#include <benchmark/benchmark.h>

namespace {

// Each write starts by clearing the view, so the same view serves every round.
void writeInto(benchmark::State& state, void (*write)(int, RichTextView&)) {
    const int number = int(state.range(0));
    MemoryView view;
    for (auto _ : state) {
        write(number, view);
        benchmark::DoNotOptimize(view);
    }
}

void listing(int number, RichTextView& view) { writeListing(number, view); }
void output(int number, RichTextView& view) { displayOutput(number, view); }

BENCHMARK_CAPTURE(writeInto, writeListing, &listing)->DenseRange(1, 9)->ArgName("algorithm");
BENCHMARK_CAPTURE(writeInto, displayOutput, &output)->DenseRange(1, 9)->ArgName("algorithm");

}  // namespace

BENCHMARK_MAIN();
