/*
 * Moves one program between the workspace and its file, and notices when another program changes
 * that file. The workspace holds the path and a digest of the bytes last read or written; the
 * watcher and saveTo compare it with the disk to tell a foreign change from the window's own.
 * newProgram and openProgram ask about unsaved changes first, while openFile replaces the program
 * without asking. save and saveAs both write through saveTo, which can lead back to openFile or
 * saveAs when the versions differ.
 */
#include "work/programfiles.h"

#include "actions/focuskeeper.h"
#include "work/programfileio.h"
#include "work/workspace.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

ProgramFiles::ProgramFiles(QMainWindow* window, Workspace* workspace)
    : QObject(window),
      window_(window),
      workspace_(workspace),
      fileWatcher_(new QFileSystemWatcher(this)) {
    connect(fileWatcher_, &QFileSystemWatcher::fileChanged, this, &ProgramFiles::fileChangedOnDisk);
}

void ProgramFiles::newProgram() {
    if (maybeSave()) workspace_->startNew();
}

void ProgramFiles::openProgram() {
    const FocusKeeper focus;
    if (!maybeSave()) return;
    const QString path = QFileDialog::getOpenFileName(
        window_, tr("Open Program"), QFileInfo(workspace_->filePath()).absolutePath(),
        tr("Programs (*.txt *.pc);;All files (*)"));
    if (!path.isEmpty()) openFile(path);
}

bool ProgramFiles::openFile(const QString& path) {
    const LoadedProgram loaded = loadProgramFile(path);
    if (!loaded.error.isEmpty()) {
        QMessageBox::warning(window_, tr("Open Program"), loaded.error);
        return false;
    }
    workspace_->openFile(path, loaded.text);
    workspace_->setFileDigest(loaded.digest);
    // Comes after the workspace has taken the new path, because watchFile reads the path from
    // there.
    watchFile();
    return true;
}

// Notices, while the window is open, a change another program makes to the
// file; Save then asks what to keep.
void ProgramFiles::watchFile() {
    // The old paths go first, so at most one file is watched. Both calls are guarded because
    // QFileSystemWatcher warns about empty arguments.
    if (!fileWatcher_->files().isEmpty()) fileWatcher_->removePaths(fileWatcher_->files());
    if (!workspace_->filePath().isEmpty()) fileWatcher_->addPath(workspace_->filePath());
}

void ProgramFiles::fileChangedOnDisk(const QString& path) {
    // A notice for a file that is no longer the open one is dropped.
    if (path != workspace_->filePath()) return;
    // An editor that saves by replacing the file ends the watch.
    if (QFileInfo::exists(path) && !fileWatcher_->files().contains(path)) {
        fileWatcher_->addPath(path);
    }
    const QByteArray onDisk = fileDigest(path);
    // Equal digests mean the window's own save or a rewrite with the same content, so nothing is
    // said. An empty digest means the file is gone or unreadable at this moment, perhaps half-way
    // through being replaced.
    if (onDisk.isEmpty() || onDisk == workspace_->fileDigest()) return;
    window_->statusBar()->showMessage(
        tr("%1 was changed by another program: Save will ask which version "
           "to keep.")
            .arg(QFileInfo(path).fileName()));
}

bool ProgramFiles::save() {
    return workspace_->filePath().isEmpty() ? saveAs() : saveTo(workspace_->filePath());
}

bool ProgramFiles::saveAs() {
    const FocusKeeper focus;
    // The entry counts from 0, so the first listing is offered as algorithm1.txt.
    const QString suggested = !workspace_->filePath().isEmpty() ? workspace_->filePath()
                              : workspace_->isListing()
                                  ? tr("algorithm%1.txt").arg(workspace_->entry() + 1)
                                  : tr("program.txt");
    const QString path = QFileDialog::getSaveFileName(window_, tr("Save Program"), suggested,
                                                      tr("Programs (*.txt *.pc);;All files (*)"));
    return !path.isEmpty() && saveTo(path);
}

bool ProgramFiles::saveTo(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (!Workspace::fitsTheLimit(workspace_->program())) {
        QMessageBox::critical(window_, tr("Save Program"),
                              tr("The program is larger than 1 MB, so it is not saved to %1: a "
                                 "program file may be at most 1 MB, and a larger one could not "
                                 "be opened again. Nothing is lost: it is still here.")
                                  .arg(name));
        return false;
    }
    // Another program changed the file since it was opened or saved here.
    if (path == workspace_->filePath() && !workspace_->fileDigest().isEmpty()) {
        // Read afresh rather than relying on the watcher, whose notice may not have arrived yet. A
        // file that has since been deleted gives an empty digest and is simply written again.
        const QByteArray onDisk = fileDigest(path);
        if (!onDisk.isEmpty() && onDisk != workspace_->fileDigest()) {
            QMessageBox box(QMessageBox::Warning, tr("Save Program"),
                            tr("%1 was changed by another program since it was opened here. "
                               "Which version do you want to keep?")
                                .arg(name),
                            QMessageBox::NoButton, window_);
            QPushButton* mine = box.addButton(tr("&Keep mine"), QMessageBox::AcceptRole);
            QPushButton* theirs = box.addButton(tr("&Take theirs"), QMessageBox::DestructiveRole);
            QPushButton* elsewhere = box.addButton(tr("&Save mine as..."), QMessageBox::ActionRole);
            box.addButton(QMessageBox::Cancel);
            box.setDefaultButton(elsewhere);
            box.exec();
            // Replaces the program in the window with the one on disk. A true result here means
            // the file was loaded, not that anything was written.
            if (box.clickedButton() == theirs) return openFile(path);
            // saveAs calls saveTo again with the chosen path, so picking the same file brings the
            // question back.
            if (box.clickedButton() == elsewhere) return saveAs();
            // Cancel, Escape and closing the box all end here with the file untouched; only an
            // explicit choice to keep this version goes on to write.
            if (box.clickedButton() != mine) return false;
        }
    }
    const QByteArray bytes = workspace_->program().toUtf8();
    const QString error = saveProgramFile(path, workspace_->program());
    if (!error.isEmpty()) {
        QMessageBox::critical(
            window_, tr("Save Program"),
            tr("The program could not be saved to %1: %2.\n\nNothing is lost: it is still here. "
               "Try saving it somewhere else.")
                .arg(name, error));
        return false;
    }
    // Recorded only after a successful write, from the same UTF-8 bytes that saveProgramFile
    // writes. Without it the next save would take this one for another program's change.
    workspace_->setFileDigest(digestOf(bytes));
    workspace_->savedTo(path);
    watchFile();
    window_->statusBar()->showMessage(tr("Saved %1").arg(name), 3000);
    return true;
}

// True means the caller may replace the program: nothing was unsaved, the save succeeded, or the
// user discarded the changes. A cancelled or failed save gives false, so the program stays in the
// window.
bool ProgramFiles::maybeSave() {
    if (!workspace_->hasUnsavedChanges()) return true;
    const auto answer = QMessageBox::question(
        window_, tr("Cyclework Trace"),
        tr("The program has changes that are not saved. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return save();
    return answer == QMessageBox::Discard;
}
