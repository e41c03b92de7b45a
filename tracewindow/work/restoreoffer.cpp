/*
 * Goes through the left-over files one by one: each is read and checked, then asked about, then
 * restored into a window or deleted. Names of files that fail the check are gathered for one
 * warning after the loop, so they do not interrupt the questions.
 */
#include "work/restoreoffer.h"

#include "work/autosave.h"
#include "work/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

void RestoreOffer::offer(QWidget* parent, const AutoSave& found, Target first,
                         const std::function<Target()>& another) {
    QStringList unreadable;
    bool restoredOne = false;
    for (const QString& file : found.leftOverFiles()) {
        const std::optional<QJsonObject> work = AutoSave::read(file);
        if (!work || !Workspace::canRestore(*work)) {
            const QString aside = AutoSave::setAside(file);
            unreadable.append(QFileInfo(aside.isEmpty() ? file : aside).fileName());
            continue;
        }
        const auto answer = QMessageBox::question(
            parent, tr("Restore Work"),
            tr("Cyclework Trace did not close properly last time. Restore the program and the "
               "prediction you were working on?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // Any answer but Yes deletes the work for good, and Qt takes Escape as No here.
        if (answer != QMessageBox::Yes) {
            AutoSave::remove(file);
            continue;
        }
        // another() is called only after a Yes, once the first window is taken, so refused work
        // opens no window.
        const Target target = restoredOne ? another() : first;
        target.workspace->restore(*work);
        // The work is the new window's to keep now; the old file goes only
        // once it is.
        target.autoSave->schedule(target.workspace->autosaved());
        // If this write fails, the old file stays on disk.
        if (target.autoSave->saveNow()) AutoSave::remove(file);
        restoredOne = true;
    }
    if (!unreadable.isEmpty()) {
        QMessageBox::warning(
            parent, tr("Restore Work"),
            tr("Work left by an earlier run of Cyclework Trace could not be read back, so it is "
               "not restored and nothing here has changed. It was set aside in %1 as %2.")
                .arg(QDir::toNativeSeparators(AutoSave::folder()), unreadable.join(", ")));
    }
}
