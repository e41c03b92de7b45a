// The class report of a large class: 200 records of 1,000 checks each (and
// 2,000 of them, a whole school), written to a folder once, then read and
// reported; and one record of as many checks as are kept. Each with the
// process's peak memory: run one at a time (scripts/bench does).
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

// Builds the same record for the same arguments, so that runs can be compared. The kind is picked
// by c + s, so each student starts one kind further on than the one before.
classreport::Record studentRecord(int s, int checks) {
    const auto kinds = teaching::exerciseKinds();
    const auto beliefs = teaching::misconceptions();
    classreport::Record record;
    record.student = "Student " + std::to_string(s);
    for (int c = 0; c < checks; ++c) {
        classreport::Check check;
        const auto& kind = kinds[std::size_t(c + s) % kinds.size()];
        check.time = 1'700'000'000 + c;
        check.kind = std::string(kind.name);
        check.code = check.kind + "-" + std::to_string(c / 2);
        check.prediction = "1\n2\n3";
        // One check in three is right: for s = 0 and 1,000 checks, c = 0, 3 and so on up to 999
        // are, 334 in all. The other 666 each name one belief.
        check.right = (c + s) % 3 == 0;
        if (!check.right) {
            check.beliefs.emplace_back(beliefs[std::size_t(c * 7 + s) % beliefs.size()].id);
        }
        record.checks.push_back(std::move(check));
    }
    return record;
}

fs::path writeClass(int students) {
    const fs::path dir = fs::temp_directory_path() / "cyclework-bench-class";
    // Files left by a run that was stopped early would otherwise be read as further students.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int s = 0; s < students; ++s) {
        const classreport::Record record = studentRecord(s, 1000);
        // The temporary stream closes at the end of the statement, so each file is complete before
        // the next is begun.
        std::ofstream(dir / ("student-" + std::to_string(s) + ".json"))
            << classreport::recordJson(record);
    }
    return dir;
}

void reportAClass(benchmark::State& state) {
    const fs::path dir = writeClass(int(state.range(0)));
    std::size_t students = 0;
    for (auto _ : state) {
        const auto report = classreport::makeReport(classreport::gatherRecords({dir.string()}));
        std::ostringstream text;
        classreport::writeReportText(report, text);
        students = report.students.size();
        benchmark::DoNotOptimize(text);
    }
    // The peak covers the whole process, writeClass included, and never falls: a second benchmark
    // in the same process starts from the first one's peak. Linux gives it in kilobytes, hence the
    // division by 1024.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["students"] = double(students);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(reportAClass)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void readAFullRecord(benchmark::State& state) {
    const std::string text =
        classreport::recordJson(studentRecord(0, int(classreport::kMostChecks)));
    std::size_t checks = 0;
    for (auto _ : state) {
        const auto read = classreport::parseRecord(text, {.predictions = false});
        // A record that fails to parse shows up as 0 in the counter.
        checks = read.record ? read.record->checks.size() : 0;
    }
    state.counters["checks"] = double(checks);
}
BENCHMARK(readAFullRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
