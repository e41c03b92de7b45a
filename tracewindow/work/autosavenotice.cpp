/*
 * Turns the autosave's failed and recovered signals into a lasting label in the status bar, and
 * the first failure into a message box as well. The label follows the current state, while the box
 * appears once in the life of the window, which owns this object.
 */
#include "work/autosavenotice.h"

#include "work/autosave.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>

AutoSaveNotice::AutoSaveNotice(const AutoSave* autoSave, QStatusBar* statusBar, QWidget* window)
    : QObject(window), window_(window), statusBar_(statusBar), label_(new QLabel(window)) {
    label_->setAccessibleName(tr("Unsaved work"));
    label_->hide();
    statusBar->addPermanentWidget(label_);
    connect(autoSave, &AutoSave::failed, this, &AutoSaveNotice::failed);
    connect(autoSave, &AutoSave::recovered, this, [this] {
        label_->hide();
        statusBar_->showMessage(tr("Unsaved work is kept again."), 5000);
    });
}

void AutoSaveNotice::failed(const QString& why) {
    label_->setText(tr("Unsaved work is not being kept: %1").arg(why));
    label_->show();
    if (warned_) return;
    warned_ = true;
    auto* box = new QMessageBox(
        QMessageBox::Warning, tr("Unsaved Work"),
        tr("Cyclework Trace cannot keep a copy of your unsaved work in %1 (%2). If it closes "
           "without saving, that work is lost: save your program to a file. The copy is tried "
           "again.")
            .arg(QDir::toNativeSeparators(AutoSave::folder()), why),
        QMessageBox::Ok, window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the autosave that emitted the signal is not held up; nothing
    // keeps the pointer, so the box deletes itself on closing.
    box->open();
}
