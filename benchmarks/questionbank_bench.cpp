// Question banks: every kind, 200 exercises each, in both styles, made and
// written in both formats; with the process's peak memory, since a bank of
// that size is the largest a teacher asks for.
#include <questionbank/bank.h>
#include <questionbank/gift.h>
#include <questionbank/moodlexml.h>
#include <teaching/exercises.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <sstream>

namespace {

questionbank::BankRequest everyKind() {
    questionbank::BankRequest request;
    for (const auto& kind : teaching::exerciseKinds()) request.kinds.emplace_back(kind.name);
    request.count = questionbank::kMostPerKind;
    request.styles = {questionbank::Style::MultipleChoice, questionbank::Style::ShortAnswer};
    return request;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

void exportEveryKind(benchmark::State& state) {
    const questionbank::BankRequest request = everyKind();
    std::size_t questions = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const questionbank::Bank bank = questionbank::makeBank(request);
        std::ostringstream moodle, gift;
        questionbank::writeMoodleXml(bank, moodle);
        questionbank::writeGift(bank, gift);
        questions = bank.questions.size();
        bytes = moodle.str().size() + gift.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["exercises"] = double(questions);
    state.counters["MB_written"] = double(bytes) / 1e6;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(exportEveryKind)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
