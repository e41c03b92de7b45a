#pragma once

#include <classreport/record.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace classreport {

// What a teacher hands over: records, folders of them, or ZIPs of them (as a
// platform's "download all submissions" gives). Any of them may be damaged,
// hostile or huge: each is read within bounds that hold before any parsing,
// and one that cannot be read is skipped with its reason, never thrown.
inline constexpr std::uint64_t kMostRecordBytes = 10ull * 1024 * 1024;
inline constexpr std::uint64_t kMostZipEntries = 5000;
inline constexpr std::uint64_t kMostZipBytes = 500ull * 1024 * 1024;      // one ZIP, unpacked
inline constexpr std::uint64_t kMostZipFileBytes = 200ull * 1024 * 1024;  // one ZIP as it is
// Across the whole report: what is unpacked and read, and the records kept.
inline constexpr std::uint64_t kMostTotalBytes = 2048ull * 1024 * 1024;
inline constexpr std::size_t kMostRecords = 100000;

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

Gathered gatherRecords(const std::vector<std::string>& paths, const GatherOptions& options = {});

// One record file, read as any source is (a regular file only, within
// kMostRecordBytes, never waiting); `missing` says there was no file at all.
ReadRecord readRecordFile(const std::string& path, bool* missing = nullptr,
                          ReadOptions options = {});

// A record's tally, its checks held against the kinds and beliefs there
// are: those of a kind or belief Cyclework does not know are left out, and
// `skipped` says so. Exported for the window's own record and the tests.
Source tallyRecord(std::string name, const Record& record, std::vector<std::string>& skipped);

// A text from a file (a name, a file name) made safe to print: line breaks,
// tabs and other control characters are written as escapes (\n, \t, \x1b).
std::string printable(std::string_view text);

}  // namespace classreport
