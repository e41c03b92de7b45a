#include "printing/exports.h"

#include "printing/worksheet.h"
#include "run/programrun.h"
#include "work/atomicwrite.h"

#include <teaching/exercises.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QPdfWriter>

#include <algorithm>
#include <set>

QString writeTraceFile(const ProgramRun& run, const QString& path) {
    if (!run.ran()) {
        return QCoreApplication::translate("Exports", "the program has errors, so it has no trace");
    }
    const bool markdown = path.endsWith(".md", Qt::CaseInsensitive) ||
                          path.endsWith(".markdown", Qt::CaseInsensitive);
    const std::string table = pseudocode::formatTable(
        *run.table, markdown ? pseudocode::TableFormat::Markdown : pseudocode::TableFormat::Csv);
    return writeFileAtomically(path, QByteArray(table.data(), qsizetype(table.size())));
}

QString writeWorksheetPdf(const ProgramRun& run, const QString& path,
                          const WorksheetOptions& options) {
    return writeFileAtomically(path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(options.title);
        writer.setCreator(QStringLiteral("Cyclework Trace"));
        printWorksheet(run, options, writer);
        return true;
    });
}

std::vector<ClassSheet> classSetSheets(std::string_view kind, int count, std::uint64_t seed) {
    std::vector<ClassSheet> sheets;
    std::set<std::string> programs;
    std::set<std::uint64_t> used;
    const auto add = [&](std::uint64_t s, bool onlyNew) {
        if (used.count(s)) return;
        const auto exercise = teaching::makeExercise(kind, s);
        if (!exercise || (onlyNew && programs.count(exercise->program))) return;
        programs.insert(exercise->program);
        used.insert(s);
        auto run = ProgramRun::make(exercise->program);
        WorksheetOptions options;
        options.title = QCoreApplication::translate("Exports", "Exercise %1")
                            .arg(QString::fromStdString(exercise->code));
        options.rows = int(run->table->rowCount());
        options.answerKey = true;
        sheets.push_back({std::move(run), options});
    };
    // Different numbers first; a kind with fewer variants than sheets then
    // repeats some under codes of their own.
    const std::uint64_t tries = 50u * std::uint64_t(std::max(count, 0));
    for (std::uint64_t s = seed; int(sheets.size()) < count && s < seed + tries; ++s) add(s, true);
    for (std::uint64_t s = seed; int(sheets.size()) < count && s < seed + tries; ++s) add(s, false);
    return sheets;
}

QString writeClassSetPdf(const std::vector<ClassSheet>& sheets, const QString& path) {
    return writeFileAtomically(path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(QCoreApplication::translate("Exports", "Class set"));
        writer.setCreator(QStringLiteral("Cyclework Trace"));
        printClassSet(sheets, writer);
        return true;
    });
}
