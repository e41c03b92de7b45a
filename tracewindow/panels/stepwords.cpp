/*
 * Puts one step of a run into words, in a long form and a short one. Both deal first with a run
 * that has no steps and with step -1, because after that the step is used as an index; it must
 * also be below the table's row count. The long form describes the state after the step, the short
 * one the single cell that the step filled.
 */
#include "panels/stepwords.h"

#include "panels/shownmessage.h"
#include "run/programrun.h"

#include <pseudocode/stepdescription.h>
#include <teaching/deskcheck.h>

#include <QLocale>

namespace {

// The order matters: the table is reached only for a run that is there and has run.
bool hasSteps(const ProgramRun* run) { return run && run->ran() && run->table->rowCount() > 0; }

}  // namespace

QString StepWords::passes(const ProgramRun* run, int step) {
    // A missing run, or one that did not run, gives an empty string; only a run with no rows gets
    // the sentence.
    if (!hasSteps(run)) return run && run->ran() ? tr("The program makes no steps.") : QString();
    if (step < 0) return tr("Before the first step: no variable has a value yet.");
    const pseudocode::Program& program = *run->checked.program;
    const pseudocode::Trace& trace = run->result.trace;
    const pseudocode::TraceState state = trace.stateAfter(std::size_t(step));
    const std::string loops = pseudocode::describePasses(program, state);
    const std::string values = pseudocode::describeValues(program, state);
    // The texts taken from the program go in last and together, so a "%" in a value is not taken
    // for a place still to fill.
    return tr("Step %1 of %2, line %3. %4%5")
        .arg(QLocale().toString(step + 1), QLocale().toString(qulonglong(run->table->rowCount())))
        .arg(trace.step(std::size_t(step)).pos.line)
        .arg(loops.empty() ? tr("No loop is running.") : QString::fromStdString(loops) + ".",
             values.empty() ? QString() : QStringLiteral("  ") + QString::fromStdString(values));
}

QString StepWords::spoken(const ProgramRun* run, int step) {
    if (!hasSteps(run)) return passes(run, step);
    if (step < 0) return tr("Before the first step.");
    const pseudocode::TraceTable& table = *run->table;
    const auto row = std::size_t(step);
    // Each row has one filled column, and its kind decides the wording.
    const std::size_t column = table.filledColumn(row);
    const QString header = QString::fromStdString(table.header(column));
    const QString cell = QString::fromStdString(table.cell(row, column));
    QString change;
    switch (table.kind(column)) {
        case pseudocode::TraceTable::ColumnKind::Variable:
            change = tr("%1 becomes %2").arg(header, cell);
            break;
        case pseudocode::TraceTable::ColumnKind::Condition:
            change = tr("%1 is %2").arg(header, cell);
            break;
        case pseudocode::TraceTable::ColumnKind::Output:
            change = tr("prints %1").arg(cell);
            break;
        default:
            // Other kinds of column have no short wording, so the step's explanation is used, with
            // its backticks turned into quotation marks.
            change = shownMessage(teaching::explainStep(run->result, row));
            break;
    }
    return tr("Step %1, line %2: %3")
        .arg(QLocale().toString(step + 1))
        .arg(run->result.trace.step(row).pos.line)
        .arg(change);
}
