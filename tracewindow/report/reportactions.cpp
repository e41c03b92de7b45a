#include "report/reportactions.h"

#include "actions/focuskeeper.h"
#include "practice/practicesession.h"
#include "report/classreportdialog.h"
#include "work/recordstore.h"

#include <classreport/report.h>

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>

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
    settings.setValue(kNameKey, name.trimmed());
    const QString path = QFileDialog::getSaveFileName(
        window_, tr("Export Practice Record"),
        (name.trimmed().isEmpty() ? tr("practice-record") : name.trimmed()) + ".json",
        tr("Practice record (*.json)"));
    if (path.isEmpty()) return;
    classreport::Record record = practice_->record();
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
    std::vector<std::string> paths;
    for (const QString& f : files) paths.push_back(QDir::toNativeSeparators(f).toStdString());
    const classreport::Gathered gathered = classreport::gatherRecords(paths);
    if (gathered.records.empty()) {
        QStringList why;
        for (const std::string& line : gathered.skipped) why << QString::fromStdString(line);
        QMessageBox::warning(window_, tr("Class Report"),
                             tr("No practice record could be read:\n%1").arg(why.join('\n')));
        return;
    }
    ClassReportDialog dialog(classreport::makeReport(gathered), window_);
    dialog.exec();
}
