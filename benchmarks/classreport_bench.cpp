// The class report of a large class: 200 records of 1,000 checks each,
// written to a folder once, then read and reported; with the process's peak
// memory.
#include <classreport/record.h>
#include <classreport/report.h>
#include <classreport/sources.h>
#include <teaching/exercises.h>
#include <teaching/misconceptions.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path writeClass() {
    const fs::path dir = fs::temp_directory_path() / "cyclework-bench-class";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto kinds = teaching::exerciseKinds();
    const auto beliefs = teaching::misconceptions();
    for (int s = 0; s < 200; ++s) {
        classreport::Record record;
        record.student = "Student " + std::to_string(s);
        for (int c = 0; c < 1000; ++c) {
            classreport::Check check;
            const auto& kind = kinds[std::size_t(c + s) % kinds.size()];
            check.time = 1'700'000'000 + c;
            check.kind = std::string(kind.name);
            check.code = check.kind + "-" + std::to_string(c / 2);
            check.prediction = "1\n2\n3";
            check.right = (c + s) % 3 == 0;
            if (!check.right) {
                check.beliefs.emplace_back(beliefs[std::size_t(c * 7 + s) % beliefs.size()].id);
            }
            record.checks.push_back(std::move(check));
        }
        std::ofstream(dir / ("student-" + std::to_string(s) + ".json"))
            << classreport::recordJson(record);
    }
    return dir;
}

void reportALargeClass(benchmark::State& state) {
    const fs::path dir = writeClass();
    std::size_t students = 0;
    for (auto _ : state) {
        const auto report = classreport::makeReport(classreport::gatherRecords({dir.string()}));
        std::ostringstream text;
        classreport::writeReportText(report, text);
        students = report.students.size();
        benchmark::DoNotOptimize(text);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["students"] = double(students);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(reportALargeClass)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
