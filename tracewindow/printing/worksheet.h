#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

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
// `page` is the printable area in the document's units; the parts are laid
// out on pages of that size (see SheetPages).
std::unique_ptr<QTextDocument> makeWorksheet(const ProgramRun& run, const WorksheetOptions& options,
                                             QSizeF page);

// Prints the worksheet on a PDF writer or a printer, on the paper of the
// locale's paper setting (LC_PAPER: Letter for en_US or en_CA, else A4).
void printWorksheet(const ProgramRun& run, const WorksheetOptions& options,
                    QPagedPaintDevice& device);

// A class set: one worksheet per program, each titled with its code, then
// one answer key for them all, a row a sheet.
struct ClassSheet {
    std::shared_ptr<const ProgramRun> run;
    WorksheetOptions options;
    // The answer key's row: the exercise's code, its output and, for each
    // belief it tells apart, the belief and the output it gives.
    QString code;
    QString output;
    QStringList beliefOutputs;
};
std::unique_ptr<QTextDocument> makeClassSet(const std::vector<ClassSheet>& sheets, QSizeF page);
void printClassSet(const std::vector<ClassSheet>& sheets, QPagedPaintDevice& device);

// The paper of a locale named as in LANG ("en_CA.UTF-8"), by its country,
// for where that locale is not installed.
QPageSize::PageSizeId paperOfLocale(const QString& name);

// The most rows a worksheet's table offers by default.
inline constexpr int kMaxWorksheetRows = 1000;

// The rows of an empty table for a run of `steps` steps: a few to spare,
// rounded up to a multiple of five (of ten past 30), so that the sheet does
// not tell how many steps the run makes.
int sheetRows(int steps);
