#pragma once

#include <classreport/record.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace classreport {

// A record file is read within this, whoever wrote it.
inline constexpr std::uint64_t kMostRecordBytes = 10ull * 1024 * 1024;

// A record as the report needs it, tallied as it is read, so that the
// report's memory grows with its students, not with their checks.
struct Source {
    std::string name;  // the file, or "ZIP:entry"
    std::string student;
    int checks = 0;
    int right = 0;
    // The beliefs named, with how often, most often first.
    std::vector<std::pair<std::string, int>> beliefs;
    std::vector<std::string> mastered;  // kinds
};

// What a gathering of handed-in files found (sources.h).
struct Gathered {
    std::vector<Source> records;
    // One line for each file or entry left out, or checks left out of a
    // record, naming it and why.
    std::vector<std::string> skipped;
    bool cancelled = false;
};

struct GatherOptions {
    // Asked between records: true stops the reading.
    std::function<bool()> cancelled;
    // Told after each record or source read, with the records read so far.
    std::function<void(std::size_t records)> progress;
};

// One record file, read as any source is (a regular file only, within
// kMostRecordBytes, never waiting); `missing` says there was no file at all.
ReadRecord readRecordFile(const std::string& path, bool* missing = nullptr,
                          ReadOptions options = {});

// A record's tally, its checks held against the kinds and beliefs there
// are: those of a kind or belief Cyclework does not know are left out, and
// `skipped` says so.
Source tallyRecord(std::string name, const Record& record, std::vector<std::string>& skipped);

// A text from a file (a name, a file name) made safe to print: line breaks,
// tabs and other control characters are written as escapes (\n, \t, \x1b).
std::string printable(std::string_view text);

}  // namespace classreport
