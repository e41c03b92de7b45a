#pragma once

#include <pseudocode/check.h>

#include <QObject>
#include <QString>

class Announcer;
class PracticeSession;
class ProgramFiles;
class PredictionPanel;
class QAction;
class QMainWindow;
class RunScheduler;
class TracePanel;
class Workspace;

// Practice in the window: a fresh exercise, or one named by its code, put
// in the Practice entry; its run kept out of sight (trace, output, step
// count, a warning that gives the answer away) until the prediction is
// checked or the student asks to see it, which makes the check not count;
// the first check recorded, with what comes next and why.
class PracticeController final : public QObject {
    Q_OBJECT

public:
    struct Parts {
        Workspace* workspace;
        PracticeSession* session;
        TracePanel* trace;
        PredictionPanel* prediction;
        QAction* next;
        Announcer* announcer;
        ProgramFiles* files;
        RunScheduler* runs;
    };
    PracticeController(QMainWindow* window, const Parts& parts);

    // A fresh exercise of the kind the student most needs.
    void start();
    // The Practice entry chosen: a fresh exercise, or the one there as it
    // was left, its code and its verdict.
    void chosen();
    void openExercise();
    // False (and a message) for a code that names no exercise.
    bool openExerciseCode(const QString& code);
    // Shows or hides the run as the current entry and exercise need.
    void showState();
    // Whether the current entry is an exercise whose run is still kept
    // back: not checked, not seen.
    bool runHeldBack() const;
    // Before the output or the trace is shown: an exercise not yet checked
    // is now seen, and its check will not count.
    void aboutToReveal();
    // The exercise in My program, to change and run at will; before its
    // check that shows its run, so the check will not count.
    void copyToMyProgram();
    // The checks' findings as they may be shown: while the run is held
    // back, without the warnings, which would tell the answer.
    pseudocode::CheckResult shownChecks(const pseudocode::CheckResult& checked) const;
    // After Check prediction: the first check of an exercise counts.
    struct Said {
        QString note;  // for the verdict: a kind mastered, or a check that did not count
        QString next;  // what comes next and why; empty outside practice
    };
    Said judge();

signals:
    // The trace was shown or hidden: what can be stepped changed.
    void runShownChanged();

private:
    void begin(const QString& code);
    // "Next: ..., because ...".
    QString nextLine(bool mastered) const;

    QMainWindow* window_;
    Parts parts_;
};
