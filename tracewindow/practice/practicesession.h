#pragma once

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
    explicit PracticeSession(const QString& storePath, QObject* parent = nullptr);

    // Said once at start when the progress file could not be read back.
    const QString& loadProblem() const { return loadProblem_; }

    const teaching::Exercise& next();
    std::optional<teaching::Exercise> open(const QString& code);
    const std::optional<teaching::Exercise>& current() const { return current_; }
    // The current exercise's prediction has been checked.
    bool judged() const { return judged_; }
    // The first check of the current exercise; later ones change nothing.
    // Returns why the progress could not be kept, or an empty string.
    QString judge(bool right, const std::vector<std::string>& diagnosed);

    const teaching::PracticeProgress& progress() const { return progress_; }

private:
    QString path_;
    QString loadProblem_;
    teaching::PracticeProgress progress_;
    std::optional<teaching::Exercise> current_;
    bool judged_ = false;
};
