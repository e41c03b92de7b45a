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

// Bounds a record is read within, whoever wrote it. A record is flat: an
// object holding an array of objects that hold arrays of names, four levels
// deep; a file nested deeper is refused before it is parsed.
inline constexpr int kMostNesting = 8;
inline constexpr std::size_t kMostNameBytes = 1000;  // the student's name
inline constexpr std::size_t kMostWordBytes = 200;   // a code, a kind, a belief's id
inline constexpr std::size_t kMostBeliefsPerCheck = 64;

struct Check {
    std::int64_t time = 0;  // seconds since 1970
    std::string code;       // the exercise's, as "while-div-12"
    std::string kind;
    std::string prediction;  // as typed
    bool right = false;
    std::vector<std::string> beliefs;  // ids of the beliefs named
    // The answer was shown before the check: by the output, the trace, a
    // step, a copy, or an earlier check of the same exercise.
    bool seen = false;
};

struct Record {
    std::string student;  // as typed; "unnamed" when none was given
    std::vector<Check> checks;
};

// Adds a check, dropping the oldest past kMostChecks.
void addCheck(Record& record, Check check);

// Whether a check of `code` now would come after the answer was shown by an
// earlier check of the same exercise in the record.
bool checkedBefore(const Record& record, std::string_view code);

// Which checks count, one flag a check: each exercise's first check, unless
// its answer was shown before it. A record from before re-checks were marked
// seen is read by the same rule: its later checks of an exercise count for
// nothing.
std::vector<bool> countingChecks(const Record& record);

// The record's file text.
std::string recordJson(const Record& record);

struct ReadRecord {
    std::optional<Record> record;
    std::string error;  // why the text is no record
};

struct ReadOptions {
    // The class report never shows a prediction: it need not keep them.
    bool predictions = true;
};

// Reads a record's text within the bounds above, in time linear in its
// size; a check past the newest kMostChecks is not read at all.
ReadRecord parseRecord(std::string_view text, ReadOptions options = {});

// The deepest nesting of arrays and objects in a JSON text, found without
// parsing it (strings skipped); stops counting past `limit`.
int jsonNesting(std::string_view text, int limit);

}  // namespace classreport
