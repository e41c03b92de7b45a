/*
 * Holds one exercise at a time with its flags judged, seen and recheck, beside the progress and
 * the record, which are loaded at construction and saved to their own paths as checks come in.
 * next() and open() replace the exercise and reset the flags. For a check, noteCheck() runs first,
 * since it sets the recheck flag that judge() reads, and judge() then counts it and draws the kind
 * that the following next() uses.
 */
#include "practice/practicesession.h"

#include "work/progressstore.h"
#include "work/recordstore.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>

PracticeSession::PracticeSession(const QString& storePath, const QString& recordPath,
                                 QObject* parent)
    : QObject(parent), path_(storePath), recordPath_(recordPath) {
    ProgressStore::Loaded loaded = ProgressStore::load(path_);
    progress_ = std::move(loaded.progress);
    if (!loaded.setAsideAs.isEmpty()) {
        loadProblem_ = tr("Your practice progress could not be read back, so practice starts "
                          "afresh. The old file was set aside as %1.")
                           .arg(QDir::toNativeSeparators(loaded.setAsideAs));
    }
    RecordStore::Loaded record = RecordStore::load(recordPath_);
    record_ = std::move(record.record);
    if (!record.setAsideAs.isEmpty()) {
        loadProblem_ += (loadProblem_.isEmpty() ? "" : "\n\n") +
                        tr("Your practice record could not be read back, so it starts afresh. "
                           "The old file was set aside as %1.")
                            .arg(QDir::toNativeSeparators(record.setAsideAs));
    }
}

const teaching::Exercise& PracticeSession::next() {
    QRandomGenerator* random = QRandomGenerator::global();
    // A kind drawn in judge() is taken as it is, so the student gets what was announced; copied
    // here, because upcoming_ is cleared below.
    const std::string kind =
        upcoming_.empty() ? progress_.nextKind(random->generate64()) : upcoming_;
    // Seeds a teacher can read out; each kind makes an exercise of any seed.
    current_ = teaching::makeExercise(kind, random->bounded(1000000u));
    judged_ = false;
    seen_ = false;
    recheck_ = false;
    upcoming_.clear();
    return *current_;
}

std::optional<teaching::Exercise> PracticeSession::open(const QString& code) {
    std::optional<teaching::Exercise> e = teaching::exerciseFromCode(code.trimmed().toStdString());
    // A code that names nothing returns before any state changes, so the current exercise keeps
    // its flags.
    if (!e) return e;
    current_ = e;
    judged_ = false;
    seen_ = false;
    recheck_ = false;
    upcoming_.clear();
    return e;
}

PracticeSession::Judged PracticeSession::judge(bool right,
                                               const std::vector<std::string>& diagnosed) {
    if (!current_ || judged_) return {};
    judged_ = true;
    Judged judged;
    // An exercise opened again after its first check counts for nothing:
    // that check showed its answer.
    if (recheck_) return judged;
    judged.outcome = progress_.record(current_->kind, current_->shape, right, diagnosed,
                                      QDateTime::currentSecsSinceEpoch(), seen_);
    // Drawn after record(), so the choice takes this check into account.
    upcoming_ = progress_.nextKind(QRandomGenerator::global()->generate64());
    judged.error = ProgressStore::save(progress_, path_);
    return judged;
}

QString PracticeSession::noteCheck(const QString& prediction, bool right,
                                   const std::vector<std::string>& diagnosed) {
    if (!current_) return {};
    classreport::Check check;
    check.time = QDateTime::currentSecsSinceEpoch();
    check.code = current_->code;
    check.kind = current_->kind;
    check.prediction = prediction.toStdString();
    check.right = right;
    check.beliefs = diagnosed;
    // A check after the answer was shown: by a look, by this exercise's
    // earlier check now or in an earlier session.
    if (!judged_ && !seen_) recheck_ = classreport::checkedBefore(record_, check.code);
    // An unseen exercise's first check is stored as false unless the record already has its code;
    // its second finds judged_ set and is stored as true.
    check.seen = seen_ || judged_ || recheck_;
    // Added after checkedBefore() has looked, or the check would be compared with a record that
    // already holds it.
    classreport::addCheck(record_, std::move(check));
    return RecordStore::save(record_, recordPath_);
}

QString PracticeSession::startAgain() {
    progress_ = {};
    upcoming_.clear();
    ProgressStore::save(progress_, path_);
    // Emptied in memory too, or the next noteCheck() would write the old checks back.
    record_ = {};
    return RecordStore::keepAside(recordPath_);
}
