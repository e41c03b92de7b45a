#pragma once

#include <classreport/gathered.h>

#include <cstdint>
#include <string>
#include <vector>

namespace classreport {

// What a teacher hands over: records, folders of them, or ZIPs of them (as a
// platform's "download all submissions" gives). Any of them may be damaged,
// hostile or huge: each is read within bounds that hold before any parsing,
// and one that cannot be read is skipped with its reason, never thrown.
// This part alone reads ZIPs (libzip): what links only the record and the
// report needs none of it.
inline constexpr std::uint64_t kMostZipEntries = 5000;
inline constexpr std::uint64_t kMostZipBytes = 500ull * 1024 * 1024;      // one ZIP, unpacked
inline constexpr std::uint64_t kMostZipFileBytes = 200ull * 1024 * 1024;  // one ZIP as it is
// Across the whole report: what is unpacked and read, and the records kept.
inline constexpr std::uint64_t kMostTotalBytes = 2048ull * 1024 * 1024;
inline constexpr std::size_t kMostRecords = 100000;

Gathered gatherRecords(const std::vector<std::string>& paths, const GatherOptions& options = {});

}  // namespace classreport
