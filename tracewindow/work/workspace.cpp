/*
 * Keeps one program and one prediction for each entry in arrays indexed by entry, with a baseline
 * beside each program that decides whether it counts as modified. Edits go to the current entry; a
 * new program, an opened file or an exercise replaces the texts of a fixed entry and then passes
 * through reload(), which makes it current and tells listeners. autosaved() turns the state into
 * JSON, and restore() takes it back once canRestore() accepts it. Texts, path and baselines must
 * be set before reload(), since listeners may read them during its signals.
 */
#include "work/workspace.h"

#include <lessons/listing.h>
#include <pseudocode/programfile.h>

#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

Workspace::Workspace(QObject* parent) : QObject(parent) {
    for (int entry = 0; entry < kListings; ++entry) {
        programs_[std::size_t(entry)] = originalListing(entry);
    }
    // Each entry starts equal to its baseline, so nothing is modified; "My program" and "Practice"
    // start empty.
    for (int entry = 0; entry < kEntries; ++entry) {
        baselines_[std::size_t(entry)] = programs_[std::size_t(entry)];
    }
}

bool Workspace::entryModified(int entry) const {
    const auto& baseline = baselines_[std::size_t(entry)];
    // No baseline counts as modified: restore() leaves it so for work whose saved form is unknown.
    return !baseline || *baseline != programs_[std::size_t(entry)];
}

bool Workspace::hasUnsavedChanges() const {
    for (int entry = 0; entry < kEntries; ++entry) {
        // Practice is passed over, so a half-done exercise is not unsaved work here, though
        // isModified() can still be true for it.
        if (entry != kPractice && entryModified(entry)) return true;
    }
    return false;
}

QString Workspace::entryName(int entry) {
    if (entry < kListings) return tr("Algorithm %1").arg(entry + 1);
    return entry == kPractice ? tr("Practice") : tr("My program");
}

QString Workspace::originalListing(int entry) {
    return QString::fromStdString(programText(entry + 1));
}

QString Workspace::entryNote(int entry) {
    if (entry < 0 || entry >= kListings) return {};
    QStringList lines;
    for (const std::string_view line : listing(entry + 1).note) {
        const QString text = QString::fromUtf8(line.data(), qsizetype(line.size())).trimmed();
        if (!text.isEmpty()) lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString Workspace::entryRemark(int entry) {
    // Entries count from 0 and algorithms from 1, so this is entry 7.
    return entry + 1 == 8 ? tr("The main window's Display button runs this algorithm with n = 13.")
                          : QString();
}

void Workspace::choose(int entry) {
    if (entry < 0 || entry >= kEntries) return;
    reload(entry);
    // Kept work comes back on the entry the student was on.
    if (hasUnsavedChanges()) emit workChanged();
}

void Workspace::reload(int entry) {
    entry_ = entry;
    // Brought up to date before the signals, because editProgram() compares with it to notice when
    // the mark flips.
    titleModified_ = isModified();
    emit entryChanged(entry_);
    emit titleChanged();
}

// titleChanged goes out only when the modified state flips: the first letter typed into an
// unmodified program sends it, the second does not, and undoing both sends it again. workChanged
// follows each edit.
void Workspace::editProgram(const QString& text) {
    programs_[std::size_t(entry_)] = text;
    // An edit undone is no change.
    if (isModified() != titleModified_) {
        titleModified_ = isModified();
        emit titleChanged();
    }
    emit workChanged();
}

void Workspace::editPrediction(const QString& text) {
    predictions_[std::size_t(entry_)] = text;
    emit workChanged();
}

QString Workspace::displayName() const {
    return filePath_.isEmpty() ? entryName(entry_) : QFileInfo(filePath_).fileName();
}

void Workspace::startNew(const QString& program) {
    programs_[kMyProgram] = program;
    predictions_[kMyProgram].clear();
    filePath_.clear();
    fileDigest_.clear();
    // Against an empty baseline a given program counts as modified at once, while an empty one
    // starts unmodified.
    baselines_[kMyProgram] = QString();
    reload(kMyProgram);
    if (!program.isEmpty()) emit workChanged();
}

void Workspace::startExercise(const QString& program) {
    programs_[kPractice] = program;
    predictions_[kPractice].clear();
    // The exercise is its own baseline, so it starts unmodified. workChanged is still sent below,
    // since autosaved() keeps any Practice text that is not empty.
    baselines_[kPractice] = program;
    reload(kPractice);
    emit workChanged();
}

void Workspace::openFile(const QString& path, const QString& text) {
    programs_[kMyProgram] = text;
    predictions_[kMyProgram].clear();
    filePath_ = path;
    baselines_[kMyProgram] = text;
    reload(kMyProgram);
}

void Workspace::savedTo(const QString& path) {
    filePath_ = path;
    // What is saved is the program shown, in whichever entry.
    baselines_[std::size_t(entry_)] = programs_[std::size_t(entry_)];
    titleModified_ = isModified();
    emit titleChanged();
}

namespace {

const QString kVersion = QStringLiteral("version");
const QString kEntry = QStringLiteral("entry");
const QString kEntryList = QStringLiteral("entries");
const QString kProgram = QStringLiteral("program");
const QString kPrediction = QStringLiteral("prediction");
const QString kFile = QStringLiteral("file");
const QString kDigest = QStringLiteral("fileDigest");

bool isEntry(const QJsonValue& v) {
    // toInt() gives 0 for a number that is not a whole int, so 2.5 fails the comparison; -1 and 11
    // pass it but fail the range.
    return v.isDouble() && v.toDouble() == double(v.toInt()) && v.toInt() >= 0 &&
           v.toInt() < Workspace::kEntries;
}

bool isText(const QJsonValue& v) { return v.isString() && Workspace::fitsTheLimit(v.toString()); }

}  // namespace

bool Workspace::fitsTheLimit(const QString& text) {
    // Three bytes a UTF-16 unit at most: only a long text needs counting.
    if (std::size_t(text.size()) * 3 <= pseudocode::kMaxProgramBytes) return true;
    // The quick test can refuse a text that fits, since plain ASCII takes one byte a unit, not
    // three; the real count decides.
    return std::size_t(text.toUtf8().size()) <= pseudocode::kMaxProgramBytes;
}

QJsonObject Workspace::autosaved() const {
    QJsonArray entries;
    for (int entry = 0; entry < kEntries; ++entry) {
        const QString& program = programs_[std::size_t(entry)];
        const QString& prediction = predictions_[std::size_t(entry)];
        // Listings are measured against the original, not the baseline, so one that was changed
        // and then saved to a file is still kept. An unchanged entry without a prediction is left
        // out, and restore() leaves such an entry as it finds it.
        const bool changed =
            entry < kListings ? program != originalListing(entry) : !program.isEmpty();
        if (!changed && prediction.isEmpty()) continue;
        entries.append(
            QJsonObject{{kEntry, entry}, {kProgram, program}, {kPrediction, prediction}});
    }
    return {{kVersion, 2},
            {kEntry, entry_},
            {kFile, filePath_},
            {kDigest, QString::fromLatin1(fileDigest_.toHex())},
            {kEntryList, entries}};
}

bool Workspace::canRestore(const QJsonObject& work) {
    if (work.contains(kFile) && !work.value(kFile).isString()) return false;
    if (!work.contains(kVersion)) {
        // One entry, as the first version kept it: a sound program is kept
        // whatever its entry says (see restore()).
        return isText(work.value(kProgram)) &&
               (!work.contains(kPrediction) || isText(work.value(kPrediction)));
    }
    if (!isEntry(work.value(kEntry))) return false;
    if (work.value(kVersion).toInt() != 2 || !work.value(kEntryList).isArray()) return false;
    const QJsonArray entries = work.value(kEntryList).toArray();
    // An empty list passes: it is what autosaved() writes when there is nothing to keep.
    return std::all_of(entries.begin(), entries.end(), [](const QJsonValue& v) {
        const QJsonObject e = v.toObject();
        return v.isObject() && isEntry(e.value(kEntry)) && isText(e.value(kProgram)) &&
               isText(e.value(kPrediction));
    });
}

// Sends entryChanged and titleChanged through reload() but not workChanged, so the caller has to
// schedule the autosave itself, as RestoreOffer does.
void Workspace::restore(const QJsonObject& work) {
    if (!canRestore(work)) return;
    // An entry there is no such entry as: the program is the student's own.
    const int current = isEntry(work.value(kEntry)) ? work.value(kEntry).toInt() : kMyProgram;
    if (!work.contains(kVersion)) {
        programs_[std::size_t(current)] = work.value(kProgram).toString();
        predictions_[std::size_t(current)] = work.value(kPrediction).toString();
    }
    for (const QJsonValue& v : work.value(kEntryList).toArray()) {
        const QJsonObject e = v.toObject();
        const auto entry = std::size_t(e.value(kEntry).toInt());
        programs_[entry] = e.value(kProgram).toString();
        predictions_[entry] = e.value(kPrediction).toString();
    }
    filePath_ = work.value(kFile).toString();
    fileDigest_ = QByteArray::fromHex(work.value(kDigest).toString().toLatin1());
    // What a restored program was last saved as is not known.
    for (int entry = 0; entry < kEntries; ++entry) {
        // Restored text in "My program" differs from its empty baseline, so the baseline goes and
        // the entry stays modified until saved. An entry equal to its baseline keeps it and stays
        // unmodified.
        if (programs_[std::size_t(entry)] != baselines_[std::size_t(entry)]) {
            baselines_[std::size_t(entry)].reset();
        }
    }
    reload(current);
}
