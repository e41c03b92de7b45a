/*
 * Keeps a program text and a prediction for each entry, along with the current entry, one file
 * path and a modified flag. Edits go to the current entry's slot, while new and opened files
 * replace the kMyProgram slot. State is changed before the signals go out, so slots that read back
 * see the new values.
 */
#include "workspace.h"

#include "listing.h"

#include <QFileInfo>

#include <algorithm>

Workspace::Workspace(QObject* parent) : QObject(parent) {
    for (int entry = 0; entry < kListings; ++entry) {
        programs_[std::size_t(entry)] = originalListing(entry);
    }
}

// Entries count from 0 but names from 1: entry 0 gives "Algorithm 1".
QString Workspace::entryName(int entry) {
    return entry < kListings ? tr("Algorithm %1").arg(entry + 1) : tr("My program");
}

QString Workspace::originalListing(int entry) {
    return QString::fromStdString(programText(entry + 1));
}

void Workspace::choose(int entry) {
    if (entry < 0 || entry >= kEntries) return;
    entry_ = entry;
    emit entryChanged(entry_);
    emit titleChanged();
}

// Unlike choose(), does no range check, so callers must pass a valid entry.
void Workspace::reload(int entry) {
    entry_ = entry;
    emit entryChanged(entry_);
    emit titleChanged();
}

void Workspace::editProgram(const QString& text) {
    programs_[std::size_t(entry_)] = text;
    setModified(true);
    emit workChanged();
}

void Workspace::editPrediction(const QString& text) {
    predictions_[std::size_t(entry_)] = text;
    emit workChanged();
}

QString Workspace::displayName() const {
    return filePath_.isEmpty() ? entryName(entry_) : QFileInfo(filePath_).fileName();
}

// Signals only on a real change, so repeated edits update the title once.
void Workspace::setModified(bool modified) {
    if (modified == modified_) return;
    modified_ = modified;
    emit titleChanged();
}

void Workspace::startNew() {
    programs_[kMyProgram].clear();
    predictions_[kMyProgram].clear();
    filePath_.clear();
    modified_ = false;
    reload(kMyProgram);
}

void Workspace::openFile(const QString& path, const QString& text) {
    programs_[kMyProgram] = text;
    predictions_[kMyProgram].clear();
    filePath_ = path;
    modified_ = false;
    reload(kMyProgram);
}

void Workspace::savedTo(const QString& path) {
    filePath_ = path;
    modified_ = false;
    emit titleChanged();
}

// The keys must match those restore() reads.
QJsonObject Workspace::autosaved() const {
    QJsonObject o;
    o.insert(QStringLiteral("entry"), entry_);
    o.insert(QStringLiteral("program"), program());
    o.insert(QStringLiteral("prediction"), prediction());
    o.insert(QStringLiteral("file"), filePath_);
    return o;
}

void Workspace::restore(const QJsonObject& work) {
    // A missing or non-numeric entry reads as 0, and the clamp keeps the array indexes below in
    // range.
    const int entry = std::clamp(work.value(QStringLiteral("entry")).toInt(), 0, kEntries - 1);
    programs_[std::size_t(entry)] = work.value(QStringLiteral("program")).toString();
    predictions_[std::size_t(entry)] = work.value(QStringLiteral("prediction")).toString();
    filePath_ = work.value(QStringLiteral("file")).toString();
    // Restored work counts as unsaved; reload() then emits titleChanged, so setModified() isn't
    // needed.
    modified_ = true;
    reload(entry);
}
