// The interpreter: steps a second with the trace recorded, trace bytes a
// step, the state after any step, checking a listing, and diagnosing a wrong
// prediction of one with every belief's run.
#include <lessons/listing.h>
#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>
#include <teaching/misconceptions.h>

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

std::shared_ptr<const pseudocode::Program> compile(const std::string& source) {
    auto checked = pseudocode::check(source);
    if (!checked.program) std::abort();
    return checked.program;
}

// A million steps of the shapes the listings have: a while test, a `for`
// pass, an assignment and a print in every round.
const std::string kMillionSteps =
    "n:=0\ni:=0\nwhile i < 250000 do\n   begin\n      for j:=1 to 1 do\n"
    "         n:=n+j*2\n      i:=i+1\n   end\n";

// Runs the program once a round and reports steps a second, and the trace's
// bytes a step when it is kept.
void runRounds(benchmark::State& state, const std::string& source,
               const pseudocode::RunOptions& options) {
    const auto program = compile(source);
    std::uint64_t steps = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto result = pseudocode::run(program, options);
        steps = result.steps;
        bytes = result.trace.bytes();
        benchmark::DoNotOptimize(result);
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(steps) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    if (options.recordTrace) {
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["trace_bytes_per_step"] =
            static_cast<double>(bytes) / static_cast<double>(steps);
    }
}

void runTraced(benchmark::State& state) { runRounds(state, kMillionSteps, {}); }
BENCHMARK(runTraced)->Unit(benchmark::kMillisecond);

void runUntraced(benchmark::State& state) {
    pseudocode::RunOptions options;
    options.recordTrace = false;
    runRounds(state, kMillionSteps, options);
}
BENCHMARK(runUntraced)->Unit(benchmark::kMillisecond);

// Listing 8's shape, printing a third of a million lines into the kept output.
void runPrinting(benchmark::State& state) {
    runRounds(state,
              "i:=1\nwhile i <= 333333 do\n   begin\n      print(i, i)\n      i:=i+1\n   end\n",
              {});
}
BENCHMARK(runPrinting)->Unit(benchmark::kMillisecond);

// Browsing: the variables and passes after a step anywhere in the trace.
void stateAfterAnyStep(benchmark::State& state) {
    const auto result = pseudocode::run(compile(kMillionSteps));
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::size_t> step(0, result.trace.size() - 1);
    for (auto _ : state) benchmark::DoNotOptimize(result.trace.stateAfter(step(random)));
}
BENCHMARK(stateAfterAnyStep)->Unit(benchmark::kMicrosecond);

void checkListing(benchmark::State& state) {
    std::string code;
    for (const std::string_view line : listing(int(state.range(0))).codeLines()) {
        code += line;
        code += '\n';
    }
    for (auto _ : state) benchmark::DoNotOptimize(pseudocode::check(code));
}
BENCHMARK(checkListing)->DenseRange(1, 9)->ArgName("algorithm")->Unit(benchmark::kMicrosecond);

// Every belief's run of a listing, then a wrong prediction held against
// them: what Check prediction costs beyond the real run (target: 1 ms).
void diagnoseListing(benchmark::State& state) {
    const auto program = compile(programText(int(state.range(0))));
    const pseudocode::RunResult real = pseudocode::run(program);
    for (auto _ : state) {
        const teaching::Diagnoser diagnoser(program, real, pseudocode::kDefaultMaxSteps);
        benchmark::DoNotOptimize(diagnoser.diagnose("1\n2\n3"));
    }
}
BENCHMARK(diagnoseListing)->DenseRange(1, 9)->ArgName("algorithm")->Unit(benchmark::kMicrosecond);

// A program whose beliefs' runs all go to the million-step limit: the
// diagnosis runs off the GUI thread with the real run, and this is how long.
void diagnoseAtTheStepLimit(benchmark::State& state) {
    const auto program = compile("i:=0\nwhile i >= 0 do\n   begin\n   i:=i+1\n   end");
    const pseudocode::RunResult real = pseudocode::run(program);
    for (auto _ : state) {
        const teaching::Diagnoser diagnoser(program, real, pseudocode::kDefaultMaxSteps);
        benchmark::DoNotOptimize(diagnoser.diagnose("1"));
    }
}
BENCHMARK(diagnoseAtTheStepLimit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
