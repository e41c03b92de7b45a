#include "practice/practicecontroller.h"

#include "panels/predictionpanel.h"
#include "panels/tracepanel.h"
#include "practice/practicesession.h"
#include "work/workspace.h"

#include <QAction>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

PracticeController::PracticeController(QMainWindow* window, Workspace* workspace,
                                       PracticeSession* session, TracePanel* trace,
                                       PredictionPanel* prediction, QAction* showOutput)
    : QObject(window),
      window_(window),
      workspace_(workspace),
      session_(session),
      trace_(trace),
      prediction_(prediction),
      showOutput_(showOutput) {}

// A fresh exercise of the kind the student most needs.
void PracticeController::start() {
    const teaching::Exercise& e = session_->next();
    workspace_->startExercise(QString::fromStdString(e.program));
    window_->statusBar()->showMessage(
        tr("Exercise %1: predict what it prints, then check your prediction.")
            .arg(QString::fromStdString(e.code)));
    showState();
}

// An exercise a teacher named by its code.
void PracticeController::openExercise() {
    bool ok = false;
    const QString code = QInputDialog::getText(window_, tr("Open Exercise Code"),
                                               tr("Exercise &code, as on the board:"),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok && !code.trimmed().isEmpty()) openExerciseCode(code);
}

bool PracticeController::openExerciseCode(const QString& code) {
    const auto e = session_->open(code);
    if (!e) {
        QMessageBox::warning(window_, tr("Open Exercise Code"),
                             tr("\u201C%1\u201D is no exercise code: a code is a kind and a "
                                "number, as nested-dependent-v2-4711.")
                                 .arg(code.trimmed()));
        return false;
    }
    workspace_->startExercise(QString::fromStdString(e->program));
    window_->statusBar()->showMessage(
        tr("Exercise %1: predict what it prints, then check your prediction.")
            .arg(QString::fromStdString(e->code)));
    showState();
    return true;
}

// Predict first: an exercise's run stays out of sight until its prediction
// has been checked.
void PracticeController::showState() {
    const bool hidden = workspace_->entry() == Workspace::kPractice && !session_->judged();
    trace_->setVisible(!hidden);
    showOutput_->setEnabled(!hidden);
    prediction_->showOutputButton->setEnabled(!hidden);
    emit runShownChanged();
}

// Every check of an exercise goes into the record; the first counts towards
// the progress.
void PracticeController::judge() {
    if (workspace_->entry() != Workspace::kPractice || !session_->current()) return;
    std::vector<std::string> beliefs;
    for (const teaching::Diagnosis& d : prediction_->diagnoses()) {
        beliefs.emplace_back(d.id);
    }
    const QString recordError =
        session_->noteCheck(prediction_->prediction(), prediction_->lastVerdictRight(), beliefs);
    if (!recordError.isEmpty()) {
        window_->statusBar()->showMessage(
            tr("Your practice record could not be kept: %1").arg(recordError));
    }
    if (session_->judged()) return;
    const QString error = session_->judge(prediction_->lastVerdictRight(), beliefs);
    if (!error.isEmpty()) {
        window_->statusBar()->showMessage(
            tr("Your practice progress could not be kept: %1").arg(error));
    }
    showState();
}
