#pragma once

#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;
struct ProgramRun;

// A printable worksheet of a program: its lines, numbered and styled, an
// empty trace table with the right columns, and ruled lines for the
// predicted output; optionally an answer key with the full trace and the
// output on a page of its own.
struct WorksheetOptions {
    QString title;
    int rows = 0;  // rows of the empty table
    bool answerKey = false;
};

// The worksheet as a document; `run` may be one whose program has errors
// (then there is no answer key and the table has only its Step and Line
// columns).
std::unique_ptr<QTextDocument> makeWorksheet(const ProgramRun& run,
                                             const WorksheetOptions& options);

// Prints the worksheet on a PDF writer or a printer, on the page size of the
// locale (A4, or Letter where the locale measures in inches).
void printWorksheet(const ProgramRun& run, const WorksheetOptions& options,
                    QPagedPaintDevice& device);

// A class set: one worksheet per program, each titled with its code, and all
// their answer keys together at the end.
struct ClassSheet {
    std::shared_ptr<const ProgramRun> run;
    WorksheetOptions options;
};
std::unique_ptr<QTextDocument> makeClassSet(const std::vector<ClassSheet>& sheets);
void printClassSet(const std::vector<ClassSheet>& sheets, QPagedPaintDevice& device);

// The most rows a worksheet's table offers by default.
inline constexpr int kMaxWorksheetRows = 1000;
