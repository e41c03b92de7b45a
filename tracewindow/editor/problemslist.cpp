/*
 * Turns the diagnostics of a check and of an optional run into list items and into editor marks.
 * Both functions go through the same diagnostics in the same order, with runError choosing the
 * run's part, so that list and underlines agree. An item carries its place as data, which comes
 * back as placeChosen when it is activated.
 */
#include "editor/problemslist.h"

#include "panels/shownmessage.h"

#include <pseudocode/check.h>
#include <pseudocode/interpreter.h>

#include <QStyle>

namespace {

// The run's error, if it is one the student should see.
const pseudocode::Diagnostic* runError(const pseudocode::RunResult* run) {
    // The pointer leads into `run` itself, so it must not outlive it. Null stands both for no run
    // and for a run without an error.
    return run && run->error ? &*run->error : nullptr;
}

}  // namespace

ProblemsList::ProblemsList(QWidget* parent) : QListWidget(parent) {
    setIconSize(QSize(16, 16));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QPoint at = item->data(Qt::UserRole).toPoint();
        // The point holds the line in x and the column in y; lines count from 1, so an x of 0
        // means no place.
        if (at.x() > 0) emit placeChosen(at.x(), at.y());
    });
}

void ProblemsList::showProblems(const pseudocode::CheckResult& checked,
                                const pseudocode::RunResult* run) {
    clear();
    const auto add = [this](const pseudocode::Diagnostic& d, const QString& note) {
        const bool error = d.severity == pseudocode::Severity::Error;
        // Passing the list as parent also appends the item. Message and note go into one arg()
        // call, so that a "%4" within a message is not taken for the note's place.
        auto* item =
            new QListWidgetItem(style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                            : QStyle::SP_MessageBoxWarning),
                                tr("line %1, column %2: %3%4")
                                    .arg(d.pos.line)
                                    .arg(d.pos.column)
                                    .arg(shownMessage(d.message), note),
                                this);
        item->setData(Qt::UserRole, QPoint(int(d.pos.line), int(d.pos.column)));
    };
    for (const pseudocode::Diagnostic& d : checked.diagnostics) add(d, QString());
    if (const pseudocode::Diagnostic* d = runError(run)) {
        add(*d, run->end == pseudocode::RunEnd::StepLimit
                    ? tr(" (the trace up to the limit can be browsed)")
                    : QString());
    }
    emit shown(count());
}

void ProblemsList::showNone() {
    clear();
    emit shown(0);
}

QList<CodeEditor::Mark> problemMarks(const pseudocode::CheckResult& checked,
                                     const pseudocode::RunResult* run) {
    QList<CodeEditor::Mark> marks;
    const auto add = [&marks](const pseudocode::Diagnostic& d) {
        marks.append({int(d.pos.line), int(d.pos.column), d.severity == pseudocode::Severity::Error,
                      shownMessage(d.message)});
    };
    for (const pseudocode::Diagnostic& d : checked.diagnostics) add(d);
    if (const pseudocode::Diagnostic* d = runError(run)) add(*d);
    return marks;
}
