#include "actions/runactions.h"
#include "ui_tracewindow.h"

#include "panels/predictionpanel.h"
#include "panels/shownmessage.h"
#include "panels/tracepanel.h"
#include "practice/practicecontroller.h"
#include "run/programrun.h"
#include "run/runscheduler.h"

#include <accessibility/announcer.h>

#include <teaching/misconceptions.h>

#include <QPushButton>

#include <algorithm>
#include <climits>

RunActions::RunActions(Ui::TraceWindow& ui, RunScheduler* runs, PracticeController* practice,
                       Announcer* announcer, QObject* parent)
    : QObject(parent), ui_(ui), runs_(runs), practice_(practice), announcer_(announcer) {
    TracePanel* trace = ui.tracePane;
    PredictionPanel* prediction = ui.predictionPane;
    ui.actionCheckPrediction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    ui.actionShowOutput->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    ui.actionShowTrace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    ui.actionRunToEnd->setShortcut(Qt::Key_F5);
    ui.actionStep->setShortcut(Qt::Key_F10);
    ui.actionStepBack->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    ui.actionReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));

    connect(ui.actionCheckPrediction, &QAction::triggered, this, [this, prediction, trace] {
        // Nothing is checked, shown or recorded until the student has typed.
        if (prediction->askIfBlank()) {
            prediction->announceVerdict();
            return;
        }
        onRun([this, prediction, trace] {
            // The reading beside the trace belonged to the last verdict.
            trace->hideReading();
            const ProgramRun* run = runs_->current().get();
            prediction->showVerdict(run);
            // Checked, the prediction is the student's: the run may show.
            if (run && run->ran()) trace->revealTrace();
            const PracticeController::Said said = practice_->judge();
            if (!said.note.isEmpty()) prediction->addNote(said.note);
            if (said.next.isEmpty()) {
                prediction->announceVerdict();
                return;
            }
            // Enter goes on to the next exercise.
            prediction->nextButton->setFocus(Qt::OtherFocusReason);
            prediction->announceVerdict(said.next + QLatin1Char(' ') +
                                        tr("Press Enter for the next exercise."));
        });
    });
    connect(ui.actionShowOutput, &QAction::triggered, this, [this, prediction, trace] {
        practice_->aboutToReveal();
        onRun([this, prediction, trace] {
            const ProgramRun* run = runs_->current().get();
            prediction->showOutput(run);
            trace->revealTrace();
            announcer_->announce(outputSaid(run));
        });
    });
    connect(ui.actionShowTrace, &QAction::triggered, this, [this, trace] {
        practice_->aboutToReveal();
        onRun([this, trace] {
            trace->revealTrace();
            announcer_->announce(tr("Trace shown: %Ln row(s).", nullptr, int(trace->stepCount())));
        });
    });
    ui.actionCompareRuns->setEnabled(false);
    connect(ui.actionCompareRuns, &QAction::triggered, this, &RunActions::compareRuns);
    connect(prediction, &PredictionPanel::diagnosed, ui.actionCompareRuns, &QAction::setEnabled);
    connect(ui.actionRunToEnd, &QAction::triggered, this, [this, trace] {
        practice_->aboutToReveal();
        stepTo([trace] {
            trace->revealTrace();
            return trace->stepCount() - 1;
        });
    });
    connect(ui.actionStep, &QAction::triggered, this, [this, trace] {
        practice_->aboutToReveal();
        stepTo([trace] { return trace->step() + 1; });
    });
    connect(ui.actionStepBack, &QAction::triggered, this,
            [this, trace] { stepTo([trace] { return trace->step() - 1; }); });
    connect(ui.actionReset, &QAction::triggered, this, [this] { stepTo([] { return -1; }); });

    // The panels' buttons are the actions' buttons.
    connect(prediction->checkButton, &QPushButton::clicked, ui.actionCheckPrediction,
            &QAction::trigger);
    connect(prediction->showOutputButton, &QPushButton::clicked, ui.actionShowOutput,
            &QAction::trigger);
    connect(prediction->compareButton, &QPushButton::clicked, ui.actionCompareRuns,
            &QAction::trigger);
    connect(trace->stepButton, &QPushButton::clicked, ui.actionStep, &QAction::trigger);
    connect(trace->showTraceButton, &QPushButton::clicked, ui.actionShowTrace, &QAction::trigger);
    connect(trace->stepBackButton, &QPushButton::clicked, ui.actionStepBack, &QAction::trigger);
    connect(trace->runToEndButton, &QPushButton::clicked, ui.actionRunToEnd, &QAction::trigger);
    connect(trace->resetButton, &QPushButton::clicked, ui.actionReset, &QAction::trigger);
    connect(trace, &TracePanel::stepChanged, this, &RunActions::updateStepActions);
}

// "Output shown, 6 lines.": what a screen reader hears of Show output,
// which moves no focus.
QString RunActions::outputSaid(const ProgramRun* run) const {
    if (!run || !run->ran()) return tr("The program has errors, so it does not run.");
    const std::size_t lines = run->result.output.size();
    if (lines == 0) return tr("Output shown: the program prints nothing.");
    return tr("Output shown, %Ln line(s).", nullptr, int(std::min<std::size_t>(lines, INT_MAX)));
}

void RunActions::onRun(std::function<void()> action) { runs_->whenRun(std::move(action)); }

void RunActions::stepTo(const std::function<int()>& step) {
    onRun([this, step] {
        ui_.tracePane->setStep(step());
        announcer_->announce(ui_.tracePane->stepSummary(), QStringLiteral("step"));
    });
}

// Stepping goes where there is a step to go to, and not in a desk check.
void RunActions::updateStepActions() {
    const TracePanel* trace = ui_.tracePane;
    // An exercise's run kept back may still be asked for, at a price.
    const bool shown = !trace->isHidden() || practice_->runHeldBack();
    ui_.actionStep->setEnabled(shown && trace->canStepForward());
    ui_.actionRunToEnd->setEnabled(shown && trace->canStepForward());
    ui_.actionStepBack->setEnabled(shown && trace->canStepBack());
    ui_.actionReset->setEnabled(shown && trace->canStepBack());
    ui_.actionShowTrace->setEnabled(shown && trace->showTraceButton->isEnabled());
}

// The run of the first belief that explains the prediction, beside the
// program's own.
void RunActions::compareRuns() {
    const ProgramRun* run = runs_->current().get();
    const auto& diagnoses = ui_.predictionPane->diagnoses();
    if (!run || diagnoses.empty()) return;
    const teaching::Diagnosis& d = diagnoses.front();
    const std::shared_ptr<const ProgramRun> imagined = run->imagined(d);
    if (!imagined) return;
    // The belief in this program's words: its own test, its own bounds.
    QString title = tr("Your reading: the run if %1. It is not what the program does.")
                        .arg(shownMessage(d.imagined));
    // A reading on fractions keeps no table: what it prints says it all.
    if (imagined->result.trace.empty()) {
        const std::vector<std::string> lines = imagined->result.output.toVector();
        QStringList printed;
        for (const std::string& line : lines) printed.append(QString::fromStdString(line));
        title +=
            QLatin1Char(' ') +
            tr("It has no trace table; it prints: %1.").arg(printed.join(QStringLiteral(", ")));
    }
    ui_.tracePane->showReading(imagined, title);
    // The focus is on the cell where the runs part; the words say why.
    announcer_->announce(title + QLatin1Char(' ') + ui_.tracePane->partingSaid());
}
