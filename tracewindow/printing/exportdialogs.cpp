/*
 * Takes each export from the menu command through its questions to the written file or the
 * printer. The trace and worksheet commands do their work inside whenRun and read the run from the
 * scheduler there, while the class set does not use the open program. A refusal comes before any
 * question, and an empty path or an empty optional means the user cancelled, which ends the
 * command quietly. The writers answer with an error text: an empty one leads to sayWritten, any
 * other to a message box.
 */
#include "printing/exportdialogs.h"

#include "actions/focuskeeper.h"
#include "practice/classsetdialog.h"
#include "printing/exports.h"
#include "printing/worksheetdialog.h"
#include "run/programrun.h"
#include "run/runscheduler.h"
#include "work/workspace.h"

#include <accessibility/announcer.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QStatusBar>

// The window is also the QObject parent and so deletes this object; the other pointers are
// borrowed and have to stay valid as long as it is used.
ExportDialogs::ExportDialogs(QMainWindow* window, RunScheduler* runs, const Workspace* workspace,
                             Announcer* announcer)
    : QObject(window), window_(window), runs_(runs), workspace_(workspace), announcer_(announcer) {}

void ExportDialogs::sayWritten(const QString& text, int milliseconds) {
    window_->statusBar()->showMessage(text, milliseconds);
    announcer_->announce(text);
}

std::optional<WorksheetOptions> ExportDialogs::askWorksheetOptions() {
    // No run and a cancelled dialog give the same empty result, so callers just stop.
    const ProgramRun* run = runs_->current().get();
    if (!run) return std::nullopt;
    // The table is read only when the program ran; otherwise the dialog is told of 0 rows.
    WorksheetDialog dialog(run->ran() ? int(run->table->rowCount()) : 0, run->ran(), window_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.options(tr("Worksheet: %1").arg(workspace_->displayName()));
}

void ExportDialogs::reportWriteFailure(const QString& caption, const QString& what,
                                       const QString& path, const QString& error) {
    // An empty error means success, so callers can pass on every result without testing it first.
    if (error.isEmpty()) return;
    QMessageBox::critical(
        window_, caption,
        tr("The %1 could not be written to %2: %3.").arg(what, QFileInfo(path).fileName(), error));
}

void ExportDialogs::chooseExportTrace() {
    runs_->whenRun([this] {
        // A named local, so it lasts until the lambda ends, across the dialogs and every early
        // return.
        const FocusKeeper focus;
        const ProgramRun* run = runs_->current().get();
        if (!run || !run->ran()) {
            QMessageBox::information(window_, tr("Export Trace"),
                                     tr("The program has errors, so it does not run and has no "
                                        "trace to export. Mend them first (see Problems)."));
            return;
        }
        QString filter;
        const QString path = QFileDialog::getSaveFileName(
            window_, tr("Export Trace"), tr("trace.csv"),
            tr("CSV for a spreadsheet (*.csv);;Markdown table (*.md)"), &filter);
        if (path.isEmpty()) return;
        QString target = path;
        // The filter matters only for a name without an ending: "trace" under the Markdown filter
        // becomes "trace.md". A typed ending is kept, and writeTraceFile picks the format from it,
        // so "trace.md" under the CSV filter is still Markdown.
        if (QFileInfo(target).suffix().isEmpty()) {
            target += filter.contains("*.md") ? ".md" : ".csv";
        }
        // The run is fetched again because the file dialog had its own event loop, during which
        // the current run may have changed. writeTraceFile asks ran() for itself, so a run with
        // errors comes back as an error text.
        const QString error = writeTraceFile(*runs_->current(), target);
        reportWriteFailure(tr("Export Trace"), tr("trace"), target, error);
        if (error.isEmpty()) {
            sayWritten(tr("Wrote the trace to %1").arg(QDir::toNativeSeparators(target)), 5000);
        }
    });
}

// Said before any question about the sheet: there would be no sheet.
bool ExportDialogs::refuseWorksheet(const QString& title) {
    // Dereferences the current run, so there has to be one; both callers ask from inside whenRun.
    const QString why = worksheetRefusal(*runs_->current());
    if (why.isEmpty()) return false;
    QMessageBox::information(window_, title, why);
    return true;
}

void ExportDialogs::chooseExportWorksheet() {
    runs_->whenRun([this] {
        const FocusKeeper focus;
        if (refuseWorksheet(tr("Export Worksheet"))) return;
        const auto options = askWorksheetOptions();
        if (!options) return;
        const QString path = QFileDialog::getSaveFileName(window_, tr("Export Worksheet"),
                                                          tr("worksheet.pdf"), tr("PDF (*.pdf)"));
        if (path.isEmpty()) return;
        const QString error = writeWorksheetPdf(*runs_->current(), path, *options);
        reportWriteFailure(tr("Export Worksheet"), tr("worksheet"), path, error);
        if (error.isEmpty()) {
            sayWritten(tr("Wrote the worksheet to %1").arg(QDir::toNativeSeparators(path)), 5000);
        }
    });
}

// Different exercises, a sheet each, for a class; or the same kinds as a
// question bank for the class's learning platform.
void ExportDialogs::chooseExportClassSet() {
    // No whenRun here: the sheets come from newly made exercises, so there is no run to wait for.
    const FocusKeeper focus;
    ClassSetDialog dialog(window_);
    // A file that could not be written brings the dialog back, as it was.
    while (dialog.exec() == QDialog::Accepted) {
        const QString path = askClassSetPath(dialog.output());
        // Cancelling the file dialog ends the whole command; only a failed write goes round again.
        // The same dialog object is shown each time, which is what keeps its choices.
        if (path.isEmpty()) return;
        if (writeClassSet(dialog, path)) return;
    }
}

QString ExportDialogs::askClassSetPath(ClassSetDialog::Output output) {
    switch (output) {
        case ClassSetDialog::Output::Pdf:
            return QFileDialog::getSaveFileName(window_, tr("Export Class Set"), tr("classset.pdf"),
                                                tr("PDF (*.pdf)"));
        case ClassSetDialog::Output::MoodleXml:
            return QFileDialog::getSaveFileName(window_, tr("Export Class Set"), tr("classset.xml"),
                                                tr("Moodle XML (*.xml)"));
        // Covers GIFT, the one remaining format writeClassSet tells apart.
        default:
            return QFileDialog::getSaveFileName(window_, tr("Export Class Set"),
                                                tr("classset.gift"), tr("GIFT (*.gift *.txt)"));
    }
}

bool ExportDialogs::writeClassSet(const ClassSetDialog& dialog, const QString& path) {
    const ClassSetDialog::Output output = dialog.output();
    ClassSetRequest request;
    request.kinds = dialog.kinds();
    request.atRandom = dialog.atRandom();
    request.count = dialog.count();
    // Gives 0 to 999999, drawn anew on each call, so a second try after a failed write makes a
    // different set.
    request.seed = QRandomGenerator::global()->bounded(1000000u);
    // Both question bank formats share this branch and differ only in the BankFormat passed on.
    if (output != ClassSetDialog::Output::Pdf) {
        QStringList leftOut;
        const QString error = writeQuestionBank(
            request,
            output == ClassSetDialog::Output::MoodleXml ? BankFormat::MoodleXml : BankFormat::Gift,
            dialog.styles(), path, leftOut);
        reportWriteFailure(tr("Export Class Set"), tr("question bank"), path, error);
        if (!error.isEmpty()) return false;
        // Whatever the bank had to leave out is added in brackets, joined by semicolons; with
        // nothing left out the brackets go too.
        sayWritten(
            tr("Wrote the question bank to %1").arg(QDir::toNativeSeparators(path)) +
                (leftOut.isEmpty() ? QString() : QStringLiteral(" (") + leftOut.join("; ") + ")"),
            8000);
        return true;
    }
    const std::vector<ClassSheet> sheets = classSetSheets(request);
    const QString error = writeClassSetPdf(sheets, path);
    reportWriteFailure(tr("Export Class Set"), tr("class set"), path, error);
    if (!error.isEmpty()) return false;
    // Counts the sheets really made, which can be fewer than were asked for. tr() fills %n, and
    // arg() then fills %1 with the path.
    sayWritten(tr("Wrote %n sheet(s) to %1", nullptr, int(sheets.size()))
                   .arg(QDir::toNativeSeparators(path)),
               5000);
    return true;
}

void ExportDialogs::printWorksheetDialog() {
    runs_->whenRun([this] {
        const FocusKeeper focus;
        if (refuseWorksheet(tr("Print Worksheet"))) return;
        const auto options = askWorksheetOptions();
        if (!options) return;
        // The dialog writes the user's choices into this printer, so it is declared first and
        // outlives the dialog that points to it.
        QPrinter printer;
        QPrintDialog dialog(&printer, window_);
        if (dialog.exec() != QDialog::Accepted) return;
        printWorksheet(*runs_->current().get(), *options, printer);
    });
}
