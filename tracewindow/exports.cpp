/*
 * Writes a run out as a trace table or a worksheet PDF, both through writeFileAtomically, whose
 * result is handed on as the reason for a failure.
 */
#include "exports.h"

#include "atomicwrite.h"
#include "programrun.h"
#include "worksheet.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPdfWriter>

QString writeTraceFile(const ProgramRun& run, const QString& path) {
    // Has to come first, as the table is dereferenced below.
    if (!run.ran()) {
        return QCoreApplication::translate("Exports", "the program has errors, so it has no trace");
    }
    // The ending alone decides, in either case: "a.MD" gives Markdown, and a name with some other
    // ending or none gives CSV.
    const bool markdown = path.endsWith(".md", Qt::CaseInsensitive) ||
                          path.endsWith(".markdown", Qt::CaseInsensitive);
    const std::string table = pseudocode::formatTable(
        *run.table, markdown ? pseudocode::TableFormat::Markdown : pseudocode::TableFormat::Csv);
    return writeFileAtomically(path, QByteArray(table.data(), qsizetype(table.size())));
}

QString writeWorksheetPdf(const ProgramRun& run, const QString& path,
                          const WorksheetOptions& options) {
    return writeFileAtomically(path, [&](QIODevice& file) {
        // The writer lives only within the callback, so it cannot touch the file after the
        // callback returns.
        QPdfWriter writer(&file);
        writer.setTitle(options.title);
        writer.setCreator(QStringLiteral("Cyclework Trace"));
        printWorksheet(run, options, writer);
        return true;
    });
}
