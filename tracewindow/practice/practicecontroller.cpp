/*
 * Leads an exercise from the session into the workspace and keeps its run hidden until it has been
 * checked or looked at. start() and openExerciseCode() make an exercise current and pass it to
 * begin(); aboutToReveal() marks it as seen, and judge() records a check and works out what comes
 * next. The state itself lives in the session and the workspace: runHeldBack() derives from them
 * whether to hide, and showState() brings the trace and the next buttons into line, so it has to
 * run after a change of either.
 */
#include "practice/practicecontroller.h"

#include "panels/predictionpanel.h"
#include "panels/shownmessage.h"
#include "panels/tracepanel.h"
#include "practice/practicesession.h"
#include "run/programrun.h"
#include "run/runscheduler.h"
#include "work/programfiles.h"
#include "work/workspace.h"

#include <accessibility/announcer.h>

#include <teaching/exercises.h>
#include <teaching/misconceptions.h>

#include <QAction>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace {

QString titleOf(const std::string& kind) {
    const teaching::ExerciseKind* k = teaching::findExerciseKind(kind);
    return k ? shownMessage(k->title) : QString::fromStdString(kind);
}

}  // namespace

PracticeController::PracticeController(QMainWindow* window, const Parts& parts)
    : QObject(window), window_(window), parts_(parts) {
    parts_.next->setEnabled(false);
}

void PracticeController::start() { begin(QString::fromStdString(parts_.session->next().code)); }

// An exercise a teacher named by its code.
void PracticeController::openExercise() {
    bool ok = false;
    const QString code = QInputDialog::getText(window_, tr("Open Exercise Code"),
                                               tr("Exercise &code, as on the board:"),
                                               QLineEdit::Normal, QString(), &ok);
    // Cancel and a blank entry do nothing; blanks around a code are left in, since the session's
    // open() trims them.
    if (ok && !code.trimmed().isEmpty()) openExerciseCode(code);
}

bool PracticeController::openExerciseCode(const QString& code) {
    // On success open() has already made the exercise current and cleared its flags, which begin()
    // relies on; on failure the exercise at hand stays as it was.
    const auto e = parts_.session->open(code);
    if (!e) {
        QMessageBox::warning(window_, tr("Open Exercise Code"),
                             tr("\u201C%1\u201D is no exercise code: a code is a kind and a "
                                "number, as nested-dependent-v2-4711.")
                                 .arg(code.trimmed()));
        return false;
    }
    begin(QString::fromStdString(e->code));
    return true;
}

// The exercise in the Practice entry, said in the status bar and to a
// screen reader, which hears no change of the editor's text.
void PracticeController::begin(const QString& code) {
    // Dereferenced without a test: both callers have just made an exercise current through next()
    // or open().
    const teaching::Exercise& e = *parts_.session->current();
    parts_.workspace->startExercise(QString::fromStdString(e.program));
    const QString line =
        tr("Practice: exercise %1 (%2): predict what it prints, then check your prediction.")
            .arg(code, titleOf(e.kind));
    window_->statusBar()->showMessage(line);
    // The focus is in the prediction box; the program is one Shift+Tab away.
    parts_.announcer->announce(line + QLatin1Char(' ') +
                                   tr("You are in the prediction box: Shift+Tab goes to the "
                                      "program to read it."),
                               QStringLiteral("entry"));
    // Comes last, because it asks the workspace for its entry and the session for its fresh flags.
    showState();
}

void PracticeController::chosen() {
    const auto& e = parts_.session->current();
    if (!e) {
        start();
        return;
    }
    const QString code = QString::fromStdString(e->code);
    const QString line =
        parts_.session->judged()
            ? tr("Practice: exercise %1 (%2), checked. Next exercise (Ctrl+Shift+N) goes on.")
                  .arg(code, titleOf(e->kind))
            : tr("Practice: exercise %1 (%2): predict what it prints, then check your "
                 "prediction.")
                  .arg(code, titleOf(e->kind));
    window_->statusBar()->showMessage(line);
    parts_.announcer->announce(line, QStringLiteral("entry"));
    showState();
    if (!parts_.session->judged()) return;
    // A verdict given before, shown again: no new check.
    parts_.runs->whenRun([this] {
        parts_.prediction->showVerdict(parts_.runs->current().get(), true);
        parts_.trace->revealTrace();
    });
}

bool PracticeController::runHeldBack() const {
    return parts_.workspace->entry() == Workspace::kPractice && parts_.session->current() &&
           !parts_.session->judged() && !parts_.session->seen();
}

void PracticeController::aboutToReveal() {
    // After markSeen() the run is no longer held back, so a second call stops here and the message
    // is said once for an exercise.
    if (!runHeldBack()) return;
    parts_.session->markSeen();
    const QString line =
        tr("You asked to see the run before checking: this exercise's check "
           "will not count towards your progress.");
    window_->statusBar()->showMessage(line);
    parts_.announcer->announce(line);
    showState();
}

void PracticeController::copyToMyProgram() {
    if (parts_.workspace->entry() != Workspace::kPractice) return;
    const QString program = parts_.workspace->program();
    // The copy can be run at will, so the exercise counts as seen from here on, also when
    // maybeSave() then returns false and nothing is copied.
    aboutToReveal();
    if (!parts_.files->maybeSave()) return;
    parts_.workspace->startNew(program);
    window_->statusBar()->showMessage(tr("The exercise is in My program, to change as you like."),
                                      8000);
}

pseudocode::CheckResult PracticeController::shownChecks(
    const pseudocode::CheckResult& checked) const {
    // A copy is filtered, so the caller's result keeps its warnings for the time when the run may
    // be shown. Findings of other severities stay in either case.
    pseudocode::CheckResult shown = checked;
    if (runHeldBack()) {
        std::erase_if(shown.diagnostics, [](const pseudocode::Diagnostic& d) {
            return d.severity == pseudocode::Severity::Warning;
        });
    }
    return shown;
}

// Predict first: an exercise's run stays out of sight until its prediction
// has been checked or the student chose to see it.
void PracticeController::showState() {
    const bool practice = parts_.workspace->entry() == Workspace::kPractice;
    // The trace is visible in other entries too, as runHeldBack() is false there, while the next
    // buttons need the Practice entry.
    parts_.trace->setVisible(!runHeldBack());
    // Once checked, or once the run was shown (the check will not count),
    // the student may go on.
    const bool done = practice && parts_.session->current() &&
                      (parts_.session->judged() || parts_.session->seen());
    parts_.next->setEnabled(done);
    parts_.prediction->nextButton->setVisible(done);
    emit runShownChanged();
}

// The reasons are tried in order and the first that fits is given: a run seen beforehand, a belief
// to meet again, a kind just mastered. So a belief is named even when mastered is true.
QString PracticeController::nextLine(bool mastered) const {
    const PracticeSession& s = *parts_.session;
    const QString next = inSentence(titleOf(s.upcoming()));
    if (s.seen()) {
        return tr("Next: %1. This check did not count, because the run was shown before it.")
            .arg(next);
    }
    if (const auto& again = s.progress().toMeetAgain()) {
        const teaching::Misconception* m = teaching::findMisconception(*again);
        // In quotes of its own, the belief's code needs none.
        QString belief = m ? QString::fromUtf8(m->belief.data(), qsizetype(m->belief.size()))
                           : QString::fromStdString(*again);
        // Backquotes and the final full stop go, since the sentence puts its own quotes around the
        // belief and ends with its own full stop.
        belief.remove(QLatin1Char('`'));
        if (belief.endsWith(QLatin1Char('.'))) belief.chop(1);
        return tr("Next: %1, because your last answer came from the belief \u201C%2\u201D.")
            .arg(next, belief);
    }
    if (mastered) {
        return tr("Next: %1, now that you have mastered %2.")
            .arg(next, inSentence(titleOf(s.current()->kind)));
    }
    return tr("Next: %1, a kind you have not mastered yet.").arg(next);
}

// Every check of an exercise goes into the record; the first counts towards
// the progress.
PracticeController::Said PracticeController::judge() {
    PracticeSession& session = *parts_.session;
    if (parts_.workspace->entry() != Workspace::kPractice || !session.current()) return {};
    std::vector<std::string> beliefs;
    for (const teaching::Diagnosis& d : parts_.prediction->diagnoses()) {
        beliefs.emplace_back(d.id);
    }
    // noteCheck() has to come before session.judge(): it looks at whether the exercise is still
    // unjudged and works out recheck(), which judge() and the note below read.
    const QString recordError = session.noteCheck(parts_.prediction->prediction(),
                                                  parts_.prediction->lastVerdictRight(), beliefs);
    if (!recordError.isEmpty()) {
        window_->statusBar()->showMessage(
            tr("Your practice record could not be kept: %1").arg(recordError));
    }
    // A second check of the same exercise is in the record by now but changes no progress, so both
    // texts stay empty.
    if (session.judged()) return {};
    const bool seen = session.seen();
    const PracticeSession::Judged judged =
        session.judge(parts_.prediction->lastVerdictRight(), beliefs);
    QString note;
    // An earlier check outweighs a look at the run as the reason given, and the mastery note is
    // reached when neither applies.
    if (session.recheck()) {
        note =
            tr("This check does not count towards your progress: this exercise was checked "
               "before, and that check showed its answer.");
    } else if (seen) {
        note =
            tr("This check does not count towards your progress: the run was shown before "
               "it.");
    } else if (judged.outcome.mastered) {
        note = tr("You have mastered \u201C%1\u201D: %2 right in a row, on programs of "
                  "different shapes.")
                   .arg(titleOf(session.current()->kind))
                   .arg(teaching::PracticeProgress::kMasteryStreak);
    }
    // Comes after session.judge(), because that is where the upcoming kind is drawn, unless the
    // check is a recheck.
    const QString next = nextLine(judged.outcome.mastered);
    window_->statusBar()->showMessage(
        judged.error.isEmpty()
            ? next
            : tr("Your practice progress could not be kept: %1").arg(judged.error));
    showState();
    return {note, next};
}
