#pragma once

#include <classreport/record.h>

#include <cstdint>
#include <string>
#include <vector>

namespace classreport {

// What a teacher hands over: records, folders of them, or ZIPs of them (as a
// platform's "download all submissions" gives). A ZIP is read within bounds,
// so that a crafted one cannot fill the memory.
inline constexpr std::uint64_t kMostRecordBytes = 10ull * 1024 * 1024;
inline constexpr std::uint64_t kMostZipEntries = 5000;
inline constexpr std::uint64_t kMostZipBytes = 500ull * 1024 * 1024;

struct Source {
    std::string name;  // the file, or "ZIP:entry"
    Record record;
};

struct Gathered {
    std::vector<Source> records;
    // One line for each file or entry left out, naming it and why.
    std::vector<std::string> skipped;
};

Gathered gatherRecords(const std::vector<std::string>& paths);

}  // namespace classreport
