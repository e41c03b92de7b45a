#include <classreport/record.h>

#include <nlohmann/json.hpp>

namespace classreport {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "cyclework-practice-record";

}  // namespace

void addCheck(Record& record, Check check) {
    record.checks.push_back(std::move(check));
    if (record.checks.size() > kMostChecks) {
        record.checks.erase(
            record.checks.begin(),
            record.checks.begin() + std::ptrdiff_t(record.checks.size() - kMostChecks));
    }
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
    const json file = {{"format", kFormat},
                       {"version", kRecordVersion},
                       {"student", record.student.empty() ? "unnamed" : record.student},
                       {"checks", checks}};
    // Invalid UTF-8 in a prediction is kept as the replacement character.
    return file.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

ReadRecord parseRecord(std::string_view text) {
    ReadRecord read;
    const json file = json::parse(text.begin(), text.end(), nullptr, false);
    if (file.is_discarded()) {
        read.error = "is not JSON";
        return read;
    }
    if (!file.is_object() || file.value("format", json()) != kFormat) {
        read.error = "is not a Cyclework practice record";
        return read;
    }
    const json& version = file.value("version", json());
    if (!version.is_number_integer() || version.get<std::int64_t>() < 1) {
        read.error = "has no version";
        return read;
    }
    if (version.get<std::int64_t>() > kRecordVersion) {
        read.error = "is of a newer version (" + std::to_string(version.get<std::int64_t>()) +
                     ") than this program reads";
        return read;
    }
    const json& student = file.value("student", json());
    const json& checks = file.value("checks", json());
    if (!student.is_string() || !checks.is_array()) {
        read.error = "is damaged: it lacks its student or its checks";
        return read;
    }
    Record record;
    record.student = student.get<std::string>();
    if (record.student.empty()) record.student = "unnamed";
    for (const json& c : checks) {
        const bool sound =
            c.is_object() && c.value("time", json()).is_number_integer() &&
            c.value("code", json()).is_string() && c.value("kind", json()).is_string() &&
            c.value("prediction", json()).is_string() && c.value("right", json()).is_boolean() &&
            c.value("beliefs", json()).is_array() && c.value("seen", json()).is_boolean();
        if (!sound) {
            read.error = "is damaged: check " + std::to_string(record.checks.size() + 1) +
                         " lacks a field or has one of the wrong type";
            return read;
        }
        Check check;
        check.time = c["time"].get<std::int64_t>();
        check.code = c["code"].get<std::string>();
        check.kind = c["kind"].get<std::string>();
        check.prediction = c["prediction"].get<std::string>();
        check.right = c["right"].get<bool>();
        check.seen = c["seen"].get<bool>();
        for (const json& id : c["beliefs"]) {
            if (!id.is_string()) {
                read.error = "is damaged: a belief of check " +
                             std::to_string(record.checks.size() + 1) + " is not a name";
                return read;
            }
            check.beliefs.push_back(id.get<std::string>());
        }
        addCheck(record, std::move(check));
    }
    read.record = std::move(record);
    return read;
}

}  // namespace classreport
