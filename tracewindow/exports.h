#pragma once

#include <QString>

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
