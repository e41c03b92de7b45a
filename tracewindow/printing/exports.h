#pragma once

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

struct ClassSheet;
struct ProgramRun;
struct WorksheetOptions;

// What a run can be written out as. Each returns why it failed, or an empty
// string; a failure leaves no half-written file.

// The trace table as CSV, or as Markdown for a .md or .markdown name: the
// same table as `cyclework-run --trace` writes.
QString writeTraceFile(const ProgramRun& run, const QString& path);

// The worksheet as a PDF.
QString writeWorksheetPdf(const ProgramRun& run, const QString& path,
                          const WorksheetOptions& options);

// `count` exercises of one kind, from `seed` on, each a sheet titled with
// its code: all with different numbers where the kind has that many.
std::vector<ClassSheet> classSetSheets(std::string_view kind, int count, std::uint64_t seed);

// The class set as a PDF.
QString writeClassSetPdf(const std::vector<ClassSheet>& sheets, const QString& path);
