// libFuzzer over the practice record reader (scripts/fuzz): any bytes a
// student may hand in, read as a record, tallied and reported in every form.
#include <classreport/record.h>
#include <classreport/report.h>
#include <classreport/sources.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const classreport::ReadRecord read = classreport::parseRecord(text);
    if (!read.record) return 0;
    // What is read is written back the same.
    const classreport::ReadRecord again =
        classreport::parseRecord(classreport::recordJson(*read.record));
    if (!again.record || again.record->checks.size() != read.record->checks.size())
        __builtin_trap();
    classreport::Gathered gathered;
    gathered.records.push_back(
        classreport::tallyRecord("fuzz.json", *read.record, gathered.skipped));
    const classreport::ClassReport report = classreport::makeReport(gathered);
    std::ostringstream printed;
    classreport::writeReportText(report, printed);
    // No control character from the record reaches a terminal: only the
    // report's own line breaks.
    for (const char c : printed.str()) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) __builtin_trap();
    }
    std::ostringstream forms;
    classreport::writeReportJson(report, forms);
    classreport::writeReportCsv(report, forms);
    return 0;
}
