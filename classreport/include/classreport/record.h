#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classreport {

// A student's practice record, as handed in: every check made in Practice.
// Its file is JSON, described in docs/practice-record.md.
inline constexpr int kRecordVersion = 1;
// The newest checks kept; older ones go first.
inline constexpr std::size_t kMostChecks = 10000;

struct Check {
    std::int64_t time = 0;  // seconds since 1970
    std::string code;       // the exercise's, as "while-div-12"
    std::string kind;
    std::string prediction;  // as typed
    bool right = false;
    std::vector<std::string> beliefs;  // ids of the beliefs named
    bool seen = false;                 // the output or trace was shown before the check
};

struct Record {
    std::string student;  // as typed; "unnamed" when none was given
    std::vector<Check> checks;
};

// Adds a check, dropping the oldest past kMostChecks.
void addCheck(Record& record, Check check);

// The record's file text.
std::string recordJson(const Record& record);

struct ReadRecord {
    std::optional<Record> record;
    std::string error;  // why the text is no record
};

ReadRecord parseRecord(std::string_view text);

}  // namespace classreport
