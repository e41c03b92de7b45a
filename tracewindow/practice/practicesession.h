#pragma once

#include <classreport/record.h>
#include <teaching/exercises.h>
#include <teaching/practice.h>

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// Practice: a fresh exercise of the kind the student most needs, or one a
// teacher named by its code; the first check of each exercise goes into the
// progress, which is kept on disk.
class PracticeSession final : public QObject {
    Q_OBJECT

public:
    // `storePath` keeps the progress; `recordPath` every check.
    PracticeSession(const QString& storePath, const QString& recordPath, QObject* parent = nullptr);

    // Said once at start when the progress file could not be read back.
    const QString& loadProblem() const { return loadProblem_; }

    const teaching::Exercise& next();
    std::optional<teaching::Exercise> open(const QString& code);
    const std::optional<teaching::Exercise>& current() const { return current_; }
    // The current exercise's prediction has been checked.
    // The exercise was checked before it was opened this time.
    bool recheck() const { return recheck_; }
    bool judged() const { return judged_; }
    // Its output or trace was shown before the check, which then does not
    // count.
    bool seen() const { return seen_; }
    void markSeen() { seen_ = seen_ || (current_ && !judged_); }

    struct Judged {
        teaching::PracticeProgress::Outcome outcome;
        QString error;  // why the progress could not be kept, or ""
    };
    // The first check of the current exercise; later ones change nothing.
    // It also settles which kind comes next.
    Judged judge(bool right, const std::vector<std::string>& diagnosed);
    // The kind next() gives, once the current exercise is judged.
    const std::string& upcoming() const { return upcoming_; }

    const teaching::PracticeProgress& progress() const { return progress_; }

    // Every check of the current exercise goes into the record, the first
    // and any after it. Returns why the record could not be kept, or "".
    QString noteCheck(const QString& prediction, bool right,
                      const std::vector<std::string>& diagnosed);
    const classreport::Record& record() const { return record_; }

    // Practice from nothing: the progress emptied, the record kept in a
    // file beside it (returned; empty when there was none).
    QString startAgain();

private:
    QString path_;
    QString recordPath_;
    QString loadProblem_;
    classreport::Record record_;
    teaching::PracticeProgress progress_;
    std::optional<teaching::Exercise> current_;
    bool judged_ = false;
    bool seen_ = false;
    bool recheck_ = false;  // checked in an earlier session: its answer is known
    std::string upcoming_;
};
