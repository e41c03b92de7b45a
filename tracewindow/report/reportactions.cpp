/*
 * Gathers what the two menu actions need through modal dialogs, then hands the work on: a record
 * goes from the practice session to a JSON file, and the chosen files go through the report plugin
 * to a report dialog. openClassReport picks the files and showClassReport loads the plugin, has
 * the files read on a pool thread and shows the result. During the reading a local event loop
 * keeps the window alive, while two atomics carry the cancel request to the worker and the record
 * count back.
 */
#include "report/reportactions.h"

#include "actions/focuskeeper.h"
#include "practice/practicesession.h"
#include "report/classreportdialog.h"
#include "report/reportpluginloader.h"
#include "work/recordstore.h"

#include <classreport/report.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>
#include <QtConcurrent>

#include <atomic>

namespace {
const QString kNameKey = QStringLiteral("practice/studentName");
}  // namespace

ReportActions::ReportActions(QWidget* window, const PracticeSession* practice)
    : QObject(window), window_(window), practice_(practice) {}

// Under the name typed once and kept; it may be changed here each time, or
// left empty ("unnamed").
void ReportActions::exportRecord() {
    const FocusKeeper focus;
    QSettings settings;
    bool ok = false;
    const QString name = QInputDialog::getText(
        window_, tr("Export Practice Record"),
        tr("Your name, as your teacher should see it (you may leave it empty):"), QLineEdit::Normal,
        settings.value(kNameKey).toString(), &ok);
    if (!ok) return;
    // Kept before a file is chosen, so the name is remembered even if the next dialog is
    // cancelled. An empty answer is stored too and replaces the old name.
    settings.setValue(kNameKey, name.trimmed());
    const QString path = QFileDialog::getSaveFileName(
        window_, tr("Export Practice Record"),
        (name.trimmed().isEmpty() ? tr("practice-record") : name.trimmed()) + ".json",
        tr("Practice record (*.json)"));
    if (path.isEmpty()) return;
    classreport::Record record = practice_->record();
    // `record` is a copy, so the name goes into the file and not into the session. A name of
    // blanks counts as empty: "  " is trimmed to "" and written as "unnamed".
    record.student = name.trimmed().isEmpty() ? "unnamed" : name.trimmed().toStdString();
    const QString error = RecordStore::save(record, path);
    if (!error.isEmpty()) {
        QMessageBox::warning(window_, tr("Export Practice Record"),
                             tr("The practice record could not be written to %1: %2")
                                 .arg(QDir::toNativeSeparators(path), error));
    }
}

void ReportActions::openClassReport() {
    const FocusKeeper focus;
    const QStringList files = QFileDialog::getOpenFileNames(
        window_, tr("Class Report"), QString(),
        tr("Practice records and ZIPs of them (*.json *.zip);;All files (*)"));
    if (files.isEmpty()) return;
    showClassReport(files);
}

void ReportActions::showClassReport(const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& f : files) paths.push_back(QFile::encodeName(f).toStdString());
    QString why;
    const ClassReportPlugin* plugin = ReportPluginLoader::plugin(&why);
    if (!plugin) {
        QMessageBox box(QMessageBox::Warning, tr("Class Report"),
                        tr("The class report cannot be made: its part of Cyclework Trace is "
                           "missing or damaged. Reinstalling Cyclework mends this.\n\n%1")
                            .arg(why),
                        QMessageBox::Ok, window_);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }

    // Handed-in files may be many and large: they are read on a thread of
    // their own, and the window stays responsive with a way out.
    QProgressDialog progress(tr("Reading the practice records..."), tr("Cancel"), 0, 0, window_);
    progress.setWindowTitle(tr("Reading Practice Records"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    // Both threads touch these two, hence the atomics. The option functions hold references to
    // them, so this function may not return while the worker still runs.
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> read{0};
    classreport::GatherOptions options;
    options.cancelled = [&cancel] { return cancel.load(); };
    options.progress = [&read](std::size_t records) { read = records; };
    struct Result {
        classreport::Gathered gathered;
        classreport::ClassReport report;
    };
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    // Cancel only raises the flag and does not quit the loop. The loop ends when the worker has
    // seen the flag and finished.
    connect(&progress, &QProgressDialog::canceled, &loop, [&cancel] { cancel = true; });
    QTimer tick;
    // Widgets belong to the GUI thread, so the worker only stores the count and this timer fetches
    // it, five times a second at 200 ms.
    connect(&tick, &QTimer::timeout, &progress, [&] {
        progress.setLabelText(
            tr("Reading the practice records: %1 read so far...").arg(read.load()));
    });
    tick.start(200);
    // The captures are copies, but the functions inside `options` still refer to the locals above.
    // A cancelled reading keeps an empty report, as none is made of half a class.
    watcher.setFuture(QtConcurrent::run([plugin, paths, options] {
        Result result{plugin->gather(paths, options), {}};
        if (!result.gathered.cancelled) result.report = classreport::makeReport(result.gathered);
        return result;
    }));
    // Until the reading ends, a cancelled one too: it stops at the next
    // record, and what it captured lives here.
    if (!watcher.isFinished()) loop.exec();
    tick.stop();
    progress.reset();
    Result result = watcher.result();
    // Tested before the empty case: a reading cancelled ahead of its first record has no records
    // either, and must not be reported as unreadable files.
    if (result.gathered.cancelled) return;
    if (result.gathered.records.empty()) {
        QStringList skipped;
        for (const std::string& line : result.gathered.skipped) {
            skipped << QString::fromStdString(line);
        }
        QMessageBox box(QMessageBox::Warning, tr("Class Report"),
                        tr("No practice record could be read:\n%1").arg(skipped.join('\n')),
                        QMessageBox::Ok, window_);
        // Every word here comes from the files: none of it is markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    ClassReportDialog dialog(std::move(result.report), window_);
    dialog.exec();
}
