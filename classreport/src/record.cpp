/*
 * Keeps a practice record in memory, writes it as JSON text and reads it back. Reading goes
 * through a row of gates, each of which fills the error and returns at once: nesting, syntax,
 * format, version, student and check list, then the checks one by one. The record is handed over
 * only after the last gate, so a caller gets either a whole record or a reason. Adding and reading
 * hold to the same cap and drop from the front of the list, which is therefore taken to run from
 * oldest to newest.
 */
#include <classreport/record.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace classreport {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "cyclework-practice-record";

}  // namespace

void addCheck(Record& record, Check check) {
    record.checks.push_back(std::move(check));
    // The excess is cut in one go, however large: a list of 10003 loses its first 3.
    if (record.checks.size() > kMostChecks) {
        record.checks.erase(
            record.checks.begin(),
            record.checks.begin() + std::ptrdiff_t(record.checks.size() - kMostChecks));
    }
}

bool checkedBefore(const Record& record, std::string_view code) {
    return std::any_of(record.checks.begin(), record.checks.end(),
                       [&](const Check& c) { return c.code == code; });
}

std::vector<bool> countingChecks(const Record& record) {
    std::vector<bool> counts;
    counts.reserve(record.checks.size());
    // The views point into the record's own strings, so the record must stay unchanged while this
    // set is in use.
    std::unordered_set<std::string_view> met;
    // The insert stands first so that a check marked seen still uses up its code: for A (seen), A,
    // B the flags are false, false, true.
    for (const Check& c : record.checks) counts.push_back(met.insert(c.code).second && !c.seen);
    return counts;
}

std::string recordJson(const Record& record) {
    json checks = json::array();
    for (const Check& c : record.checks) {
        checks.push_back({{"time", c.time},
                          {"code", c.code},
                          {"kind", c.kind},
                          {"prediction", c.prediction},
                          {"right", c.right},
                          {"beliefs", c.beliefs},
                          {"seen", c.seen}});
    }
    // An empty name is written as the same word parseRecord puts in for one, so the record reads
    // back alike.
    const json file = {{"format", kFormat},
                       {"version", kRecordVersion},
                       {"student", record.student.empty() ? "unnamed" : record.student},
                       {"checks", checks}};
    // Invalid UTF-8 in a prediction is kept as the replacement character.
    return file.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// Counts open brackets outside strings in one pass: for {"a":[{}]} the depth goes 1, 2, 3 and the
// result is 3. It does not check that brackets match in kind; malformed text is left for the
// parser to refuse.
int jsonNesting(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // At the first bracket too deep this gives limit + 1, which is all the caller's
            // comparison needs, and the rest of the text is not scanned.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

namespace {

// The field of that name, or null; never a copy, which for a crafted value
// could be as deep as the text allows.
const json* field(const json& object, const char* name) {
    // The pointer leads into `object` and is good only while that value lives unchanged.
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Null is allowed and gives false. The length is in bytes, not characters, and `most` itself still
// passes.
bool isString(const json* value, std::size_t most) {
    return value && value->is_string() && value->get_ref<const std::string&>().size() <= most;
}

}  // namespace

ReadRecord parseRecord(std::string_view text, ReadOptions options) {
    ReadRecord read;
    // The parser itself keeps no stack, but values as deep as the text
    // allows are refused before any of it is built.
    if (jsonNesting(text, kMostNesting) > kMostNesting) {
        read.error = "is damaged: it is nested deeper than a record is (more than " +
                     std::to_string(kMostNesting) + " levels)";
        return read;
    }
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // which is tested next.
    const json file = json::parse(text.begin(), text.end(), nullptr, false);
    if (file.is_discarded()) {
        read.error = "is not JSON";
        return read;
    }
    const json* format = file.is_object() ? field(file, "format") : nullptr;
    if (!format || *format != kFormat) {
        read.error = "is not a Cyclework practice record";
        return read;
    }
    const json* version = field(file, "version");
    if (!version || !version->is_number()) {
        read.error = "has no version";
        return read;
    }
    // Any number past the newest is newer, however large or however written.
    if (version->is_number_unsigned()
            ? version->get<std::uint64_t>() > std::uint64_t(kRecordVersion)
        : version->is_number_integer() ? version->get<std::int64_t>() > kRecordVersion
                                       : version->get<double>() > kRecordVersion) {
        read.error = "is of a newer version (" + version->dump() + ") than this program reads";
        return read;
    }
    // Numbers above the newest version are gone by now. This turns away 0, negative numbers and
    // anything written as a fraction, even 1.0, which the parser stores as floating point.
    if (!version->is_number_integer() || version->get<std::int64_t>() < 1) {
        read.error = "has no version";
        return read;
    }
    const json* student = field(file, "student");
    const json* checks = field(file, "checks");
    if (!student || !student->is_string() || !checks || !checks->is_array()) {
        read.error = "is damaged: it lacks its student or its checks";
        return read;
    }
    if (student->get_ref<const std::string&>().size() > kMostNameBytes) {
        read.error = "is damaged: its student's name is longer than " +
                     std::to_string(kMostNameBytes) + " bytes";
        return read;
    }
    Record record;
    record.student = student->get<std::string>();
    if (record.student.empty()) record.student = "unnamed";
    // Only the newest are read: older checks would be dropped anyway.
    const std::size_t first = checks->size() > kMostChecks ? checks->size() - kMostChecks : 0;
    record.checks.reserve(checks->size() - first);
    // With 10003 checks `first` is 3, and indexes 3 to 10002 are read.
    for (std::size_t i = first; i < checks->size(); ++i) {
        const json& c = (*checks)[i];
        // Counted from 1 over the whole array, so that a message names the check's place in the
        // file even when older ones were passed over.
        const std::string number = std::to_string(i + 1);
        // An entry that is no object leaves all seven pointers null and so fails the test below
        // like one that lacks its fields.
        const json* time = c.is_object() ? field(c, "time") : nullptr;
        const json* code = c.is_object() ? field(c, "code") : nullptr;
        const json* kind = c.is_object() ? field(c, "kind") : nullptr;
        const json* prediction = c.is_object() ? field(c, "prediction") : nullptr;
        const json* right = c.is_object() ? field(c, "right") : nullptr;
        const json* beliefs = c.is_object() ? field(c, "beliefs") : nullptr;
        const json* seen = c.is_object() ? field(c, "seen") : nullptr;
        const bool sound = time && time->is_number_integer() && code && code->is_string() && kind &&
                           kind->is_string() && prediction && prediction->is_string() && right &&
                           right->is_boolean() && beliefs && beliefs->is_array() && seen &&
                           seen->is_boolean();
        if (!sound) {
            read.error =
                "is damaged: check " + number + " lacks a field or has one of the wrong type";
            return read;
        }
        // Both are known to be strings here, so isString can fail only on their length.
        if (!isString(code, kMostWordBytes) || !isString(kind, kMostWordBytes) ||
            beliefs->size() > kMostBeliefsPerCheck) {
            read.error = "is damaged: check " + number + " has a code, kind or beliefs longer " +
                         "than any exercise has";
            return read;
        }
        Check check;
        check.time = time->get<std::int64_t>();
        check.code = code->get<std::string>();
        check.kind = kind->get<std::string>();
        // The field must be present and a string either way; the option decides only whether its
        // text is kept.
        if (options.predictions) check.prediction = prediction->get<std::string>();
        check.right = right->get<bool>();
        check.seen = seen->get<bool>();
        for (const json& id : *beliefs) {
            if (!isString(&id, kMostWordBytes)) {
                read.error = "is damaged: a belief of check " + number + " is not a name";
                return read;
            }
            check.beliefs.push_back(id.get<std::string>());
        }
        record.checks.push_back(std::move(check));
    }
    // Set last, so that every early return above leaves the optional empty.
    read.record = std::move(record);
    return read;
}

}  // namespace classreport
